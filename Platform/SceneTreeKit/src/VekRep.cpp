#include "VekRep.h"

#include "Vek3DBagRep.h"
#include "Vek3DRep.h"
#include "VekRepWeakRef.h"

VekImplementClass(VekRep, VekBaseUnknown)
VekImplementClass(Vek3DRep, VekRep)
VekImplementClass(Vek3DBagRep, Vek3DRep)
VekImplementClass(VekRepWeakRef, VekBaseUnknown)

VekRep::~VekRep() {
  if (_weakRef) {
    _weakRef->_rep = nullptr;
    _weakRef->Release();
    _weakRef = nullptr;
  }
}

VekRepWeakRef* VekRep::GetRepWeakRef() const {
  if (!_weakRef) {
    _weakRef = new (std::nothrow) VekRepWeakRef(const_cast<VekRep*>(this));
    if (!_weakRef) return nullptr;
  }
  _weakRef->AddRef();
  return _weakRef;
}
