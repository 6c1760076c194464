/*
 * Keeps a named set of input actions, unique by name, and forwards activation and handler removal
 * to them. The map holds one reference for each action it lists, taken when the action is added or
 * copied and given back when it is removed. Copied maps share the action objects rather than
 * duplicating them, so a state set through one map is seen through the other.
 */
#include "VekQoInputActionMap.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoInputAction.h"
#include "VekQoNamedCommands.h"

VekQoImplementClass(VekQoInputActionMap, 1, VekBaseUnknown, "VekNull")

VekQoInputActionMap::VekQoInputActionMap(const VekUnicodeString& name) : _name(name) {}

VekQoInputActionMap::VekQoInputActionMap(const VekQoInputActionMap& other) : VekBaseUnknown(other) {
  CopyFrom(other);
}

VekQoInputActionMap& VekQoInputActionMap::operator=(const VekQoInputActionMap& other) {
  // Releasing first would free what is about to be copied.
  if (this == &other) return *this;
  // CopyFrom releases nothing, so the references held so far must be given back first.
  RemoveAllActions();
  CopyFrom(other);
  return *this;
}

VekQoInputActionMap::~VekQoInputActionMap() { RemoveAllActions(); }

void VekQoInputActionMap::CopyFrom(const VekQoInputActionMap& other) {
  _name = other._name;
  // Takes a further reference per action: one that only the source map held goes from 1 to 2.
  VekQoNamedCommands::CopyWithReferences(_actions, other._actions);
}

HRESULT VekQoInputActionMap::AddAction(VekQoInputAction* action) {
  if (!VekQoNamedCommands::Insert(_actions, action)) return E_FAIL;
  action->AddRef();
  return S_OK;
}

HRESULT VekQoInputActionMap::AddAction(const VekUnicodeString& name) {
  // A name already present is a success, and the existing action is kept.
  if (Action(name)) return S_OK;
  VekQoInputAction* action = new (std::nothrow) VekQoInputAction(name);
  if (!action) return E_FAIL;
  HRESULT hr = AddAction(action);
  // The new action starts at count 1 and the map raises it to 2, so this leaves the map's
  // reference. Had the map refused the action, this would free it.
  action->Release();
  return hr;
}

HRESULT VekQoInputActionMap::AddAction(const VekUnicodeString& name, VekQoInputBinding* binding) {
  // The result is not needed, since the lookup below shows whether the action is there. If the
  // binding is then refused, a newly made action stays in the map.
  AddAction(name);
  VekQoInputAction* action = Action(name);
  return action ? action->AddInputBinding(binding) : E_FAIL;
}

VekQoInputAction* VekQoInputActionMap::Action(const VekUnicodeString& name) {
  return VekQoNamedCommands::Find(_actions, name);
}

HRESULT VekQoInputActionMap::RemoveAction(const VekUnicodeString& name) {
  VekQoInputAction* action = VekQoNamedCommands::RemoveNamed(_actions, name);
  if (!action) return E_FAIL;
  action->Release();
  return S_OK;
}

HRESULT VekQoInputActionMap::RemoveAction(VekQoInputAction* action) {
  // Matches the object, not just its name, so an unlisted action with a listed name is not
  // released.
  if (!VekQoNamedCommands::RemoveListed(_actions, action)) return E_FAIL;
  action->Release();
  return S_OK;
}

HRESULT VekQoInputActionMap::RemoveAllActions() {
  for (auto& [name, action] : VekQoNamedCommands::TakeAll(_actions))
    if (action) action->Release();
  return S_OK;
}

HRESULT VekQoInputActionMap::ActivateAllActions() {
  // Results are ignored: an action already active answers S_FALSE, and the map still returns S_OK.
  for (auto& [key, action] : _actions)
    if (action) action->Activate();
  return S_OK;
}

HRESULT VekQoInputActionMap::DeactivateAllActions() {
  for (auto& [key, action] : _actions)
    if (action) action->Deactivate();
  return S_OK;
}

HRESULT VekQoInputActionMap::RemoveInputActionHandler(const VekUnicodeString& actionName, VekSYPEvent* event,
                                                      void* listener) {
  VekQoInputAction* action = Action(actionName);
  return action ? action->RemoveEventHandler(event, listener) : E_FAIL;
}

HRESULT VekQoInputActionMap::RemoveInputActionHandlersForListener(const VekUnicodeString& actionName,
                                                                  void* listener) {
  VekQoInputAction* action = Action(actionName);
  return action ? action->RemoveAllEventHandlersForListener(listener) : E_FAIL;
}
