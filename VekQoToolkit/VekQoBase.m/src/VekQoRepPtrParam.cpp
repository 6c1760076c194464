/*
 * Holds a VekRep through a weak reference and empties itself before its last announcement.
 */
#include "VekQoRepPtrParam.h"

#include <new>

#include "VekRep.h"
#include "VekRepWeakRef.h"

VekQoRepPtrParam::VekQoRepPtrParam() { SetType("VekRepPtr"); }

VekQoRepPtrParam::~VekQoRepPtrParam() {
  // Released before the dispatch, so the clone handed to handlers has no rep. The dispatch must
  // stay in this destructor: in the base one, Clone would resolve to the E_NOTIMPL version.
  ReleaseRef();
  // Subscribers see the value empty one last time.
  DispatchValueChangedEvent();
}

void VekQoRepPtrParam::ReleaseRef() {
  if (!_repRef) return;
  VekRepWeakRef* ref = _repRef;
  _repRef = nullptr;
  ref->Release();
}

VekRep* VekQoRepPtrParam::Rep() const { return _repRef ? _repRef->GetRep() : nullptr; }

HRESULT VekQoRepPtrParam::Clone(VekQoParam*& out) const {
  // Callers must pass null: a non-null `out` is kept and reported as success.
  if (out) return S_OK;
  VekQoRepPtrParam* copy = new (std::nothrow) VekQoRepPtrParam();
  if (!copy) return E_FAIL;
  copy->VekQoParam::operator=(*this);
  if (VekRep* rep = Rep()) {
    copy->_repRef = rep->GetRepWeakRef();
    if (!copy->_repRef) {
      copy->Release();
      return E_FAIL;
    }
  }
  out = copy;
  return S_OK;
}
