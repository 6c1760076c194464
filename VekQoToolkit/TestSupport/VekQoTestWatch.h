#pragma once
// Tells whether an object of the object model still exists, without keeping it alive.
#include "VekBaseUnknown.h"
#include "VekSysWeakRef.h"

class Watch {
public:
  explicit Watch(VekBaseUnknown* o) : _ref(o->GetComponentWeakRef()) {}
  ~Watch() { _ref->Release(); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  bool Alive() const { return _ref->GetComponent() != nullptr; }

private:
  VekSysWeakRef* _ref;
};
