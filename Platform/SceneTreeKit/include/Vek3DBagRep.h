#pragma once
// A group node of the 3-D scene.
#include "Vek3DRep.h"

class Vek3DBagRep : public Vek3DRep {
  VekDeclareClass;
  Vek3DBagRep() = default;
  ~Vek3DBagRep() override = default;
};
