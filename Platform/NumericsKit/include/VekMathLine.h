#pragma once
// A line: an origin and a direction, kept as given (not normalised), so that
// EvalPoint(w) is origin + w direction. The default line is the X axis.
// A line whose direction has no length is its origin alone.
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathLine {
public:
  VekMathLine() = default;
  VekMathLine(const VekMathPoint& origin, const VekMathVector& direction) : _origin(origin), _direction(direction) {}

  const VekMathPoint& GetOrigin() const { return _origin; }
  const VekMathVector& GetDirection() const { return _direction; }
  void SetOrigin(const VekMathPoint& origin) { _origin = origin; }
  void SetDirection(const VekMathVector& direction) { _direction = direction; }

  VekMathPoint EvalPoint(double w) const { return _origin + _direction * w; }
  // Distance from the point to the line (to the origin when the direction has no length).
  double DistanceTo(const VekMathPoint& p) const;

  friend bool operator==(const VekMathLine& a, const VekMathLine& b) {
    return a._origin == b._origin && a._direction == b._direction;
  }
  friend bool operator!=(const VekMathLine& a, const VekMathLine& b) { return !(a == b); }

private:
  VekMathPoint _origin;
  VekMathVector _direction{1.0, 0.0, 0.0};
};
