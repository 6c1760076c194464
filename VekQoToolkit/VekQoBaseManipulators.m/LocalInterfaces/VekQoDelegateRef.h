#pragma once
// The weak reference a behaviour keeps to its delegate. It is taken on the
// implementation: the tie adapter a handle holds may go as soon as the setter
// returns, the manipulator it forwards to does not.
#include "VekBaseUnknown.h"
#include "VekSysWeakRef.h"
#include "VekVar.h"

// A null handle, or one for the current delegate, changes nothing.
inline void VekQoSetDelegateRef(VekSysWeakRef*& ref, VekBaseUnknown* handle) {
  if (!handle) return;
  VekBaseUnknown* impl = handle->GetImpl();
  if (ref && ref->GetComponent() == impl) return;
  if (ref) ref->Release();
  ref = impl->GetComponentWeakRef();
}

// The live delegate asked for the interface; a null handle when it is gone.
template <class Itf>
VekVar<Itf> VekQoDelegateOf(VekSysWeakRef* ref) {
  return VekVar<Itf>(VekBaseUnknown_var(ref ? ref->GetComponent() : nullptr));
}
