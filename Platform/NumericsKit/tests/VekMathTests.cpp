/*
 * Checks the basic vector, axis and transformation operations, including the inputs they must
 * refuse. Transformations are judged by their twelve coefficients or by the images of points and
 * vectors; a point takes the translation, a vector does not. Several tests share one sample that
 * turns, scales and moves at once, so that a mistake in any of the three shows. Where a failing
 * call must reset its output to the identity, the output starts as something else, and where it
 * must leave the output alone, a copy is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "VekMathAxis.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

namespace {
constexpr double kTol = 1e-12;

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tol = kTol) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}
// Compares with the coefficients of a default transformation. The bound is wider than kTol because
// the callers pass products of a transformation and its computed inverse.
void ExpectNearIdentity(const VekMathTransformation& t, double tol = 1e-9) {
  double c[12], id[12];
  t.GetCoef(c);
  VekMathTransformation().GetCoef(id);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(c[i], id[i], tol) << "coefficient " << i;
}
// False for a NaN as well as for either infinity.
bool AllFinite(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  for (double v : c)
    if (!std::isfinite(v)) return false;
  return true;
}

// Rotation by 90 degrees about Z, scaled by 2, then moved by (1, 2, 3).
VekMathTransformation SampleTransformation() {
  VekMathTransformation t;
  // Small whole numbers keep products and sums exact, so the tests can use EXPECT_EQ on the
  // images.
  const double coef[12] = {0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3};
  t.SetCoef(coef);
  return t;
}
}  // namespace

TEST(VekMathVector, NormalizeGivesUnitVectorsWithoutOverflowOrUnderflow) {
  // Squaring directly would fail here: 1e-200 squared underflows to 0 and 1e300 squared overflows
  // to infinity. The last vector is subnormal.
  const VekMathVector cases[] = {{3, 4, 0}, {1e-200, 0, 1e-200}, {1e300, -1e300, 1e300}, {0, 0, -5e-320}};
  // The loop variable is a copy, as Normalize changes the vector in place.
  for (VekMathVector v : cases) {
    ASSERT_EQ(v.Normalize(), S_OK);
    EXPECT_NEAR(v.Norm(), 1.0, 1e-15);
  }
  // At this size 1e285 is a relative error of less than 1e-15.
  EXPECT_NEAR(VekMathVector(1e300, 1e300, 0).Norm(), std::sqrt(2.0) * 1e300, 1e285);
}

TEST(VekMathVector, NormalizeRefusesVectorsWithoutDirectionAndLeavesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, negative zero, an infinity, and a NaN beside finite coordinates.
  const VekMathVector cases[] = {{0, 0, 0}, {-0.0, 0, 0}, {inf, 0, 0}, {1, nan, 0}};
  for (const VekMathVector& original : cases) {
    VekMathVector v = original;
    EXPECT_EQ(v.Normalize(), E_FAIL);
    // Bitwise the same (NaN compares unequal to itself).
    EXPECT_EQ(std::memcmp(&v, &original, sizeof v), 0);
  }
}

TEST(VekMathVector, ArithmeticAndProducts) {
  VekMathVector i(1, 0, 0), j(0, 1, 0);
  EXPECT_EQ(i.Cross(j), VekMathVector(0, 0, 1));
  EXPECT_EQ(i.Dot(j), 0.0);
  // 2 (1, 1, 0) - (0, 1, 0) = (2, 1, 0).
  EXPECT_EQ(2.0 * (i + j) - j, VekMathVector(2, 1, 0));
  EXPECT_EQ(VekMathPoint(1, 1, 1) - VekMathPoint(0, 1, 2), VekMathVector(1, 0, -1));
  EXPECT_EQ(VekMathPoint(1, 1, 1) + VekMathVector(1, 0, -1), VekMathPoint(2, 1, 0));
}

TEST(VekMathAxisAndPlane, DefaultsAreCanonical) {
  VekMathAxis a;
  EXPECT_EQ(a.GetOrigin(), VekMathPoint(0, 0, 0));
  EXPECT_EQ(a.GetFirstDirection(), VekMathVector(1, 0, 0));
  EXPECT_EQ(a.GetSecondDirection(), VekMathVector(0, 1, 0));
  EXPECT_EQ(a.GetThirdDirection(), VekMathVector(0, 0, 1));
  VekMathPlane p;
  EXPECT_EQ(p.GetOrigin(), VekMathPoint(0, 0, 0));
  EXPECT_EQ(p.GetFirstDirection(), VekMathVector(1, 0, 0));
  EXPECT_EQ(p.GetSecondDirection(), VekMathVector(0, 1, 0));
}

TEST(VekMathTransformation, CoefficientsAreColumnsThenTranslation) {
  VekMathTransformation t = SampleTransformation();
  // The image of I is the first column, of J the second; a point also moves by t.
  EXPECT_EQ(t * VekMathVector(1, 0, 0), VekMathVector(0, 2, 0));
  EXPECT_EQ(t * VekMathVector(0, 1, 0), VekMathVector(-2, 0, 0));
  EXPECT_EQ(t * VekMathPoint(0, 0, 0), VekMathPoint(1, 2, 3));
  EXPECT_EQ(t.GetVector(), VekMathVector(1, 2, 3));
  double c[12];
  t.GetCoef(c);
  // Reading the coefficients and setting them again must give an equal transformation.
  VekMathTransformation u;
  u.SetCoef(c);
  EXPECT_EQ(u, t);
  EXPECT_EQ(VekMathTransformation() * VekMathPoint(4, 5, 6), VekMathPoint(4, 5, 6));
}

TEST(VekMathTransformation, ProductAppliesRightFactorFirst) {
  VekMathTransformation a = SampleTransformation();
  VekMathTransformation b(VekMathVector(10, 0, 0));
  // b first takes p to (11, 1, 1), then a gives (-1, 24, 5). The other way round, a gives (-1, 4,
  // 5) and b moves it to (9, 4, 5).
  VekMathPoint p(1, 1, 1);
  EXPECT_EQ((a * b) * p, a * (b * p));
  EXPECT_EQ((b * a) * p, b * (a * p));
  EXPECT_NE((a * b) * p, (b * a) * p);
  // Vectors ignore the translation.
  EXPECT_EQ(b * VekMathVector(1, 2, 3), VekMathVector(1, 2, 3));
}

TEST(VekMathTransformation, InverseUndoesTheTransformation) {
  VekMathTransformation t = SampleTransformation(), inv;
  ASSERT_EQ(t.ComputeInverse(inv), S_OK);
  // Both orders are tested, since the inverse has to work from either side.
  ExpectNearIdentity(t * inv);
  ExpectNearIdentity(inv * t);
  ExpectNear(inv * (t * VekMathPoint(-3, 7, 0.5)), VekMathPoint(-3, 7, 0.5));
  // A small but well-conditioned scale is invertible.
  VekMathTransformation small;
  // The determinant is only 1e-24, so invertibility cannot be judged by its absolute size. In the
  // next test columns with determinant 1e-14 are refused for being nearly dependent.
  const double coef[12] = {1e-8, 0, 0, 0, 1e-8, 0, 0, 0, 1e-8, 0, 0, 0};
  small.SetCoef(coef);
  EXPECT_EQ(small.ComputeInverse(inv), S_OK);
}

TEST(VekMathTransformation, NonInvertibleAnswersFailAndIdentity) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[][12] = {
      {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3},          // a zero column
      {1, 1, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0},          // dependent columns
      {1, 0, 0, 1, 1e-14, 0, 0, 0, 1, 0, 0, 0},      // nearly dependent columns
      {1, 0, 0, 0, 1, 0, 0, 0, 1, inf, 0, 0},        // non-finite translation
      {1e-200, 0, 0, 0, 1e-200, 0, 0, 0, 1e-200, 0, 0, 0},  // inverse would overflow
  };
  for (const auto& coef : cases) {
    // inv starts as a translation, so the identity found after the failure must have been written
    // by the call.
    VekMathTransformation t, inv(VekMathVector(5, 5, 5));
    t.SetCoef(coef);
    EXPECT_EQ(t.ComputeInverse(inv), E_FAIL);
    EXPECT_EQ(inv, VekMathTransformation());
  }
}

TEST(VekMathTransformation, AxisConversionsGoBetweenWorldAndAxisCoordinates) {
  // The directions are orthogonal but of lengths 2, 1 and 3, so the conversion has to carry scale
  // as well as rotation.
  VekMathAxis axis(VekMathPoint(1, 2, 3), VekMathVector(0, 2, 0), VekMathVector(-1, 0, 0), VekMathVector(0, 0, 3));
  VekMathTransformation toWorld, toAxis;
  EXPECT_EQ(toWorld.SetFromOIJKToAxis(axis), S_OK);
  ASSERT_EQ(toAxis.SetFromAxisToOIJK(axis), S_OK);
  // Axis coordinates (a, b, c) are the point O + a U + b V + c W.
  EXPECT_EQ(toWorld * VekMathPoint(1, 1, 1), VekMathPoint(0, 4, 6));
  ExpectNear(toAxis * VekMathPoint(0, 4, 6), VekMathPoint(1, 1, 1));
  ExpectNear(toAxis * axis.GetOrigin(), VekMathPoint(0, 0, 0));
  ExpectNearIdentity(toWorld * toAxis);

  // The first two directions are parallel, so world coordinates cannot be turned into axis
  // coordinates.
  VekMathAxis flat(VekMathPoint(1, 2, 3), VekMathVector(1, 0, 0), VekMathVector(2, 0, 0), VekMathVector(0, 0, 1));
  VekMathTransformation t = SampleTransformation();
  EXPECT_EQ(t.SetFromAxisToOIJK(flat), E_FAIL);
  EXPECT_EQ(t, VekMathTransformation());
  EXPECT_TRUE(AllFinite(t));
}

// Sixteen values: the twelve coefficients as four rows, each closed by 0 (the last by 1).
TEST(VekMathTransformation, SixteenCoefficientsRoundTrip) {
  VekMathTransformation t;
  const double coef[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  t.SetCoef(coef);
  double values[16];
  ASSERT_EQ(t.GetCoefficients(values, 16), S_OK);
  const double expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  // Twelve values are too few for this layout, and 15 are refused below as well; only then is the
  // full count set.
  EXPECT_EQ(t.GetCoefficients(values, 12), E_FAIL);
  VekMathTransformation back;
  EXPECT_EQ(back.SetCoefficients(values, 15), E_FAIL);
  ASSERT_EQ(back.SetCoefficients(values, 16), S_OK);
  double again[12];
  back.GetCoef(again);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(again[i], coef[i]) << i;
}

TEST(VekMathTransformation, SetInterpolatesTranslationLinearlyAndRotationAlongTheShorterTurn) {
  const VekMathLine z(VekMathPoint(), VekMathVector(0, 0, 1));
  // b turns by 90 degrees about Z first and then moves by 10 along X, so its translation stays
  // (10, 0, 0).
  const VekMathTransformation a(VekMathVector(0, 0, 0)), b = VekMathTransformation(VekMathVector(10, 0, 0)) *
                                                             VekMathTransformation(VekPI / 2, z);
  VekMathTransformation half;
  ASSERT_EQ(half.Set(0.5, a, b), S_OK);
  EXPECT_TRUE(half.IsIsometry());
  ExpectNear(half * VekMathPoint(), VekMathPoint(5, 0, 0));
  // Halfway through the quarter turn, X points 45 degrees towards Y.
  const VekMathVector x = half * VekMathVector(1, 0, 0);
  EXPECT_NEAR(x.GetX(), std::cos(VekPI / 4), 1e-12);
  EXPECT_NEAR(x.GetY(), std::sin(VekPI / 4), 1e-12);

  // Three quarters of a turn one way is a quarter the other: the half goes -45 degrees.
  ASSERT_EQ(half.Set(0.5, a, VekMathTransformation(3 * VekPI / 2, z)), S_OK);
  EXPECT_NEAR((half * VekMathVector(1, 0, 0)).GetY(), -std::sin(VekPI / 4), 1e-12);

  VekMathTransformation end;
  ASSERT_EQ(end.Set(1.0, a, b), S_OK);
  EXPECT_EQ(end, b);  // the ends exactly
  // Parameter 0 gives the first transformation and 1 the second, whichever way round the two are
  // passed.
  ASSERT_EQ(end.Set(0.0, b, a), S_OK);
  EXPECT_EQ(end, b);

  // Not both rotations: coefficient by coefficient.
  const VekMathTransformation scaled = SampleTransformation();
  ASSERT_EQ(end.Set(0.5, a, scaled), S_OK);
  double c[12];
  end.GetCoef(c);
  // a is the identity here, so each value is the mean of two: (1 + 0) / 2, (0 + 2) / 2 and (0 + 1)
  // / 2.
  EXPECT_EQ(c[0], 0.5);
  EXPECT_EQ(c[1], 1.0);
  EXPECT_EQ(c[9], 0.5);

  const VekMathTransformation kept = end;
  // A NaN parameter is refused and the target keeps its earlier value.
  EXPECT_EQ(end.Set(std::numeric_limits<double>::quiet_NaN(), a, b), E_FAIL);
  EXPECT_EQ(end, kept);
}

TEST(VekMathTransformation, IsScalingFindsFactorAndCentreAndLeavesOutIdentityAndOtherMoves) {
  VekMathPoint centre(9, 9, 9);
  double factor = 9;
  // The identity and a translation have factor 1, which fixes no single centre; the other two
  // contain a rotation.
  for (const VekMathTransformation& t :
       {VekMathTransformation(), VekMathTransformation(VekMathVector(1, 2, 3)), SampleTransformation(),
        VekMathTransformation(VekPI, VekMathLine())}) {
    EXPECT_EQ(t.IsScaling(centre, factor), 0);
    EXPECT_EQ(factor, 9.0);
  }
  struct Row {
    double k;
    VekMathPoint c;
  };
  // The translation of a scaling is (1 - k) c: for k = 4 and c = (1, 2, 3) it is (-3, -6, -9), and
  // dividing by -3 returns the centre. Factor -1 reflects through the centre, and 0 collapses all
  // points onto it; both still count as scalings.
  for (const Row& row : {Row{4, VekMathPoint(1, 2, 3)}, Row{0.5, VekMathPoint(-1, 0, 7)}, Row{-1, VekMathPoint(2, 0, 0)},
                         Row{0, VekMathPoint(1, 1, 1)}}) {
    ASSERT_EQ(VekMathTransformation(row.c, row.k).IsScaling(centre, factor), 1) << row.k;
    EXPECT_NEAR(factor, row.k, 1e-12);
    ExpectNear(centre, row.c, 1e-12);
  }
}
