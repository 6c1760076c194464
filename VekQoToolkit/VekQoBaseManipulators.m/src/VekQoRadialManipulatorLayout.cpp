/*
 * Spreads child manipulators over a circle or an arc: UpdateInternal derives one angular step from
 * the two angles, in radians, and hands each child with its own angle to VekQoPlaceOnCircle.
 */
#include "VekQoRadialManipulatorLayout.h"

#include "VekQoCirclePlacement.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoRadialManipulatorLayout, 1, VekQoManipulatorLayout, "VekNull")

VekQoRadialManipulatorLayout::VekQoRadialManipulatorLayout(const VekUnicodeString& name)
    : VekQoManipulatorLayout(name) {}

HRESULT VekQoRadialManipulatorLayout::SetAlignment(UIAlignment a, unsigned char) {
  // An unchanged alignment gives E_FAIL; a new one is applied at once, whatever the second
  // argument says.
  if (a == _alignment) return E_FAIL;
  _alignment = a;
  return Update();
}

HRESULT VekQoRadialManipulatorLayout::SetRadius(const double& r, const unsigned char& update) {
  _radius = r;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoRadialManipulatorLayout::SetPlane(const VekMathVector& n, const unsigned char& update) {
  // A vector that VekQoStoreUnit refuses ends the call here, before any update.
  if (FAILED(VekQoStoreUnit(_plane, n))) return E_FAIL;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoRadialManipulatorLayout::SetRefDirection(const VekMathVector& v, const unsigned char& update) {
  if (FAILED(VekQoStoreUnit(_refDirection, v))) return E_FAIL;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoRadialManipulatorLayout::SetBeginningAngle(const double& a, const unsigned char& update) {
  _beginningAngle = a;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoRadialManipulatorLayout::SetEndAngle(const double& a, const unsigned char& update) {
  _endAngle = a;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoRadialManipulatorLayout::UpdateInternal() {
  const VekListPtrVekQoManipulator children = ManipList();
  const int n = children.Size();
  // A single child never uses the step and sits at the beginning angle. Four children from 0 to 2
  // pi step by pi/2 and end at 3 pi/2; three from 0 to pi have two gaps, so they also step by pi/2
  // but end at pi.
  double step = 1.0;
  if (n > 1)
    // A full turn would put the last child on the first.
    step = (_endAngle - _beginningAngle) / (_endAngle == 2.0 * VekPI ? n : n - 1);
  // A null entry still uses up its angle.
  for (int i = 1; i <= n; ++i)
    if (children[i])
      VekQoPlaceOnCircle(children[i], _plane, _refDirection, _radius, _alignment != AlignOrigin,
                         _beginningAngle + (i - 1) * step);
  return S_OK;
}

void VekQoRadialManipulatorLayout::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) {
  // With AlignOrigin a change of a child's area triggers no new placement.
  if (_alignment != AlignOrigin) Update();
}
