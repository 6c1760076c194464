#pragma once
// A viewer of the 3-D scene.
#include "VekViewer.h"

class Vek3DViewer : public VekViewer {
  VekDeclareClass;
  Vek3DViewer() = default;
  ~Vek3DViewer() override = default;
};
