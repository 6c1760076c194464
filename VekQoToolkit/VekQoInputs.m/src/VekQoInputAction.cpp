/*
 * Holds the state of a named action and reports it to listeners through UI events. SetState stores
 * the state, picks the matching event and has DispatchInputActionEvent send it with the action's
 * name in the arguments. Bindings are listed by name; the action holds one reference per listed
 * binding and the binding points back to it, which WillAddInputBinding and WillRemoveInputBinding
 * keep in step with the list. The five events are static and shared between actions.
 */
#include "VekQoInputAction.h"

#include <new>

#include "VekCheck.h"
#include "VekQoClassMacros.h"
#include "VekQoInputActionArgs.h"
#include "VekQoInputBinding.h"
#include "VekQoNamedCommands.h"

VekQoImplementClass(VekQoInputAction, 1, VekQoCmd, "VekNull")

namespace {

// An action UI event, made on the first call that finds the toolkit's event
// factory, then kept for the process.
VekSYPEvent* ActionEvent(VekSYPEvent*& kept, const char* name) {
  // Asked on each call, so without a factory the result is null even when the event was made
  // earlier.
  VekSYPEventFactory* pEventFactory = VekQoCmd::GetEventFactory();
  if (!pEventFactory) {
    VEK_CHECK_FAILED("pEventFactory");
    return nullptr;
  }
  if (!kept)
    kept = pEventFactory->NewEvent(name, 2, VekQoInputActionArgs::MetaObject(), VekQoInputAction::MetaObject());
  return kept;
}

}  // namespace

VekQoInputAction::VekQoInputAction(const VekUnicodeString& name) : VekQoCmd(nullptr, name) {}

// Bindings held elsewhere outlive the action, so their back-pointers must be cleared here.
VekQoInputAction::~VekQoInputAction() { RemoveAllInputBindings(); }

HRESULT VekQoInputAction::Activate() {
  if (_activity) return S_FALSE;
  // The flag is recorded only: SetState does not read it, and an inactive action still dispatches.
  _activity = 1;
  return S_OK;
}

HRESULT VekQoInputAction::Deactivate() {
  if (!_activity) return S_FALSE;
  _activity = 0;
  return S_OK;
}

HRESULT VekQoInputAction::SetState(const ActionState& state, VekSYPEventArgs*) {
  // Stored before the dispatch, so a handler that asks the sender for its state sees the new one.
  // There is no comparison with the old state: Began set twice is sent twice.
  _state = state;
  VekSYPEvent* event = nullptr;
  switch (state) {
    case ActionStatePossible: event = ActionPossibleEvent(); break;
    case ActionStateBegan: event = ActionBeganEvent(); break;
    case ActionStatePerformed: event = ActionPerformedEvent(); break;
    case ActionStateEnded: event = ActionEndedEvent(); break;
    case ActionStateCancelled: event = ActionCancelledEvent(); break;
    // Other values, such as None, are stored without an event.
    default: return S_OK;
  }
  DispatchInputActionEvent(event);
  return S_OK;
}

void VekQoInputAction::DispatchInputActionEvent(VekSYPEvent* event) {
  // The event is null when there was no factory; the state stays set and SetState still returns
  // S_OK.
  if (!event) return;
  VekQoInputActionArgs* pEventArgs = new (std::nothrow) VekQoInputActionArgs(event);
  if (!pEventArgs) return;
  pEventArgs->SetInputActionName(GetName());
  // A result of 0 is reported as a failed check, and the arguments are released all the same.
  if (Dispatch(pEventArgs) == 0) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
  pEventArgs->Release();
}

HRESULT VekQoInputAction::AddInputBinding(VekQoInputBinding* binding) {
  // Refuses null and a name already listed, before any reference is taken or back-pointer changed.
  if (!VekQoNamedCommands::Insert(_bindings, binding)) return E_FAIL;
  return WillAddInputBinding(binding);
}

HRESULT VekQoInputAction::RemoveInputBinding(const VekUnicodeString& name) {
  VekQoInputBinding* binding = VekQoNamedCommands::RemoveNamed(_bindings, name);
  return binding ? WillRemoveInputBinding(binding) : E_FAIL;
}

HRESULT VekQoInputAction::RemoveInputBinding(VekQoInputBinding* binding) {
  // Another binding of the same name is not the listed one and must not be released.
  if (!VekQoNamedCommands::RemoveListed(_bindings, binding)) return E_FAIL;
  return WillRemoveInputBinding(binding);
}

HRESULT VekQoInputAction::RemoveAllInputBindings() {
  for (auto& [name, binding] : VekQoNamedCommands::TakeAll(_bindings)) WillRemoveInputBinding(binding);
  return S_OK;
}

VekQoInputBinding* VekQoInputAction::InputBinding(const VekUnicodeString& name) {
  return VekQoNamedCommands::Find(_bindings, name);
}

HRESULT VekQoInputAction::WillAddInputBinding(VekQoInputBinding* binding) {
  if (!binding) return S_OK;
  binding->AddRef();
  // Replaces an earlier action: a binding listed in two actions feeds the one it was last added
  // to.
  binding->SetAction(this);
  return S_OK;
}

HRESULT VekQoInputAction::WillRemoveInputBinding(VekQoInputBinding* binding) {
  if (!binding) return S_OK;
  // The binding may have been added to another action since: its action is
  // cleared only while it is this one.
  if (binding->Action() == this) binding->SetAction(nullptr);
  // Comes last, as it may give up the final reference to the binding.
  binding->Release();
  return S_OK;
}

VekSYPEvent* VekQoInputAction::ActionPossibleEvent() {
  static VekSYPEvent* event = nullptr;
  return ActionEvent(event, "ActionPossibleEvent");
}
VekSYPEvent* VekQoInputAction::ActionBeganEvent() {
  static VekSYPEvent* event = nullptr;
  return ActionEvent(event, "ActionBeganEvent");
}
VekSYPEvent* VekQoInputAction::ActionPerformedEvent() {
  static VekSYPEvent* event = nullptr;
  return ActionEvent(event, "ActionPerformedEvent");
}
VekSYPEvent* VekQoInputAction::ActionEndedEvent() {
  static VekSYPEvent* event = nullptr;
  return ActionEvent(event, "ActionEndedEvent");
}
VekSYPEvent* VekQoInputAction::ActionCancelledEvent() {
  static VekSYPEvent* event = nullptr;
  return ActionEvent(event, "ActionCancelledEvent");
}
