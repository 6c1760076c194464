#pragma once
// Oriented box pairs for the overlap benchmark and for the test that checks
// the toolkit's answers against Bullet's: made once from a fixed seed, a third
// each overlapping, separated and touching, with one box of every fifth pair
// flat. Each pair knows its separation along its best separating axis
// (positive: a gap at least that wide; negative: a penetration that deep).
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "VekMathPoint.h"
#include "VekMathVector.h"
#include "VekQoBox.h"

struct VekQoBenchOrientedBox {
  double centre[3];
  double axis[3][3];  // unit, right-handed
  double half[3];     // half extents, one may be 0
  VekQoBox ToBox() const {
    VekMathVector e[3];
    VekMathPoint corner(centre[0], centre[1], centre[2]);
    for (int i = 0; i < 3; ++i) {
      e[i] = VekMathVector(axis[i][0], axis[i][1], axis[i][2]) * (2 * half[i]);
      corner = corner - e[i] * 0.5;
    }
    return VekQoBox(corner, e[0], e[1], e[2]);
  }
};

struct VekQoBenchBoxPair {
  VekQoBenchOrientedBox a, b;
  double separation;
};

namespace VekQoBenchBoxes {

inline double Dot(const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }

// The largest separation over the 15 axes of the separating-axis test; for
// convex boxes its sign says whether they overlap, and when they do, its size
// is the penetration depth.
inline double Separation(const VekQoBenchOrientedBox& a, const VekQoBenchOrientedBox& b) {
  double t[3];
  for (int i = 0; i < 3; ++i) t[i] = b.centre[i] - a.centre[i];
  auto along = [&](const double* l) {
    double ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(Dot(a.axis[i], l));
      rb += b.half[i] * std::fabs(Dot(b.axis[i], l));
    }
    return std::fabs(Dot(t, l)) - ra - rb;
  };
  double best = -1e300;
  for (int i = 0; i < 3; ++i) best = std::fmax(best, std::fmax(along(a.axis[i]), along(b.axis[i])));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double* u = a.axis[i];
      const double* v = b.axis[j];
      double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const double n = std::sqrt(Dot(c, c));
      if (n < 1e-9) continue;
      for (double& x : c) x /= n;
      best = std::fmax(best, along(c));
    }
  return best;
}

class Random {
public:
  explicit Random(std::uint32_t seed) : _g(seed) {}
  // In [lo, hi), the same on every platform.
  double In(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(_g() >> 8) / 16777216.0; }

private:
  std::mt19937 _g;
};

// A direction of N dimensions, uniform over the sphere (drawn in the ball).
template <int N>
void RandomUnit(Random& r, double (&v)[N]) {
  double n = 0;
  do {
    n = 0;
    for (double& x : v) {
      x = r.In(-1, 1);
      n += x * x;
    }
  } while (n < 1e-3 || n > 1);
  n = std::sqrt(n);
  for (double& x : v) x /= n;
}

inline void RandomAxes(Random& r, double axis[3][3]) {
  // A unit quaternion turned into a rotation matrix.
  double q[4];
  RandomUnit(r, q);
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                          {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                          {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axis[i][j] = m[i][j];
}

// `count` pairs from the seed. Box b is moved along a random direction from
// a's centre until the separation is the one chosen for the pair: a gap or a
// depth of 0.1 % to 20 % of the boxes' size, or none (touching).
inline std::vector<VekQoBenchBoxPair> MakePairs(int count, std::uint32_t seed = 20261226) {
  Random r(seed);
  std::vector<VekQoBenchBoxPair> pairs;
  for (int k = 0; k < count; ++k) {
    VekQoBenchBoxPair p{};
    for (VekQoBenchOrientedBox* box : {&p.a, &p.b}) {
      RandomAxes(r, box->axis);
      for (double& h : box->half) h = r.In(0.05, 0.5);
    }
    if (k % 5 == 4) p.a.half[k % 3] = 0.0;
    double dir[3];
    RandomUnit(r, dir);
    const double size = r.In(0.001, 0.2);
    const double target = k % 3 == 0 ? -size : k % 3 == 1 ? size : 0.0;
    const double a0[3] = {r.In(-2, 2), r.In(-2, 2), r.In(-2, 2)};
    auto place = [&](double s) {
      for (int i = 0; i < 3; ++i) {
        p.a.centre[i] = a0[i];
        p.b.centre[i] = a0[i] + s * dir[i];
      }
      return Separation(p.a, p.b);
    };
    // The separation grows with the distance between the centres (it is
    // convex in it, least at 0): bisection finds the distance.
    double lo = 0, hi = 1;
    while (place(hi) < target) hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
      const double mid = (lo + hi) / 2;
      (place(mid) < target ? lo : hi) = mid;
    }
    p.separation = place(hi);
    pairs.push_back(p);
  }
  return pairs;
}

}  // namespace VekQoBenchBoxes
