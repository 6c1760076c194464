#pragma once
// A viewer of the application's windows. It owns its viz viewer (made by the
// constructor; SetVizViewer replaces it, null removes it) and may have a support
// object (the graphic window it draws in). Both are held with one reference.
#include "VekBaseUnknown.h"
#include "VekVizViewer.h"

class VekViewer : public VekBaseUnknown {
  VekDeclareClass;
  VekViewer();
  ~VekViewer() override;
  VekViewer(const VekViewer&) = delete;
  VekViewer& operator=(const VekViewer&) = delete;

  // Borrowed; null when the viewer has none.
  VekVizViewer* GetVizViewer() const { return _viz; }
  void SetVizViewer(VekVizViewer* viz);
  VekBaseUnknown* GetSupport() const { return _support; }
  void SetSupport(VekBaseUnknown* support);

private:
  VekVizViewer* _viz = nullptr;
  VekBaseUnknown* _support = nullptr;
};
