#pragma once
// A leaf rep of any primitives; each comes with an attribute set passed by
// reference, which the rep copies.
#include "Vek3DRep.h"
#include "VekRepPrimitives.h"

class Vek3DCustomRep : public Vek3DRep {
  VekDeclareClass;
  // A new rep with one reference; null when it cannot be allocated.
  static Vek3DCustomRep* CreateRep();
  // How many CreateRep calls made a rep, for the process (so tests can count rebuilds).
  static int CreatedCount();
  ~Vek3DCustomRep() override = default;

  // Takes the primitive's reference over; E_FAIL for null.
  HRESULT AddPrimitive(VekGraphicPrimitive* primitive, const VekGraphicAttributeSet& attributes);
  int GetPrimitiveCount() const { return _primitives.Count(); }
  VekGraphicPrimitive* GetPrimitive(int position) const { return _primitives.Get(position); }
  const VekGraphicAttributeSet* GetPrimitiveAttributes(int position) const {
    return _primitives.Attributes(position);
  }

private:
  Vek3DCustomRep() = default;
  VekRepPrimitives _primitives;
};
