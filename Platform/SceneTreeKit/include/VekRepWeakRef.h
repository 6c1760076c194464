#pragma once
// Weak reference to a rep: GetRep answers the rep while it lives, null once it
// is destroyed. Counted like any object of the object model; got from
// VekRep::GetRepWeakRef.
#include "VekBaseUnknown.h"

class VekRep;

class VekRepWeakRef : public VekBaseUnknown {
  VekDeclareClass;
  ~VekRepWeakRef() override = default;
  VekRepWeakRef(const VekRepWeakRef&) = delete;
  VekRepWeakRef& operator=(const VekRepWeakRef&) = delete;

  VekRep* GetRep() const { return _rep; }

private:
  friend class VekRep;
  explicit VekRepWeakRef(VekRep* rep) : _rep(rep) {}
  VekRep* _rep;
};
