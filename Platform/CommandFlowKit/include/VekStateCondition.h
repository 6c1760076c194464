#pragma once
// A condition of a dialog transition, asked when an agent of the transition's
// state is valued. Counted: a transition, and a condition built on it, hold it.
#include "VekBaseUnknown.h"

class VekStateCommand;

class VekStateCondition : public VekBaseUnknown {
  VekDeclareClass;
  VekStateCondition() = default;
  ~VekStateCondition() override = default;
  // Non-zero when the transition may fire.
  virtual int Evaluate(VekStateCommand* command) = 0;
};
