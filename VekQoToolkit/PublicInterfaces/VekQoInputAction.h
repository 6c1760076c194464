#pragma once
// A named action of the user, independent of the gesture that does it. Its
// bindings feed its state; every state from Possible to Cancelled dispatches
// the matching action UI event to the handlers registered on the action.
// The action owns its bindings (one reference each), keyed by their names.
#include <map>
#include <string>

#include "VekQoCmd.h"

class VekQoInputBinding;

class VekQoInputAction : public VekQoCmd {
  VekDeclareClass;

  // Numbered on their own: a gesture state is never taken for an action state.
  enum ActionState : int {
    ActionStateNone = 0,
    ActionStatePossible = 1,
    ActionStateBegan = 2,
    ActionStatePerformed = 3,
    ActionStateEnded = 4,
    ActionStateCancelled = 5
  };

  explicit VekQoInputAction(const VekUnicodeString& name);
  ~VekQoInputAction() override;

  // S_FALSE when already active / inactive. The flag is only recorded: it
  // does not stop the action's events.
  using VekQoCmd::Activate;  // the command's own form stays callable
  HRESULT Activate();
  HRESULT Deactivate();
  unsigned char Activity() const { return _activity; }

  ActionState State() const { return _state; }
  // Stores the state; 1 to 5 dispatch their event, also for an unchanged
  // state. `args` is not used. Always S_OK.
  HRESULT SetState(const ActionState& state, VekSYPEventArgs* args);

  // E_FAIL for null or a name already present; takes a reference and makes
  // this action the binding's action.
  HRESULT AddInputBinding(VekQoInputBinding* binding);
  // E_FAIL when no binding has that name.
  HRESULT RemoveInputBinding(const VekUnicodeString& name);
  // E_FAIL for null, or when the binding is not the one listed under its name.
  HRESULT RemoveInputBinding(VekQoInputBinding* binding);
  HRESULT RemoveAllInputBindings();

  // The class-wide action events, made on first use and kept; null (with a
  // check report) while the toolkit's event factory cannot be had.
  static VekSYPEvent* ActionPossibleEvent();
  static VekSYPEvent* ActionBeganEvent();
  static VekSYPEvent* ActionPerformedEvent();
  static VekSYPEvent* ActionEndedEvent();
  static VekSYPEvent* ActionCancelledEvent();

protected:
  // Dispatches `event` with arguments that carry the action's name.
  virtual void DispatchInputActionEvent(VekSYPEvent* event);

  VekQoInputBinding* InputBinding(const VekUnicodeString& name);
  // Take a reference and set the binding's action / clear it and release;
  // S_OK, also for null.
  HRESULT WillAddInputBinding(VekQoInputBinding* binding);
  HRESULT WillRemoveInputBinding(VekQoInputBinding* binding);

private:
  std::map<std::string, VekQoInputBinding*> _bindings;
  unsigned char _activity = 0;
  ActionState _state = ActionStateNone;
};
