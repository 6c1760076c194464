/*
 * Supplies the helpers shared by the shapes: a frame of unit directions with the original lengths,
 * the nearest of a list of corners, and a tolerant comparison of numbers. Directions that zero
 * vectors cannot give are filled in, so flat or point-like shapes still get a full frame.
 */
#include "VekQoGeometryFrame.h"

#include <cmath>

#include "VekTolerance.h"

namespace {
// A unit vector perpendicular to the unit vector d: the world axis least along
// d, with its part along d removed.
VekMathVector AnyPerpendicular(const VekMathVector& d) {
  const double ax = std::fabs(d.GetX()), ay = std::fabs(d.GetY()), az = std::fabs(d.GetZ());
  const VekMathVector axis = (ax <= ay && ax <= az) ? VekMathVector(1, 0, 0)
                             : (ay <= az)           ? VekMathVector(0, 1, 0)
                                                    : VekMathVector(0, 0, 1);
  // The smallest component of a unit vector is at most 1/sqrt(3), so this difference cannot
  // vanish.
  VekMathVector p = axis - d * axis.Dot(d);
  p.Normalize();
  return p;
}
}  // namespace

VekQoGeometryFrame VekQoMakeGeometryFrame(const VekMathVector& u, const VekMathVector& v, const VekMathVector& w) {
  // Lengths keep the input values: a completed direction still has length 0.
  VekQoGeometryFrame f{{u, v, w}, {u.Norm(), v.Norm(), w.Norm()}};
  bool has[3];
  int missing = 0;
  for (int i = 0; i < 3; ++i) {
    has[i] = f.length[i] > 0.0 && SUCCEEDED(f.unit[i].Normalize());
    if (!has[i]) {
      f.unit[i] = VekMathVector();
      ++missing;
    }
  }
  if (missing == 3) {
    f.unit[0] = VekMathVector(1, 0, 0);
    f.unit[1] = VekMathVector(0, 1, 0);
    f.unit[2] = VekMathVector(0, 0, 1);
  } else if (missing == 2) {
    const int n = has[0] ? 0 : has[1] ? 1 : 2;
    // The cyclic order n, n+1, n+2 makes the completed frame right-handed.
    f.unit[(n + 1) % 3] = AnyPerpendicular(f.unit[n]);
    f.unit[(n + 2) % 3] = f.unit[n].Cross(f.unit[(n + 1) % 3]);
  } else if (missing == 1) {
    const int k = !has[0] ? 0 : !has[1] ? 1 : 2;
    // With u = X, v = Y and no w, k is 2 and c is X x Y = Z.
    VekMathVector c = f.unit[(k + 1) % 3].Cross(f.unit[(k + 2) % 3]);
    if (FAILED(c.Normalize())) c = AnyPerpendicular(f.unit[(k + 1) % 3]);  // the other two are parallel
    f.unit[k] = c;
  }
  return f;
}

VekMathPoint VekQoClosestCorner(const VekListVal<VekMathPoint>& corners, const VekMathPoint& p) {
  // Lists count from 1, and the list must not be empty. On a tie the earlier corner wins.
  int best = 1;
  for (int i = 2; i <= corners.Size(); ++i)
    if ((p - corners[i]).Norm() < (p - corners[best]).Norm()) best = i;
  return corners[best];
}

bool VekQoNearlyEqual(double x, double y) {
  const VekTolerance& tolerance = VekGetDefaultTolerance();
  return std::fabs(x - y) < (std::fabs(x) + tolerance.EpsgForLengthTest()) * tolerance.EpsForAngleTest();
}
