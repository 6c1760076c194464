/*
 * Holds an object either by a counted reference (mode 0) or by a weak reference (other modes), and
 * keeps that choice when cloned. Object hides the difference from callers, and ReleaseRefs gives
 * back whichever reference is held.
 */
#include "VekQoUnknownPtrParam.h"

#include <new>

#include "VekSysWeakRef.h"

VekQoUnknownPtrParam::VekQoUnknownPtrParam() { SetType("VekBaseUnknownPtr"); }

VekQoUnknownPtrParam::~VekQoUnknownPtrParam() {
  ReleaseRefs();
  // Subscribers see the value empty one last time.
  DispatchValueChangedEvent();
}

void VekQoUnknownPtrParam::ReleaseRefs() {
  // Cleared before the releases: a dying object may reach this value again.
  VekBaseUnknown* object = _object;
  VekSysWeakRef* weakRef = _weakRef;
  _object = nullptr;
  _weakRef = nullptr;
  if (weakRef) weakRef->Release();
  if (object) object->Release();
}

VekBaseUnknown* VekQoUnknownPtrParam::Object() const {
  if (_mode == 0) return _object;
  // Null once the weakly held object is gone, so callers must test the result.
  return _weakRef ? _weakRef->GetComponent() : nullptr;
}

HRESULT VekQoUnknownPtrParam::Clone(VekQoParam*& out) const {
  if (out) return S_OK;
  VekQoUnknownPtrParam* copy = new (std::nothrow) VekQoUnknownPtrParam();
  if (!copy) return E_FAIL;
  copy->VekQoParam::operator=(*this);
  copy->_mode = _mode;
  if (_mode == 0) {
    if (_object) {
      // The clone releases its object in its own destructor, so it needs a reference of its own.
      _object->AddRef();
      copy->_object = _object;
    }
  } else if (VekBaseUnknown* target = Object()) {
    // A target that has already died leaves the clone with no weak reference, and the clone still
    // succeeds.
    copy->_weakRef = target->GetComponentWeakRef();
  }
  out = copy;
  return S_OK;
}
