#pragma once
// A group node of the 3-D scene: its children, in the order they were added.
// Each child link holds one reference (see VekRep.h for who owns a rep).
#include <optional>

#include "Vek3DRep.h"
#include "Vek4x4Matrix.h"
#include "VekListPtr.h"

class Vek3DBagRep : public Vek3DRep {
  VekDeclareClass;
  Vek3DBagRep() = default;
  // Leaves every child, releasing the reference of each link.
  ~Vek3DBagRep() override;

  // S_OK; E_FAIL for null, the bag itself, a child already there, or a rep
  // that would become its own ancestor. A rep without a parent is taken over
  // (its creation reference moves to the bag); otherwise the bag adds one.
  HRESULT AddChild(VekRep* child);
  // S_OK; E_FAIL when the rep is not a child. Leaving its last parent, the rep
  // is handed back to the caller with the bag's reference; otherwise the bag
  // releases its reference.
  HRESULT RemoveChild(VekRep* child);
  // The children list (positions from 1); never null, possibly empty.
  const VekListPtr<VekRep>* GetChildren() const { return &_children; }

  // The bag's own matrix, null while it has none (which counts as the identity).
  void SetMatrix(const Vek4x4Matrix& matrix) { _matrix = matrix; }
  const Vek4x4Matrix* GetMatrix() const { return _matrix ? &*_matrix : nullptr; }

private:
  friend class VekRep;
  // Unlinks a child without handing its reference back (Destroy, the destructor).
  void UnlinkChild(VekRep* child);
  VekListPtr<VekRep> _children;
  std::optional<Vek4x4Matrix> _matrix;
};
