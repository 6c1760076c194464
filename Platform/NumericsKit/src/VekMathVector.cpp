/*
 * Computes lengths, unit vectors and angles of 3-D vectors, first dividing the coordinates by the
 * largest magnitude so that their squares stay in range. The angle and direction tests normalize
 * copies and leave their operands as they were. A vector that cannot be normalized gives angle 0,
 * and counts as orthogonal and, under a positive angle tolerance, as parallel.
 */
#include "VekMathVector.h"

#include <cmath>

#include "VekMathConstants.h"

namespace {
// The largest magnitude of the three coordinates; scaling by it keeps the sum
// of squares from overflowing or underflowing.
double LargestMagnitude(double x, double y, double z) {
  return std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
}
}  // namespace

double VekMathVector::Norm() const {
  double m = LargestMagnitude(_x, _y, _z);
  if (m == 0.0 || !std::isfinite(m)) return m;
  double x = _x / m, y = _y / m, z = _z / m;
  return m * std::sqrt(x * x + y * y + z * z);
}

HRESULT VekMathVector::Normalize() {
  // Each coordinate is tested because fmax drops a NaN: (1, NaN, 0) has the largest magnitude 1.
  if (!std::isfinite(_x) || !std::isfinite(_y) || !std::isfinite(_z)) return E_FAIL;
  double m = LargestMagnitude(_x, _y, _z);
  if (m == 0.0) return E_FAIL;
  double x = _x / m, y = _y / m, z = _z / m;
  double n = std::sqrt(x * x + y * y + z * z);
  SetCoord(x / n, y / n, z / n);
  return S_OK;
}

double VekMathVector::GetAngleTo(const VekMathVector& other) const {
  VekMathVector a = *this, b = other;
  // Unit vectors keep the products in range; atan2 stays accurate near 0 and pi.
  if (a.Normalize() != S_OK || b.Normalize() != S_OK) return 0.0;
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

double VekMathVector::GetAngleTo(const VekMathVector& other, const VekMathVector& reference) const {
  double angle = GetAngleTo(other);
  // An exact half turn has a zero cross product, so it stays +pi.
  return Cross(other).Dot(reference) < 0.0 ? -angle : angle;
}

int VekMathVector::IsOrthogonal(const VekMathVector& other, const VekTolerance& tolerance) const {
  VekMathVector a = *this, b = other;
  if (a.Normalize() != S_OK || b.Normalize() != S_OK) return 1;
  // The dot product of unit vectors is the sine of their deviation from a right angle.
  return std::fabs(a.Dot(b)) <= std::sin(tolerance.EpsForAngleTest()) ? 1 : 0;
}

int VekMathVector::IsParallel(const VekMathVector& other, const VekTolerance& tolerance) const {
  const double angle = GetAngleTo(other);
  const double eps = tolerance.EpsForAngleTest();
  return (angle < eps || VekPI - angle < eps) ? 1 : 0;
}
