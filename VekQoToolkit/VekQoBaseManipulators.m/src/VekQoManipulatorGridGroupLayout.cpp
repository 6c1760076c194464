/*
 * Lays child manipulators out in rows or columns that start at a chosen corner and wrap after a
 * set number of elements. The setters check and store their values without placing anything, so a
 * new setting takes effect at the next update. UpdateInternal then walks the children with one
 * cursor, moving it along the fill direction after each child and to the start of the next line
 * when a line is full.
 */
#include "VekQoManipulatorGridGroupLayout.h"

#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoManipulatorGridGroupLayout, 1, VekQoManipulatorLayout, "VekNull")

VekQoManipulatorGridGroupLayout::VekQoManipulatorGridGroupLayout(const VekUnicodeString& name)
    : VekQoManipulatorLayout(name) {}

HRESULT VekQoManipulatorGridGroupLayout::SetDirection(Direction d) {
  _direction = d;
  return S_OK;
}

HRESULT VekQoManipulatorGridGroupLayout::SetStartCorner(StartCorner c) {
  _startCorner = c;
  return S_OK;
}

HRESULT VekQoManipulatorGridGroupLayout::SetNbMaxOfElementsInDirection(int n) {
  // Anything below 1 becomes -1, which UpdateInternal reads as a single line without wrapping.
  _nbMaxOfElementsInDirection = n < 1 ? -1 : n;
  return S_OK;
}

HRESULT VekQoManipulatorGridGroupLayout::SetSpacing(double s) {
  // Zero is allowed here and adds no gap between elements; negative values and NaN are refused.
  if (!(s >= 0.0)) return E_FAIL;
  _spacing = s;
  return S_OK;
}

HRESULT VekQoManipulatorGridGroupLayout::SetBoundsConstraintType(BoundsConstraintType type, double width,
                                                                 double height) {
  _boundsConstraintType = type;
  // Each type checks just the dimensions it uses, so FixedHeight accepts a width of 0, and
  // NoConstraint leaves both stored sizes as they were.
  switch (type) {
    case NoConstraint:
      return S_OK;
    case FixedHeight:
      if (!(height > 0.0)) return E_FAIL;
      _fixedHeight = height;
      return S_OK;
    case FixedWidth:
      if (!(width > 0.0)) return E_FAIL;
      _fixedWidth = width;
      return S_OK;
    case FixedWidthAndHeight:
      if (!(width > 0.0 && height > 0.0)) return E_FAIL;
      _fixedWidth = width;
      _fixedHeight = height;
      return S_OK;
  }
  return E_FAIL;
}

HRESULT VekQoManipulatorGridGroupLayout::UpdateInternal() {
  // The corner indexes the tables of four signs below, so its range is checked before they are
  // read.
  if (!Activity() || _startCorner < TopLeft || _startCorner > BottomRight) return E_FAIL;
  // Fill and wrap steps per start corner, for rows; columns swap them.
  static const double kRowFill[4] = {+1, -1, +1, -1};
  static const double kRowWrap[4] = {-1, -1, +1, +1};
  VekMathVector f, w;
  if (_direction == FillRows) {
    f = VekMathVector(kRowFill[_startCorner], 0, 0);
    w = VekMathVector(0, kRowWrap[_startCorner], 0);
  } else if (_direction == FillColumns) {
    // Columns take the same signs on the other axis: index 0 of the tables fills along -y and
    // wraps along +x.
    f = VekMathVector(0, kRowWrap[_startCorner], 0);
    w = VekMathVector(kRowFill[_startCorner], 0, 0);
  }
  const VekMathVector gap = f * _spacing;
  const int n = _nbMaxOfElementsInDirection;
  VekMathVector cursor;
  double offset = 0.0;
  // The counter counts the children placed, so skipped entries do not break rows.
  int i = 0;
  const VekListPtrVekQoManipulator children = ManipList();
  for (int k = 1; k <= children.Size(); ++k) {
    VekQoManipulator* child = children[k];
    VekQoGeometricalArea* area = child ? child->GeometricalArea(1) : nullptr;
    if (!area) continue;
    ++i;
    const VekQoBox box = area->LayoutingBoundingBox();
    const VekMathPoint c = box.Corner();
    if (n != -1 && i % n == 1)
      cursor += VekMathVector(-c.GetX(), +c.GetY(), 0.0);
    else if (i > 1)
      cursor += gap;
    child->SetPositionInFatherRef(VekMathTransformation(cursor), 0);
    double width = box.U().Norm(), height = box.V().Norm();
    if (_boundsConstraintType == FixedWidth || _boundsConstraintType == FixedWidthAndHeight) width = _fixedWidth;
    if (_boundsConstraintType == FixedHeight || _boundsConstraintType == FixedWidthAndHeight) height = _fixedHeight;
    // With n = 2, rows, a fixed height of 10 and spacing 2, children 2 and 4 close a row and the
    // offset goes to 12, then 24.
    if (n != -1 && i % n == 0) {
      offset += (_direction == FillRows ? height : _direction == FillColumns ? width : 0.0) + _spacing;
      cursor = w * offset;
    } else {
      cursor += f * (_direction == FillRows ? width : _direction == FillColumns ? height : 0.0);
    }
  }
  return S_OK;
}

void VekQoManipulatorGridGroupLayout::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) { Update(); }
