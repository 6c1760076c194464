#pragma once
// A rep of the 3-D scene.
#include "VekRep.h"

class Vek3DRep : public VekRep {
  VekDeclareClass;
  Vek3DRep() = default;
  ~Vek3DRep() override = default;
};
