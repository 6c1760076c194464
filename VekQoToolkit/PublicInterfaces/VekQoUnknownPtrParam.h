#pragma once
// A "VekBaseUnknownPtr" value: a reference to an object of the object model,
// strong (mode 0: one counted reference) or weak (mode 1: a weak reference; the
// object pointer stays null). Its destruction announces one last change, the
// value then being empty.
#include "VekQoParam.h"

class VekSysWeakRef;

class VekQoUnknownPtrParam : public VekQoParam {
public:
  friend class VekQoDictionary;

  VekQoUnknownPtrParam();
  ~VekQoUnknownPtrParam() override;
  VekQoUnknownPtrParam(const VekQoUnknownPtrParam&) = delete;
  VekQoUnknownPtrParam& operator=(const VekQoUnknownPtrParam&) = delete;

  HRESULT Clone(VekQoParam*& out) const override;

  // 0 strong, 1 weak.
  unsigned char Mode() const { return _mode; }
  // The object: the held pointer in strong mode, the weak reference's target
  // in weak mode (null once it is gone); no reference is added.
  VekBaseUnknown* Object() const;
  VekSysWeakRef* WeakRef() const { return _weakRef; }

private:
  // Gives up the counted reference and the weak reference.
  void ReleaseRefs();
  VekSysWeakRef* _weakRef = nullptr;
  VekBaseUnknown* _object = nullptr;
  unsigned char _mode = 0;
};
