#pragma once
// A graphic window (a viewer's support): its sub-windows and its viewpoints,
// each held with one reference, indices from 0.
#include <vector>

#include "VekViewpoint.h"

class VekGraphicWindow : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicWindow() = default;
  ~VekGraphicWindow() override;
  VekGraphicWindow(const VekGraphicWindow&) = delete;
  VekGraphicWindow& operator=(const VekGraphicWindow&) = delete;

  int GetWindowCount() const { return static_cast<int>(_windows.size()); }
  VekGraphicWindow* GetWindow(int index) const;
  void AddWindow(VekGraphicWindow* window);
  int GetViewpointCount() const { return static_cast<int>(_viewpoints.size()); }
  VekViewpoint* GetViewpoint(int index) const;
  void AddViewpoint(VekViewpoint* viewpoint);

private:
  std::vector<VekGraphicWindow*> _windows;
  std::vector<VekViewpoint*> _viewpoints;
};
