#pragma once
// One input source of an action. Its state lives in a dictionary of its own:
// "activity" (int 1 or 0, 1 from construction) and "action" (a weak reference
// to the action that owns the binding), beside what a derived binding stores.
// A binding keeps neither its action nor its source alive.
#include "VekQoCmd.h"

class VekQoDictionary;
class VekQoInputAction;

class VekQoInputBinding : public VekQoCmd {
  VekDeclareClass;

  explicit VekQoInputBinding(const VekUnicodeString& name);
  ~VekQoInputBinding() override;

  // S_FALSE when already active / inactive, else the result of storing "activity".
  using VekQoCmd::Activate;  // the command's own form stays callable
  virtual HRESULT Activate();
  virtual HRESULT Deactivate();
  unsigned char Activity();

  // The action, null when none or once it is gone.
  VekQoInputAction* Action();
  // Null clears; E_FAIL when there is no binding data.
  HRESULT SetAction(VekQoInputAction* action);

protected:
  // Made on first use when missing; null only when that fails.
  VekQoDictionary* BindingData();
  void ReleaseBindingData();

private:
  VekQoDictionary* _pBindingData = nullptr;
};
