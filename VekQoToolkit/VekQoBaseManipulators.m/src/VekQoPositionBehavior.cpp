/*
 * Keeps a position on which a delegate has the last word: SetPositionInternal passes the requested
 * transformation to the delegate and stores what comes back, while SetPosition stores its argument
 * without asking.
 */
#include "VekQoPositionBehavior.h"

#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"

VekQoImplementClass(VekQoPositionBehavior, 1, VekIVBaseCmd, "VekNull")

VekQoPositionBehavior::VekQoPositionBehavior(const VekString& name) : VekIVBaseCmd(name, 0, 3) {}

VekQoPositionBehavior::~VekQoPositionBehavior() {
  if (_pDelegate) _pDelegate->Release();
}

HRESULT VekQoPositionBehavior::Activate() {
  _active = 1;
  return S_OK;
}
HRESULT VekQoPositionBehavior::Desactivate() {
  _active = 0;
  return S_OK;
}
HRESULT VekQoPositionBehavior::GetActivationState(unsigned char& active) const {
  active = _active;
  return S_OK;
}

VekIQoPositionBehaviorDelegate_var VekQoPositionBehavior::Delegate() const {
  return VekQoDelegateOf<VekIQoPositionBehaviorDelegate>(_pDelegate);
}

HRESULT VekQoPositionBehavior::SetDelegate(VekIQoPositionBehaviorDelegate_var& delegate) {
  VekQoSetDelegateRef(_pDelegate, delegate.Get());
  return S_OK;
}

HRESULT VekQoPositionBehavior::SetPosition(const VekMathTransformation& t) {
  _position = t;
  return S_OK;
}

HRESULT VekQoPositionBehavior::Update() { return E_FAIL; }

HRESULT VekQoPositionBehavior::SetPositionInternal(const VekMathTransformation& t, unsigned char update) {
  VekIQoPositionBehaviorDelegate_var delegate = Delegate();
  if (!delegate) return E_FAIL;
  // Starts as the request, so a delegate that succeeds without writing to it accepts the request
  // unchanged.
  VekMathTransformation out = t;
  if (FAILED(delegate->SetPositionDelegation(t, out))) return E_FAIL;
  // Not reached without a delegate or when the delegate fails, so the old position stays in both
  // cases.
  _position = out;
  if (update == 1) Update();
  return S_OK;
}
