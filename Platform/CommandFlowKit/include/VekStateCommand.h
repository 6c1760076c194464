#pragma once
// A command that runs a dialog graph: states, each with its agents, and
// transitions between them. The dialog starts in the initial state (made by
// the first GetInitialState) and its agents are active while their state is
// the current one. When an agent is valued, the current state's transitions
// are evaluated in the order they were added; the first whose condition holds
// fires: its action runs, then the command moves to its target (leaving the
// state deactivates its agents, entering one activates them; a transition back
// to its own state leaves the agents as they are; a null target ends the
// dialog). When no condition holds the dialog stays where it is.
//
// The command owns its states and transitions, and the conditions and actions
// made by its factory operations. Activate, Desactivate and Cancel are the
// command's own (VekCommand): they do not move the dialog.
#include <vector>
#include "VekCommand.h"
#include "VekDiaAction.h"
#include "VekDialogAgent.h"
#include "VekDialogState.h"
#include "VekDialogTransition.h"
#include "VekStateCondition.h"

class VekStateCommand : public VekCommand {
  VekDeclareClass;
  VekStateCommand(const VekString& name, unsigned long long behaviour = 0, VekCommandMode mode = 0);
  ~VekStateCommand() override;

  unsigned long long GetBehavior() const { return _behaviour; }
  // The dialog's resource files, the command's own at index 0 and its bases'
  // after it; the state command itself has none, so "" for every index.
  virtual VekString GetResourceFilename(int index) const;

  // The initial state, made and entered on the first call (with that name).
  VekDialogState* GetInitialState(const VekString& name);
  // A new state; null when it cannot be allocated.
  VekDialogState* AddDialogState(const VekString& name);
  VekDialogState* GetCurrentState() const { return _current; }

  // Null for a null `from` (or when allocation fails). The transition holds
  // the condition and the action.
  VekDialogTransition* AddTransition(VekDialogState* from, VekDialogState* to, VekStateCondition* condition,
                                     VekDiaAction* action);

  // Conditions and actions owned by the command. A null part of And stands for
  // "always" / "nothing"; Not of null never holds.
  VekDiaAction* Action(VekActionMethod method, VekActionMethod undo, VekActionMethod redo, void* data);
  VekDiaAction* AndAction(VekDiaAction* first, VekDiaAction* second);
  VekStateCondition* AndCondition(VekStateCondition* first, VekStateCondition* second);
  VekStateCondition* NotCondition(VekStateCondition* condition);
  // Holds when `agent` is the last agent valued in this command.
  VekStateCondition* IsLastModifiedAgentCondition(VekDialogAgent* agent);
  VekDialogAgent* GetLastModifiedAgent() const { return _lastModified; }

  // Offers the notification to the agents of the current state, then to the
  // command's own callbacks.
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* notification) override;

  // Platform side: an agent of this command was valued.
  void AgentValued(VekDialogAgent* agent);

private:
  template <class T>
  T* Own(T* made);

  unsigned long long _behaviour;
  std::vector<VekDialogState*> _states;
  std::vector<VekDialogTransition*> _transitions;
  std::vector<VekBaseUnknown*> _made;
  VekDialogState* _initial = nullptr;
  VekDialogState* _current = nullptr;
  VekDialogAgent* _lastModified = nullptr;
};
