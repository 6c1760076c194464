#pragma once
// A leaf group node: the base of the toolkit's reps, which hang the child reps
// that carry their primitives below themselves.
#include "Vek3DBagRep.h"

class Vek3DFinalBagRep : public Vek3DBagRep {
  VekDeclareClass;
  Vek3DFinalBagRep() = default;
  // A new bag with one reference; null when it cannot be allocated.
  static Vek3DFinalBagRep* CreateRep();
  ~Vek3DFinalBagRep() override = default;
};
