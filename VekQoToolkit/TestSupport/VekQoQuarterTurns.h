#pragma once
// Trackers turned a quarter about each of the world's axes, and about X then Z:
// the poses that tell in which order a tracker's pose and an offset compose and
// which of the hand's own directions a behaviour takes. Built from their
// columns, so that they are exact (no rounded sine of pi/2) and the poses they
// give compare equal.
#include <vector>

#include "VekMathTransformation.h"
#include "VekMathVector.h"

struct VekQoQuarterTurn {
  const char* about;
  VekMathTransformation turn;  // through the origin
};

// The turn taking X, Y and Z to x, y and z, then moved by t.
inline VekMathTransformation VekQoTurnTo(const VekMathVector& x, const VekMathVector& y, const VekMathVector& z,
                                         const VekMathVector& t = VekMathVector()) {
  const double coef[12] = {x.GetX(), x.GetY(), x.GetZ(), y.GetX(), y.GetY(), y.GetZ(),
                           z.GetX(), z.GetY(), z.GetZ(), t.GetX(), t.GetY(), t.GetZ()};
  VekMathTransformation r;
  r.SetCoef(coef);
  return r;
}

// Counter-clockwise seen from the tip of the axis.
inline std::vector<VekQoQuarterTurn> VekQoQuarterTurns() {
  const VekMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const VekMathTransformation aboutX = VekQoTurnTo(x, z, -y), aboutZ = VekQoTurnTo(y, -x, z);
  return {{"about x", aboutX},
          {"about y", VekQoTurnTo(-z, y, x)},
          {"about z", aboutZ},
          {"about x then z", aboutZ * aboutX}};
}

// The pose of a tracker turned so and standing at `at`.
inline VekMathTransformation VekQoTurnedAt(const VekQoQuarterTurn& q, const VekMathVector& at) {
  return VekMathTransformation(at) * q.turn;
}
