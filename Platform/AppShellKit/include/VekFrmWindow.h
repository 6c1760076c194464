#pragma once
// A window of the application's frame; it shows one viewer (held with one
// reference; null when none).
#include "VekBaseUnknown.h"

class VekViewer;

class VekFrmWindow : public VekBaseUnknown {
  VekDeclareClass;
  VekFrmWindow() = default;
  ~VekFrmWindow() override;
  VekFrmWindow(const VekFrmWindow&) = delete;
  VekFrmWindow& operator=(const VekFrmWindow&) = delete;

  VekViewer* GetViewer() const { return _viewer; }
  void SetViewer(VekViewer* viewer);

private:
  VekViewer* _viewer = nullptr;
};
