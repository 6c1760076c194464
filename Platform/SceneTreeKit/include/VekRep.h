#pragma once
// Root of the scene graph's representations. A rep lives by its reference
// count; a VekRepWeakRef reaches it while it lives and answers null after.
#include "VekBaseUnknown.h"

class VekRepWeakRef;

class VekRep : public VekBaseUnknown {
  VekDeclareClass;
  VekRep() = default;
  ~VekRep() override;
  VekRep(const VekRep&) = delete;
  VekRep& operator=(const VekRep&) = delete;

  // A new reference to the rep's weak reference (the caller releases it).
  // Every call answers the same weak reference object; null only when it
  // cannot be allocated.
  VekRepWeakRef* GetRepWeakRef() const;

private:
  mutable VekRepWeakRef* _weakRef = nullptr;
};
