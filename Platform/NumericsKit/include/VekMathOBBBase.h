#pragma once
// An oriented bounding box: a centre, three axes and the half extent along
// each, all kept as given. The default box is the point at the origin with the
// world axes.
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathOBBBase {
public:
  VekMathOBBBase() = default;
  VekMathOBBBase(const VekMathVector& axis1, const VekMathVector& axis2, const VekMathVector& axis3,
                 const VekMathVector& halfExtents, const VekMathPoint& center)
      : _axes{axis1, axis2, axis3}, _halfExtents(halfExtents), _center(center) {}

  // i from 0 to 2.
  const VekMathVector& GetAxis(int i) const { return _axes[i]; }
  void GetAxes(VekMathVector& a1, VekMathVector& a2, VekMathVector& a3) const {
    a1 = _axes[0];
    a2 = _axes[1];
    a3 = _axes[2];
  }
  const VekMathVector& GetHalfExtents() const { return _halfExtents; }
  const VekMathPoint& GetCenter() const { return _center; }

private:
  VekMathVector _axes[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  VekMathVector _halfExtents;
  VekMathPoint _center;
};
