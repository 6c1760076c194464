/*
 * Keeps an active flag, a weak reference to a delegate and a counted reference to one geometrical
 * area. Activation needs a living delegate but no area, and deactivation needs neither. Update
 * answers E_FAIL in this class.
 */
#include "VekQoActivationBehavior.h"

#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"
#include "VekQoGeometricalArea.h"

VekQoImplementClass(VekQoActivationBehavior, 1, VekIVBaseCmd, "VekNull")

VekQoActivationBehavior::VekQoActivationBehavior(const VekUnicodeString& name)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, 3) {}

VekQoActivationBehavior::~VekQoActivationBehavior() {
  if (_pDelegate) _pDelegate->Release();
  RemoveGeometricalArea();
}

HRESULT VekQoActivationBehavior::Activate() {
  // The weak reference can outlast the delegate, so its component is tested as well as the
  // pointer.
  if (!_pDelegate || !_pDelegate->GetComponent()) return E_FAIL;
  _active = 1;
  return S_OK;
}

HRESULT VekQoActivationBehavior::Desactivate() {
  _active = 0;
  return S_OK;
}

VekIQoActivationBehaviorDelegate_var VekQoActivationBehavior::Delegate() const {
  return VekQoDelegateOf<VekIQoActivationBehaviorDelegate>(_pDelegate);
}

HRESULT VekQoActivationBehavior::SetDelegate(VekIQoActivationBehaviorDelegate_var& delegate) {
  VekQoSetDelegateRef(_pDelegate, delegate.Get());
  return S_OK;
}

HRESULT VekQoActivationBehavior::SetGeometricalArea(VekQoGeometricalArea* area) {
  // The current area is refused before the removal below, which could otherwise drop its last
  // reference ahead of the AddRef.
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
