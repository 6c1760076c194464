#pragma once
// A plane: an origin and two directions, kept as given. The default plane is
// the XY plane through the origin (first direction I, second direction J),
// whose normal is the vertical Z.
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathPlane {
public:
  VekMathPlane() = default;
  VekMathPlane(const VekMathPoint& origin, const VekMathVector& first, const VekMathVector& second)
      : _origin(origin), _first(first), _second(second) {}

  const VekMathPoint& GetOrigin() const { return _origin; }
  const VekMathVector& GetFirstDirection() const { return _first; }
  const VekMathVector& GetSecondDirection() const { return _second; }
  void GetDirections(VekMathVector& first, VekMathVector& second) const {
    first = _first;
    second = _second;
  }
  void SetOrigin(const VekMathPoint& origin) { _origin = origin; }
  void SetDirections(const VekMathVector& first, const VekMathVector& second) {
    _first = first;
    _second = second;
  }

  friend bool operator==(const VekMathPlane& a, const VekMathPlane& b) {
    return a._origin == b._origin && a._first == b._first && a._second == b._second;
  }
  friend bool operator!=(const VekMathPlane& a, const VekMathPlane& b) { return !(a == b); }

private:
  VekMathPoint _origin;
  VekMathVector _first{1.0, 0.0, 0.0};
  VekMathVector _second{0.0, 1.0, 0.0};
};
