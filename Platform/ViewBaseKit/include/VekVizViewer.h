#pragma once
// The visualisation side of a viewer.
#include "VekBaseUnknown.h"

class VekVizViewer : public VekBaseUnknown {
  VekDeclareClass;
  VekVizViewer() = default;
  ~VekVizViewer() override = default;
  VekVizViewer(const VekVizViewer&) = delete;
  VekVizViewer& operator=(const VekVizViewer&) = delete;
};
