#pragma once
// A named set of actions keyed by their names, with bulk activation and
// handler removal. The map holds one reference on each action; a copy takes
// references of its own.
#include <map>
#include <string>

#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class VekQoInputAction;
class VekQoInputBinding;
class VekSYPEvent;

class VekQoInputActionMap : public VekBaseUnknown {
  VekDeclareClass;

  explicit VekQoInputActionMap(const VekUnicodeString& name);
  VekQoInputActionMap(const VekQoInputActionMap& other);
  VekQoInputActionMap& operator=(const VekQoInputActionMap& other);
  ~VekQoInputActionMap() override;

  VekUnicodeString Name() const { return _name; }

  // E_FAIL for null or a name already present.
  HRESULT AddAction(VekQoInputAction* action);
  // S_OK, creating nothing, when an action of that name is present; else adds
  // a new action of which the map keeps the only reference.
  HRESULT AddAction(const VekUnicodeString& name);
  // The action of that name (made when missing) takes the binding.
  HRESULT AddAction(const VekUnicodeString& name, VekQoInputBinding* binding);
  VekQoInputAction* Action(const VekUnicodeString& name);

  // E_FAIL when absent.
  HRESULT RemoveAction(const VekUnicodeString& name);
  // E_FAIL for null, or when the action is not the one listed under its name.
  HRESULT RemoveAction(VekQoInputAction* action);
  HRESULT RemoveAllActions();

  HRESULT ActivateAllActions();
  HRESULT DeactivateAllActions();

  // E_FAIL when the action is absent; else the action's removal result.
  HRESULT RemoveInputActionHandler(const VekUnicodeString& actionName, VekSYPEvent* event, void* listener);
  HRESULT RemoveInputActionHandlersForListener(const VekUnicodeString& actionName, void* listener);

private:
  void CopyFrom(const VekQoInputActionMap& other);

  std::map<std::string, VekQoInputAction*> _actions;
  VekUnicodeString _name;
};
