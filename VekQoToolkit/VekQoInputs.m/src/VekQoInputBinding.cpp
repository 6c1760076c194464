#include "VekQoInputBinding.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoInputAction.h"

VekQoImplementClass(VekQoInputBinding, 1, VekQoCmd, "VekNull")

VekQoInputBinding::VekQoInputBinding(const VekUnicodeString& name) : VekQoCmd(nullptr, name) {
  if (!Activity())
    if (VekQoDictionary* data = BindingData()) data->SetParam("activity", 1);
}

VekQoInputBinding::~VekQoInputBinding() {
  // The plain flag only: a derived binding has already let its source go.
  VekQoInputBinding::Deactivate();
  SetAction(nullptr);
  ReleaseBindingData();
}

HRESULT VekQoInputBinding::Activate() {
  if (Activity()) return S_FALSE;
  VekQoDictionary* data = BindingData();
  return data ? data->SetParam("activity", 1) : E_FAIL;
}

HRESULT VekQoInputBinding::Deactivate() {
  if (!Activity()) return S_FALSE;
  VekQoDictionary* data = BindingData();
  return data ? data->SetParam("activity", 0) : E_FAIL;
}

unsigned char VekQoInputBinding::Activity() {
  // Stored as an "int", read through the int overload: a one-byte read of it is refused.
  int activity = 0;
  VekQoDictionary* data = BindingData();
  if (!data || FAILED(data->GetParam("activity", activity))) return 0;
  return activity != 0 ? 1 : 0;
}

VekQoInputAction* VekQoInputBinding::Action() {
  VekBaseUnknown* object = nullptr;
  VekQoDictionary* data = BindingData();
  if (!data || FAILED(data->GetParam("action", object)) || !object) return nullptr;
  return object->IsAKindOf(VekQoInputAction::ClassName()) ? static_cast<VekQoInputAction*>(object) : nullptr;
}

HRESULT VekQoInputBinding::SetAction(VekQoInputAction* action) {
  VekQoDictionary* data = BindingData();
  if (!data) return E_FAIL;
  // Weak references go to the implementation, as for every listener.
  return data->SetParam("action", action ? action->GetImpl() : nullptr, 1);
}

VekQoDictionary* VekQoInputBinding::BindingData() {
  if (!_pBindingData) _pBindingData = new (std::nothrow) VekQoDictionary();
  return _pBindingData;
}

void VekQoInputBinding::ReleaseBindingData() {
  if (_pBindingData) _pBindingData->Release();
  _pBindingData = nullptr;
}
