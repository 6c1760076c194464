#include "VekQoActivationBehavior.h"

#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"

VekQoImplementClass(VekQoActivationBehavior, 1, VekIVBaseCmd, "VekNull")

namespace {
// The weak reference is taken on the implementation, which outlives any tie.
VekBaseUnknown* Live(VekSysWeakRef* ref) { return ref ? ref->GetComponent() : nullptr; }
}  // namespace

VekQoActivationBehavior::VekQoActivationBehavior(const VekUnicodeString& name)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, 3) {}

VekQoActivationBehavior::~VekQoActivationBehavior() {
  if (_pDelegate) _pDelegate->Release();
  RemoveGeometricalArea();
}

HRESULT VekQoActivationBehavior::Activate() {
  if (!Live(_pDelegate)) return E_FAIL;
  _active = 1;
  return S_OK;
}

HRESULT VekQoActivationBehavior::Desactivate() {
  _active = 0;
  return S_OK;
}

VekIQoActivationBehaviorDelegate_var VekQoActivationBehavior::Delegate() const {
  return VekIQoActivationBehaviorDelegate_var(VekBaseUnknown_var(Live(_pDelegate)));
}

HRESULT VekQoActivationBehavior::SetDelegate(VekIQoActivationBehaviorDelegate_var& delegate) {
  if (!delegate) return S_OK;
  VekBaseUnknown* impl = delegate->GetImpl();
  if (impl == Live(_pDelegate)) return S_OK;
  if (_pDelegate) _pDelegate->Release();
  _pDelegate = impl->GetComponentWeakRef();
  return S_OK;
}

HRESULT VekQoActivationBehavior::SetGeometricalArea(VekQoGeometricalArea* area) {
  if (!area || area == _pArea) return E_FAIL;
  RemoveGeometricalArea();
  _pArea = area;
  _pArea->AddRef();
  return S_OK;
}

HRESULT VekQoActivationBehavior::RemoveGeometricalArea() {
  if (_pArea) {
    _pArea->Release();
    _pArea = nullptr;
  }
  return S_OK;
}

HRESULT VekQoActivationBehavior::Update() { return E_FAIL; }
