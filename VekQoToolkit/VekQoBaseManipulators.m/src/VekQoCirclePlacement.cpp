/*
 * Turns a plane normal, a reference direction and an angle into a child's position on a circle,
 * and stores directions in unit length so that the radius alone sets the distance.
 */
#include "VekQoCirclePlacement.h"

#include <algorithm>

#include "VekMathLine.h"
#include "VekMathTransformation.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"

void VekQoPlaceOnCircle(VekQoManipulator* child, const VekMathVector& plane, const VekMathVector& refDirection,
                        double radius, bool pullIn, double theta) {
  const VekMathTransformation turn(-theta, VekMathLine(VekMathPoint(), plane));
  double r = radius;
  if (pullIn)
    if (VekQoGeometricalArea* area = child->GeometricalArea(1)) {
      const VekQoBox box = area->LayoutingBoundingBox();
      // With a radius of 10 and U and V of lengths 4 and 2, r is 10 - 0.5 * 4 = 8.
      r = radius - 0.5 * std::max(box.U().Norm(), box.V().Norm());
    }
  child->SetPositionInFatherRef(VekMathTransformation(turn * (refDirection * r)), 0);
}

HRESULT VekQoStoreUnit(VekMathVector& target, const VekMathVector& v) {
  VekMathVector unit = v;
  if (unit.Normalize() != S_OK) return E_FAIL;
  target = unit;
  return S_OK;
}
