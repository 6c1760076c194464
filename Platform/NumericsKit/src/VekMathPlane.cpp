/*
 * Builds a plane from a normal and measures lines and points against it. The normal is not stored:
 * GetNormal derives it from the two directions at each call, and Intersect, Project and DistanceTo
 * start from it. A zero vector stands for a missing normal; Intersect tests for it, while in the
 * other two it makes the products vanish.
 */
#include "VekMathPlane.h"

#include <cmath>

VekMathPlane::VekMathPlane(const VekMathPoint& origin, const VekMathVector& normal) : _origin(origin) {
  VekMathVector n = normal;
  if (n.Normalize() != S_OK) return;
  const double along[3] = {std::fabs(n.GetX()), std::fabs(n.GetY()), std::fabs(n.GetZ())};
  int least = 0;
  for (int i = 1; i < 3; ++i)
    if (along[i] < along[least]) least = i;
  double axis[3] = {0.0, 0.0, 0.0};
  axis[least] = 1.0;
  VekMathVector first = VekMathVector(axis) - n * n.Dot(VekMathVector(axis));
  // The least aligned axis is at least 54.7 degrees off the normal, so this never fails.
  first.Normalize();
  _first = first;
  _second = n.Cross(first);
}

VekMathVector VekMathPlane::GetNormal() const {
  VekMathVector n = _first.Cross(_second);
  // Directions nearly dependent for their lengths give no normal.
  if (!(n.Norm() > 1e-12 * _first.Norm() * _second.Norm()) || n.Normalize() != S_OK) return VekMathVector();
  return n;
}

int VekMathPlane::Intersect(const VekMathLine& line, double tolerance, double& w) const {
  VekMathVector n = GetNormal();
  VekMathVector d = line.GetDirection();
  double length = d.Norm();
  if (n.SquareNorm() == 0.0 || !(length > 0.0) || !std::isfinite(length)) return 0;
  double height = n.Dot(line.GetOrigin() - _origin);  // signed, along n
  double approach = n.Dot(d);
  // Scaling the tolerance by length spares normalising d. With a tolerance of 0 or more, a zero
  // approach ends here and never reaches the division.
  if (std::fabs(approach) <= tolerance * length) return std::fabs(height) <= tolerance ? InfiniteSolutions : 0;
  // The height at parameter w is height + w approach: height 6 and approach -2 give w = 3.
  w = -height / approach;
  return 1;
}

VekMathPoint VekMathPlane::Project(const VekMathPoint& p) const {
  VekMathVector n = GetNormal();
  return p - n * n.Dot(p - _origin);
}

double VekMathPlane::DistanceTo(const VekMathPoint& p) const { return std::fabs(GetNormal().Dot(p - _origin)); }
