#pragma once
// The knot vector of a spline of one degree: clamped and uniform over [0, 1],
// so a curve of degree + 1 control points is a Bezier curve of that degree.
#include <vector>

class VekKnotVector {
public:
  // A degree below 1 is taken as 1.
  explicit VekKnotVector(int degree) : _degree(degree < 1 ? 1 : degree) {}

  int GetDegree() const { return _degree; }
  // The knots for that many control points (count + degree + 1 of them); empty
  // for fewer than degree + 1 control points.
  std::vector<double> GetKnots(int controlPointCount) const;

private:
  int _degree;
};
