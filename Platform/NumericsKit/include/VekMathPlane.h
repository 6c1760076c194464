#pragma once
// A plane: an origin and two directions, kept as given. The default plane is
// the XY plane through the origin (first direction I, second direction J),
// whose normal is the vertical Z. A plane whose directions are dependent has
// no normal: it meets no line, projects every point onto itself and is at
// distance 0 from it.
#include "VekMathLine.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathPlane {
public:
  VekMathPlane() = default;
  VekMathPlane(const VekMathPoint& origin, const VekMathVector& first, const VekMathVector& second)
      : _origin(origin), _first(first), _second(second) {}
  // The plane through the point with that normal. Its directions are
  // orthonormal and first x second is the unit normal: the first is the world
  // axis least along the normal (X before Y before Z on a tie) with its part
  // along the normal removed, the second is normal x first. So the normal Z
  // gives I and J, X gives J and K, Y gives I and -K. A normal without
  // direction keeps the default directions I and J.
  VekMathPlane(const VekMathPoint& origin, const VekMathVector& normal);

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

  // The unit normal, first direction x second direction; zero when there is none.
  VekMathVector GetNormal() const;

  // Solutions of the plane meeting the line: 1 with `w` the line's parameter of
  // the point (EvalPoint(w)); 0 when the line is parallel to the plane and off
  // it, or has no direction, or the plane has no normal; InfiniteSolutions when
  // the line lies in the plane. The line is parallel when along one unit of its
  // length it comes nearer the plane by no more than `tolerance`, and lies in
  // the plane when its origin is within `tolerance` of it too. `w` is written
  // only for one solution.
  static constexpr int InfiniteSolutions = -1;
  int Intersect(const VekMathLine& line, double tolerance, double& w) const;
  // The orthogonal projection of the point on the plane.
  VekMathPoint Project(const VekMathPoint& p) const;
  // The distance from the point to the plane (not signed).
  double DistanceTo(const VekMathPoint& p) const;

  friend bool operator==(const VekMathPlane& a, const VekMathPlane& b) {
    return a._origin == b._origin && a._first == b._first && a._second == b._second;
  }
  friend bool operator!=(const VekMathPlane& a, const VekMathPlane& b) { return !(a == b); }

private:
  VekMathPoint _origin;
  VekMathVector _first{1.0, 0.0, 0.0};
  VekMathVector _second{0.0, 1.0, 0.0};
};
