#pragma once
// Handler that calls one member function of a listener held by weak reference:
// once the listener is gone the handler does nothing. The listener must be its
// own implementation ("i_pObj->GetImpl() == i_pObj"), else the handler has no target.
#include "VekCheck.h"
#include "VekSYPEventHandler.h"
#include "VekSysWeakRef.h"

template <class T>
class VekSYPWRefMethEventHandler : public VekSYPEventHandler {
public:
  typedef void (T::*Method)(VekBaseUnknown* sender, VekSYPEventArgs* args);

  VekSYPWRefMethEventHandler(T* i_pObj, Method method) : _pMemberFunc(method) {
    VEK_CHECK(_pMemberFunc != NULL);
    if (i_pObj) {
      VEK_CHECK(i_pObj->GetImpl() == i_pObj);
      if (i_pObj->GetImpl() == i_pObj) _ref = i_pObj->GetComponentWeakRef();
    }
  }
  ~VekSYPWRefMethEventHandler() override {
    if (_ref) _ref->Release();
  }
  void Invoke(VekBaseUnknown* sender, VekSYPEventArgs* args) override {
    VekBaseUnknown* target = _ref ? _ref->GetComponent() : nullptr;
    if (target && _pMemberFunc) (static_cast<T*>(target)->*_pMemberFunc)(sender, args);
  }
  VekBaseUnknown* GetTarget() const { return _ref ? _ref->GetComponent() : nullptr; }

private:
  VekSysWeakRef* _ref = nullptr;
  Method _pMemberFunc;
};
