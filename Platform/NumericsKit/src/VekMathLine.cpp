/*
 * Finds a point's distance to a line by removing the offset's part along it.
 */
#include "VekMathLine.h"

double VekMathLine::DistanceTo(const VekMathPoint& p) const {
  VekMathVector u = _direction;
  VekMathVector op = p - _origin;
  if (u.Normalize() != S_OK) return op.Norm();
  return (op - u * u.Dot(op)).Norm();
}
