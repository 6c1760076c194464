/*
 * Checks angles, transformations, lines and planes against values worked out by hand. Most tests
 * run a table of cases through one call and compare the result with the row. Coefficient arrays
 * hold the three columns of the matrix and then the translation. Outputs that a failing call must
 * leave alone are first set to an unlikely value such as 9 or 123, so that a stray write shows.
 * Exact comparison is kept for results that must not be rounded; the others allow a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VekMath3x3Matrix.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekMathPlane.h"
#include "VekMathTransformation.h"
#include "VekTolerance.h"

namespace {
constexpr double kTol = 1e-12;

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tol = kTol) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}
// Adding each vector to the default point, the origin, lets the point overload do the comparison.
void ExpectNear(const VekMathVector& a, const VekMathVector& b, double tol = kTol) {
  ExpectNear(VekMathPoint() + a, VekMathPoint() + b, tol);
}
// The reference to an array of 12 rejects a longer array at compile time and still accepts a
// braced list.
VekMathTransformation FromCoef(const double (&coef)[12]) {
  VekMathTransformation t;
  t.SetCoef(coef);
  return t;
}
}  // namespace

TEST(VekMathVector, GetAngleToRangesAndZeroVectors) {
  // unsignedAngle lies in 0 to pi; aboutZ is the same angle signed by the side of +Z on which the
  // cross product falls.
  struct Case {
    VekMathVector a, b;
    double unsignedAngle, aboutZ;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, VekPI / 2, VekPI / 2},     // counter-clockwise seen from above
      {{0, 1, 0}, {1, 0, 0}, VekPI / 2, -VekPI / 2},    // clockwise: negative
      {{1, 0, 0}, {-1, 0, 0}, VekPI, VekPI},            // half turn: the upper end of both ranges
      {{2, 0, 0}, {5, 0, 0}, 0.0, 0.0},                 // lengths do not count
      {{1, 1e-9, 0}, {1, -1e-9, 0}, 2e-9, -2e-9},       // small angles stay accurate
      {{0, 0, 0}, {1, 0, 0}, 0.0, 0.0},                 // a zero vector has no angle
      {{1, 0, 0}, {0, 0, 0}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // The bound is tight enough to test the 2e-9 row: an arc cosine would give 0 there, since
    // cos(2e-9) rounds to 1.
    EXPECT_NEAR(c.a.GetAngleTo(c.b), c.unsignedAngle, 1e-15);
    EXPECT_NEAR(c.a.GetAngleTo(c.b, VekMathVector(0, 0, 1)), c.aboutZ, 1e-15);
  }
}

TEST(VekMathTransformation, ScalingAndRotationConstructors) {
  // Scaling about c sends p to c + k (p - c): (2, 1, 0) is (1, 0, -1) from the centre, doubled to
  // (2, 0, -2), which gives (3, 1, -1).
  VekMathTransformation s(VekMathPoint(1, 1, 1), 2.0);
  ExpectNear(s * VekMathPoint(1, 1, 1), VekMathPoint(1, 1, 1));
  ExpectNear(s * VekMathPoint(2, 1, 0), VekMathPoint(3, 1, -1));

  // A quarter turn about the vertical line through (1, 0, 0).
  VekMathTransformation r(VekPI / 2, VekMathLine(VekMathPoint(1, 0, 0), VekMathVector(0, 0, 3)));
  // Points on the line stay put, at any height. The line's direction has length 3, which must not
  // scale the result.
  ExpectNear(r * VekMathPoint(1, 0, 5), VekMathPoint(1, 0, 5));
  // (2, 0, 0) is one unit along X from the line; the quarter turn makes that one unit along Y,
  // hence (1, 1, 0).
  ExpectNear(r * VekMathPoint(2, 0, 0), VekMathPoint(1, 1, 0));
  EXPECT_TRUE(r.IsIsometry());
  // Angle 0, and a line without direction, give the identity exactly.
  EXPECT_EQ(VekMathTransformation(0.0, VekMathLine(VekMathPoint(4, 5, 6), VekMathVector(1, 2, 3))),
            VekMathTransformation());
  EXPECT_EQ(VekMathTransformation(1.0, VekMathLine(VekMathPoint(4, 5, 6), VekMathVector())), VekMathTransformation());
}

TEST(VekMathTransformation, MatrixAndAxis) {
  // The columns are (0, 2, 0), (-2, 0, 0) and (0, 0, 2), the translation (1, 2, 3).
  VekMathTransformation t = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3});
  VekMath3x3Matrix m;
  t.GetMatrix(m);
  EXPECT_EQ(m.GetColumn(0), VekMathVector(0, 2, 0));
  // The indices are row, then column: this is the first entry of the second column.
  EXPECT_EQ(m(0, 1), -2.0);
  // u starts with the translation of t, so equality after SetMatrix shows that setting the matrix
  // keeps the translation.
  VekMathTransformation u(VekMathVector(1, 2, 3));
  u.SetMatrix(m);
  EXPECT_EQ(u, t);
  VekMathAxis moved = t * VekMathAxis();
  EXPECT_EQ(moved, t.ApplyToAxis(VekMathAxis()));
  EXPECT_EQ(moved.GetOrigin(), VekMathPoint(1, 2, 3));
  // Directions are carried as vectors: the scale of 2 stays in them and the translation does not
  // reach them.
  EXPECT_EQ(moved.GetSecondDirection(), VekMathVector(-2, 0, 0));
}

TEST(VekMathTransformation, IsometryTestAndRepair) {
  // isometry is the expected answer before the repair, repair the expected result of MakeIsometry.
  struct Case {
    double coef[12];
    unsigned char isometry;
    HRESULT repair;
  } cases[] = {
      {{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7}, 1, S_OK},       // a rotation
      {{-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 1, S_OK},       // a mirror is an isometry
      {{0, 2, 0, -2, 0, 0, 0, 0, 2, 5, 6, 7}, 0, S_OK},       // a scaled rotation
      {{1, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0}, 0, S_OK},        // sheared
      {{1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0}, 0, E_FAIL},      // dependent columns
      {{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 0, E_FAIL},      // a zero column
      {{1, 0, 0, 0, 1, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0}, 0, E_FAIL},
  };
  for (const Case& c : cases) {
    // The repair works on a copy, so that t still holds the input to compare with.
    VekMathTransformation t = FromCoef(c.coef), repaired = t;
    EXPECT_EQ(t.IsIsometry(), c.isometry);
    EXPECT_EQ(repaired.MakeIsometry(), c.repair);
    if (c.repair == S_OK) {
      EXPECT_TRUE(repaired.IsIsometry());
      EXPECT_EQ(repaired.GetVector(), t.GetVector());
      // The first column keeps its direction; the third keeps its side.
      VekMath3x3Matrix a, b;
      t.GetMatrix(a);
      repaired.GetMatrix(b);
      EXPECT_NEAR(a.GetColumn(0).GetAngleTo(b.GetColumn(0)), 0.0, 1e-15);
      // A positive product means both determinants have the same sign: a mirror is repaired to a
      // mirror, not turned into a rotation.
      EXPECT_GT(a.Determinant() * b.Determinant(), 0.0);
    } else {
      // A refused repair must leave all twelve coefficients as they were.
      double before[12], after[12];
      t.GetCoef(before);
      repaired.GetCoef(after);
      // NaN never equals itself, so a coefficient that was NaN before is accepted without
      // comparison.
      for (int i = 0; i < 12; ++i) EXPECT_TRUE(before[i] == after[i] || std::isnan(before[i]));
    }
  }
  // A scaled rotation repairs to the rotation.
  VekMathTransformation scaled = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 5, 6, 7});
  ASSERT_EQ(scaled.MakeIsometry(), S_OK);
  EXPECT_EQ(scaled, FromCoef({0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7}));
}

TEST(VekMathTransformation, EulerAnglesTurnAboutZLast) {
  // The second angle stays strictly between -pi/2 and pi/2 and the others within -pi to pi, so
  // that each triple is the only answer in those ranges.
  const double angles[][3] = {{0.3, -0.4, 1.2}, {-2.5, 0.1, -3.0}, {VekPI, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const VekMathLine z(VekMathPoint(), VekMathVector(0, 0, 1)), y(VekMathPoint(), VekMathVector(0, 1, 0)),
      x(VekMathPoint(), VekMathVector(1, 0, 0));
  for (const auto& a : angles) {
    // The right factor applies first: the turn is about X, then Y, then Z, and the angles come
    // back in the order Z, Y, X.
    VekMathTransformation r = VekMathTransformation(a[0], z) * VekMathTransformation(a[1], y) *
                              VekMathTransformation(a[2], x);
    double first = 9, second = 9, third = 9;
    ASSERT_EQ(r.GetEulerAngles(first, second, third), S_OK);
    EXPECT_NEAR(first, a[0], 1e-12);
    EXPECT_NEAR(second, a[1], 1e-12);
    EXPECT_NEAR(third, a[2], 1e-12);
  }
  // Gimbal lock: a quarter turn about Y leaves one free turn, put in the first angle.
  VekMathTransformation locked = VekMathTransformation(0.5, z) * VekMathTransformation(VekPI / 2, y);
  double first = 9, second = 9, third = 9;
  ASSERT_EQ(locked.GetEulerAngles(first, second, third), S_OK);
  EXPECT_NEAR(first, 0.5, 1e-9);
  // The sine is flat at a quarter turn: 1e-6 away from it, it has dropped by only 5e-13. The angle
  // is therefore allowed a wider bound than above.
  EXPECT_NEAR(second, VekPI / 2, 1e-6);
  EXPECT_EQ(third, 0.0);
  // Neither a scaled rotation nor a mirror is a rotation.
  const double scaled[12] = {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, mirror[12] = {-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // The first has orthogonal columns of length 2, the second unit columns with determinant -1;
  // each breaks one condition of a rotation.
  for (const double* coef : {scaled, mirror}) {
    VekMathTransformation t;
    t.SetCoef(coef);
    first = 9;
    EXPECT_EQ(t.GetEulerAngles(first, second, third), E_FAIL);
    // A failure leaves the output angle untouched.
    EXPECT_EQ(first, 9);
  }
}

TEST(VekMathPlane, IntersectWithLine) {
  const double tol = VekGetDefaultTolerance().EpsgForLengthTest();
  const VekMathPlane ground;  // z = 0
  // w is the parameter on the line, in units of its direction as given: (1, 2, 4) + w (0, 0, -2)
  // reaches z = 0 at w = 2, not at the distance 4. The row with slope 1e-7 would strictly cross at
  // w = -1e7, but counts as parallel.
  struct Case {
    VekMathLine line;
    int solutions;
    double w;
  } cases[] = {
      {{{1, 2, 4}, {0, 0, -2}}, 1, 2.0},                        // straight down, in the line's own parameter
      {{{1, 2, 4}, {0, 0, 1}}, 1, -4.0},                        // behind the origin
      {{{0, 0, 1}, {1, 0, 0}}, 0, 0.0},                         // parallel, above
      {{{0, 0, 1}, {1, 0, 1e-7}}, 0, 0.0},                      // within the tolerance of parallel
      {{{0, 0, 1e-7}, {1, 1, 0}}, VekMathPlane::InfiniteSolutions, 0.0},  // in the plane
      {{{0, 0, 1}, {0, 0, 0}}, 0, 0.0},                         // no direction meets nothing
  };
  for (const Case& c : cases) {
    double w = 123.0;
    EXPECT_EQ(ground.Intersect(c.line, tol, w), c.solutions);
    // w is written only for a single solution; for none or infinitely many it keeps 123.
    EXPECT_EQ(w, c.solutions == 1 ? c.w : 123.0);
  }
  // A plane without normal meets nothing.
  double w = 0;
  // The two directions are parallel, so their cross product is zero. The line does cross z = 0, so
  // the answer 0 comes from the missing normal alone.
  EXPECT_EQ(VekMathPlane(VekMathPoint(), VekMathVector(1, 0, 0), VekMathVector(2, 0, 0))
                .Intersect(VekMathLine(VekMathPoint(0, 1, 1), VekMathVector(0, 0, 1)), tol, w),
            0);
}

TEST(VekMathPlane, ProjectionAndDistances) {
  // The directions are neither unit nor equal in length; their cross product (0, -2, 2) has to be
  // normalized to give the normal.
  VekMathPlane tilted(VekMathPoint(0, 0, 1), VekMathVector(2, 0, 0), VekMathVector(0, 1, 1));
  ExpectNear(tilted.GetNormal(), VekMathVector(0, -1, 1) * (1 / std::sqrt(2.0)));
  VekMathPoint p(3, 1, 2);  // on the plane
  ExpectNear(tilted.Project(p), p);
  // From the origin (0, 0, 1) the offset is (3, 0, 2), whose part along the normal is sqrt(2).
  // Taking away sqrt(2) times the normal, (0, -1, 1), leaves (3, 1, 2).
  ExpectNear(tilted.Project(VekMathPoint(3, 0, 3)), VekMathPoint(3, 1, 2));
  EXPECT_NEAR(tilted.DistanceTo(VekMathPoint(3, 0, 3)), std::sqrt(2.0), kTol);
  EXPECT_NEAR(tilted.DistanceTo(VekMathPoint(3, 2, 1)), std::sqrt(2.0), kTol);  // the other side: not signed

  // The direction has length 5, so parameter 0.5 is 2.5 up the line. Distances ignore that length:
  // (4, 5, 9) is off by (3, 4) across the line, hence 5.
  VekMathLine line(VekMathPoint(1, 1, 0), VekMathVector(0, 0, 5));
  EXPECT_EQ(line.EvalPoint(0.5), VekMathPoint(1, 1, 2.5));
  EXPECT_NEAR(line.DistanceTo(VekMathPoint(4, 5, 9)), 5.0, kTol);
  // Without a direction the line shrinks to its origin, and the distance is the one to that point.
  EXPECT_NEAR(VekMathLine(VekMathPoint(1, 1, 0), VekMathVector()).DistanceTo(VekMathPoint(4, 5, 0)), 5.0, kTol);
}

TEST(VekMathPlane, FromANormalHasOrthonormalDirections) {
  // Expected directions for each normal. Where two axes are equally far from the normal, the
  // earlier of X, Y, Z is taken: (2, 0, 0) gives Y, not Z.
  struct Case {
    VekMathVector normal, first, second;
  };
  const double r = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {{0, 0, 3}, {1, 0, 0}, {0, 1, 0}},       // the default plane
      {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},      // the second is normal x first
      {{1, 1, 0}, {0, 0, 1}, {r, -r, 0}},      // Z is the axis least along the normal
  };
  for (const Case& c : cases) {
    VekMathPlane plane(VekMathPoint(1, 2, 3), c.normal);
    EXPECT_EQ(plane.GetOrigin(), VekMathPoint(1, 2, 3));
    ExpectNear(plane.GetFirstDirection(), c.first);
    ExpectNear(plane.GetSecondDirection(), c.second);
    VekMathVector n = c.normal;
    n.Normalize();
    // Comparing with the signed unit normal also catches a frame whose second direction points the
    // wrong way.
    ExpectNear(plane.GetNormal(), n);
  }
  // Any normal: two unit directions square to it and to each other.
  const VekMathVector odd(0.3, -2.0, 0.7);
  VekMathPlane plane(VekMathPoint(), odd);
  EXPECT_NEAR(plane.GetFirstDirection().Norm(), 1.0, kTol);
  EXPECT_NEAR(plane.GetSecondDirection().Norm(), 1.0, kTol);
  EXPECT_NEAR(plane.GetFirstDirection().Dot(odd), 0.0, kTol);
  EXPECT_NEAR(plane.GetSecondDirection().Dot(odd), 0.0, kTol);
  EXPECT_NEAR(plane.GetFirstDirection().Dot(plane.GetSecondDirection()), 0.0, kTol);
  // A normal without direction keeps the default directions.
  EXPECT_EQ(VekMathPlane(VekMathPoint(), VekMathVector()), VekMathPlane());
}

TEST(VekMathVector, OrthogonalWithinTheAngleTolerance) {
  // Length 5 must not matter: against (1e-10, 1, 0) the raw dot product is 5e-10, but the
  // deviation tested is 1e-10.
  const VekMathVector x(5, 0, 0);
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(0, 3, 4)), 1);
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(1e-10, 1, 0)), 1);  // 1e-10 rad off: within 1e-9
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(1e-8, 1, 0)), 0);
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(1, 1, 0)), 0);
  // 0.01 rad off passes because the second tolerance value, the angle, is raised to 0.1.
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(0.01, 1, 0), VekTolerance(1e-6, 0.1)), 1);
  // No direction: square to everything.
  EXPECT_EQ(VekMathVector().IsOrthogonal(x), 1);
  // An infinite coordinate cannot be normalized, so the vector counts as having no direction even
  // though it lies along x.
  EXPECT_EQ(x.IsOrthogonal(VekMathVector(std::numeric_limits<double>::infinity(), 0, 0)), 1);
}

TEST(VekMathVector, IsParallelBothWaysWithinTheAngleTolerance) {
  const VekMathVector x(1, 0, 0);
  const struct Row {
    VekMathVector other;
    int parallel;
  } rows[] = {
      {{3, 0, 0}, 1},
      {{-2, 0, 0}, 1},          // opposite
      {{1, 1e-10, 0}, 1},       // within 1e-9 rad
      {{-1, 1e-10, 0}, 1},
      {{1, 1e-8, 0}, 0},
      {{0, 1, 0}, 0},
      {{0, 0, 0}, 1},           // no direction
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.other.GetX() << " " << row.other.GetY());
    EXPECT_EQ(x.IsParallel(row.other), row.parallel);
    // The answer must not depend on which vector is asked, including the one without direction.
    EXPECT_EQ(row.other.IsParallel(x), row.parallel);
  }
}

TEST(VekMathPlane, FromAPointAndANormal) {
  // Covers the three axes, a general direction and a negative one with two equal components.
  const VekMathVector normals[] = {{0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {1, 2, 3}, {-1, -1, 0}};
  for (const VekMathVector& n : normals) {
    SCOPED_TRACE(testing::Message() << n.GetX() << " " << n.GetY() << " " << n.GetZ());
    const VekMathPlane plane(VekMathPoint(1, 2, 3), n);
    VekMathVector unit = n;
    unit.Normalize();
    ExpectNear(VekMathPoint() + plane.GetNormal(), VekMathPoint() + unit);
    EXPECT_NEAR(plane.GetFirstDirection().Norm(), 1.0, kTol);
    EXPECT_NEAR(plane.GetSecondDirection().Norm(), 1.0, kTol);
    EXPECT_NEAR(plane.GetFirstDirection().Dot(plane.GetSecondDirection()), 0.0, kTol);
    EXPECT_EQ(plane.GetOrigin(), VekMathPoint(1, 2, 3));
  }
  // The vertical normal gives the XY directions.
  const VekMathPlane ground(VekMathPoint(), VekMathVector(0, 0, 1));
  // Exact comparison: no rounding may creep into the directions of the vertical normal.
  EXPECT_EQ(ground.GetFirstDirection(), VekMathVector(1, 0, 0));
  EXPECT_EQ(ground.GetSecondDirection(), VekMathVector(0, 1, 0));
  // A normal without direction keeps the default directions.
  const VekMathPlane none{VekMathPoint(), VekMathVector()};
  EXPECT_EQ(none.GetFirstDirection(), VekMathVector(1, 0, 0));
  EXPECT_EQ(none.GetSecondDirection(), VekMathVector(0, 1, 0));
}
