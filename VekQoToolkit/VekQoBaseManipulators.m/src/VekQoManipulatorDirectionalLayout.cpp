/*
 * Places child manipulators one after another along a direction, each starting where the extent of
 * the one before it plus the spacing ends, and does so again whenever a child reports a changed
 * area.
 */
#include "VekQoManipulatorDirectionalLayout.h"

#include <cmath>

#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoManipulatorDirectionalLayout, 1, VekQoManipulatorLayout, "VekNull")

VekQoManipulatorDirectionalLayout::VekQoManipulatorDirectionalLayout(const VekUnicodeString& name)
    : VekQoManipulatorLayout(name) {}

HRESULT VekQoManipulatorDirectionalLayout::SetDir(const VekMathVector& v, unsigned char update) {
  // Written as a negated test so that NaN is refused along with the zero vector; the vector keeps
  // its length and UpdateInternal normalizes a copy.
  if (!(v.Norm() > 0.0)) return E_FAIL;
  _dir = v;
  return update != 0 ? Update() : S_OK;
}

HRESULT VekQoManipulatorDirectionalLayout::SetSpacing(double s, unsigned char update) {
  if (!(s > 0.0)) return E_FAIL;
  _spacing = s;
  return update != 0 ? Update() : S_OK;
}

HRESULT VekQoManipulatorDirectionalLayout::UpdateInternal() {
  VekMathVector d = _dir;
  // Without a direction every child would pile up at the origin.
  if (!Activity() || d.Normalize() != S_OK) return E_FAIL;
  const VekMathVector step = d * _spacing;
  VekMathVector cursor;
  const VekListPtrVekQoManipulator children = ManipList();
  for (int i = 1; i <= children.Size(); ++i) {
    VekQoManipulator* child = children[i];
    if (!child) continue;
    if (i > 1) cursor += step;
    VekQoGeometricalArea* area = child->GeometricalArea(1);
    if (!area) continue;
    child->SetPositionInFatherRef(VekMathTransformation(cursor), 0);
    const VekQoBox box = area->LayoutingBoundingBox();
    // Advances by the size of the box along d. With d = (1,0,0), spacing 10 and boxes 20 and 30
    // wide, the first three children land at 0, 30 and 70.
    cursor += d * std::fabs((box.U() + box.V() + box.W()).Dot(d));
  }
  return S_OK;
}

void VekQoManipulatorDirectionalLayout::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) { Update(); }
