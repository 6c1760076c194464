#pragma once
// A "VekRepPtr" value: a weak reference to a graphic rep (null when empty).
// Its destruction announces one last change, the value then being empty.
#include "VekQoParam.h"

class VekRep;
class VekRepWeakRef;

class VekQoRepPtrParam : public VekQoParam {
public:
  friend class VekQoDictionary;

  VekQoRepPtrParam();
  ~VekQoRepPtrParam() override;
  VekQoRepPtrParam(const VekQoRepPtrParam&) = delete;
  VekQoRepPtrParam& operator=(const VekQoRepPtrParam&) = delete;

  HRESULT Clone(VekQoParam*& out) const override;

  // The stored weak reference (null when empty), without a new reference.
  VekRepWeakRef* RepWeakRef() const { return _repRef; }
  // The rep it designates; null when empty or once the rep is gone.
  VekRep* Rep() const;

private:
  void ReleaseRef();
  VekRepWeakRef* _repRef = nullptr;
};
