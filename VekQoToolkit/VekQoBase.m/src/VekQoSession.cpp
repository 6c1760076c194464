/*
 * Switches a session on and off through its active flag, which changes before the matching hook
 * runs, so a nested call from a hook sees the new state.
 */
#include "VekQoSession.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoSession, 1, VekQoCmd, "VekNull")

VekQoSession::VekQoSession(const VekUnicodeString& name) : VekQoCmd(nullptr, name) {}

HRESULT VekQoSession::Activate() {
  if (_active) return S_FALSE;
  _active = 1;
  return OnActivate();
}

HRESULT VekQoSession::Deactivate() {
  if (_active == 1) {
    _active = 0;
    OnDeactivate();
  }
  return S_FALSE;
}
