#pragma once
// A transition of a dialog graph: from a state to a state (null: the dialog
// ends), guarded by a condition (null: always) and with an action (null: none).
// Holds its condition and action. Made and owned by the state command.
#include "VekBaseUnknown.h"
#include "VekDiaAction.h"
#include "VekStateCondition.h"

class VekDialogState;

class VekDialogTransition : public VekBaseUnknown {
  VekDeclareClass;
  VekDialogTransition(VekDialogState* from, VekDialogState* to, VekStateCondition* condition, VekDiaAction* action);
  ~VekDialogTransition() override;
  VekDialogState* GetFrom() const { return _from; }
  VekDialogState* GetTo() const { return _to; }
  VekStateCondition* GetCondition() const { return _condition; }
  VekDiaAction* GetAction() const { return _action; }

private:
  VekDialogState* _from;
  VekDialogState* _to;
  VekStateCondition* _condition;
  VekDiaAction* _action;
};
