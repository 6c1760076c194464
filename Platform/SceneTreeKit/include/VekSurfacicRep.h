#pragma once
// A leaf rep of face primitives, each with an attribute set made for it on the
// heap. The rep owns what it is given from then on.
#include "Vek3DFaceGP.h"
#include "Vek3DRep.h"
#include "VekRepPrimitives.h"

class VekMappingOperator;

class VekSurfacicRep : public Vek3DRep {
  VekDeclareClass;
  // A new rep with one reference; null when it cannot be allocated.
  static VekSurfacicRep* CreateRep();
  // How many CreateRep calls made a rep, for the process (so tests can count rebuilds).
  static int CreatedCount();
  ~VekSurfacicRep() override;

  // Takes both over, also when refusing: E_FAIL for a null face or set
  // (what was given is freed), else S_OK.
  HRESULT AddFace(Vek3DFaceGP* face, VekGraphicAttributeSet* attributes);
  int GetPrimitiveCount() const { return _primitives.Count(); }
  VekGraphicPrimitive* GetPrimitive(int position) const { return _primitives.Get(position); }
  const VekGraphicAttributeSet* GetPrimitiveAttributes(int position) const {
    return _primitives.Attributes(position);
  }

  // The operator that lays texture coordinates on the faces (held; null
  // while none is given).
  void SetMappingOperator(VekMappingOperator* mapping);
  VekMappingOperator* GetMappingOperator() const { return _mapping; }

private:
  VekSurfacicRep() = default;
  VekMappingOperator* _mapping = nullptr;
  VekRepPrimitives _primitives;
};
