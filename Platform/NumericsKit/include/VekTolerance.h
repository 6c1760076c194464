#pragma once
// Tolerances of the geometric tests. The default tolerance is one object for
// the process: lengths within 1e-6 are equal, directions within 1e-9 radians
// are parallel.
class VekTolerance {
public:
  constexpr VekTolerance(double lengthTolerance, double angleTolerance)
      : _length(lengthTolerance), _angle(angleTolerance) {}
  // Two points closer than this are the same point.
  constexpr double EpsgForLengthTest() const { return _length; }
  // Two directions whose angle is below this (radians) are parallel.
  constexpr double EpsForAngleTest() const { return _angle; }

private:
  double _length;
  double _angle;
};

const VekTolerance& VekGetDefaultTolerance();
