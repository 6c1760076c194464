#pragma once
// The action of a dialog transition, run when the transition fires, before the
// command moves to the transition's target state. Counted as conditions are.
#include "VekBaseUnknown.h"

class VekStateCommand;

// A method of the state command (or of a class derived from it) given as an
// action; its answer is the action's.
typedef int (VekStateCommand::*VekActionMethod)(void* data);

class VekDiaAction : public VekBaseUnknown {
  VekDeclareClass;
  VekDiaAction() = default;
  ~VekDiaAction() override = default;
  virtual int Execute(VekStateCommand* command) = 0;
};
