#pragma once
// The frame layout of the application and its current window. There is no
// current layout until one is set (SetCurrentLayout holds a reference to it,
// null clears it); a layout holds its current window with one reference.
#include "VekBaseUnknown.h"

class VekFrmWindow;
class VekViewer;

class VekFrmLayout : public VekBaseUnknown {
  VekDeclareClass;
  VekFrmLayout() = default;
  ~VekFrmLayout() override;
  VekFrmLayout(const VekFrmLayout&) = delete;
  VekFrmLayout& operator=(const VekFrmLayout&) = delete;

  // Borrowed; null when none.
  static VekFrmLayout* GetCurrentLayout();
  static void SetCurrentLayout(VekFrmLayout* layout);
  // The host's usual frame in one call: a new layout, made current, whose
  // current window shows `viewer` (a new VekViewer when null). The caller owns
  // the layout's reference; clearing the current layout is the caller's part.
  static VekFrmLayout* CreateCurrentWithViewer(VekViewer* viewer = nullptr);

  VekFrmWindow* GetCurrentWindow() const { return _window; }
  void SetCurrentWindow(VekFrmWindow* window);

private:
  VekFrmWindow* _window = nullptr;
};
