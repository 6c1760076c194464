/*
 * Checks the arithmetic that turns the motion of two hands into a transformation. Previous
 * positions p1, p2 and current ones p3, p4 give a scaling, a translation, a rotation or a turn
 * about the vertical, and two further functions compose these. The later tests do the same with
 * four poses and cover the repair of a transformation into an isometry. Degenerate input recurs
 * throughout: coinciding hands, parallel directions or one hand above the other must give the
 * identity or a finite result, and a failing call must leave its outputs alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VekIVGestureServices.h"
#include "VekMathConstants.h"
#include "VekQoMathServices.h"

namespace {
using G = VekIVGestureServices;
// Absolute tolerance for coordinates and coefficients after several multiplications; angles are
// held to the tighter 1e-12 in the tests.
constexpr double kTol = 1e-9;

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tol = kTol) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}
// Compares all twelve coefficients, so a difference in the linear part counts as much as one in
// the translation.
void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b, double tol = kTol) {
  double x[12], y[12];
  a.GetCoef(x);
  b.GetCoef(y);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(x[i], y[i], tol) << "coefficient " << i;
}
// Catches NaN as well as infinity, either of which a division by a zero length would leave behind.
bool AllFinite(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  for (double v : c)
    if (!std::isfinite(v)) return false;
  return true;
}
// A pose with no rotation whose origin lies at p.
VekMathTransformation At(const VekMathPoint& p) { return VekMathTransformation(p - VekMathPoint()); }
// Builds the expected turn independently of the code under test: a positive angle turns X towards
// Y about the vertical line through the given point.
VekMathTransformation TurnZ(double angle, const VekMathPoint& through) {
  return VekMathTransformation(angle, VekMathLine(through, VekMathVector(0, 0, 1)));
}
// The last three numbers are the translation, the nine before them the linear part.
VekMathTransformation FromCoef(const double (&coef)[12]) {
  VekMathTransformation t;
  t.SetCoef(coef);
  return t;
}

// Previous (p1, p2) and current (p3, p4) positions of the two hands.
struct Hands {
  const char* what;
  VekMathPoint p1, p2, p3, p4;
};
}  // namespace

TEST(VekIVGestureServices, ScalingAboutThePreviousMidpoint) {
  struct Case {
    Hands hands;
    double scale;
  } cases[] = {
      {{"twice as far apart", {0, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {3, 0, 0}}, 2.0},
      {{"same distance", {0, 0, 0}, {2, 0, 0}, {5, 5, 0}, {5, 7, 0}}, 1.0},
      {{"previous distance 0", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {2, 0, 0}}, 1.0},
      {{"current distance 0", {0, 0, 0}, {2, 0, 0}, {1, 1, 1}, {1, 1, 1}}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hands.what);
    const Hands& h = c.hands;
    // No row expects -1, so the check below also proves that the function writes its output,
    // including in the degenerate rows.
    double scale = -1;
    VekMathTransformation s = G::GetScalingTransformation(h.p1, h.p2, h.p3, h.p4, scale);
    EXPECT_EQ(scale, c.scale);
    // A ratio of 1 must give the exact identity. The "same distance" row also moves and turns the
    // hands, and none of that may show up in the scaling.
    if (c.scale == 1.0) {
      EXPECT_EQ(s, VekMathTransformation());
    }
  }
  double scale = 0;
  VekMathTransformation s = G::GetScalingTransformation({0, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {3, 0, 0}, scale);
  // The distance grows from 2 to 4, a factor of 2 about (1,0,0). The point (2,0,0) lies 1 away
  // from that centre and so ends 2 away, at (3,0,0).
  ExpectNear(s * VekMathPoint(1, 0, 0), VekMathPoint(1, 0, 0));  // the previous midpoint stays
  ExpectNear(s * VekMathPoint(2, 0, 0), VekMathPoint(3, 0, 0));
}

TEST(VekIVGestureServices, TranslationIsTheMeanDisplacement) {
  VekMathVector v;
  VekMathTransformation t = G::GetTranslationTransformation({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, v);
  EXPECT_EQ(v, VekMathVector(1, 0, 0));
  EXPECT_EQ(t, VekMathTransformation(VekMathVector(1, 0, 0)));
  // The hands move by (0,2,0) and (0,0,4); half the sum is (0,1,2).
  G::GetTranslationTransformation({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 0, 4}, v);
  EXPECT_EQ(v, VekMathVector(0, 1, 2));
}

TEST(VekIVGestureServices, PrecessionTurnsAboutTheVerticalOnly) {
  struct Case {
    Hands hands;
    double angle;
  } cases[] = {
      {{"quarter turn counter-clockwise", {0, 0, 1}, {2, 0, 1}, {1, -1, 1}, {1, 1, 1}}, VekPI / 2},
      {{"quarter turn clockwise", {0, 0, 1}, {2, 0, 1}, {1, 1, 1}, {1, -1, 1}}, -VekPI / 2},
      {{"hands only move up", {0, 0, 1}, {2, 0, 1}, {0, 0, 2}, {2, 0, 3}}, 0.0},
      // One hand above the other: no horizontal direction, no turn (and no NaN).
      {{"one above the other before", {1, 1, 0}, {1, 1, 1}, {0, 0, 1}, {2, 0, 1}}, 0.0},
      {{"one above the other now", {0, 0, 1}, {2, 0, 1}, {1, 1, 0}, {1, 1, 1}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hands.what);
    const Hands& h = c.hands;
    // Starts at a value that no row expects, so an angle left unwritten would fail.
    double angle = 99;
    VekMathTransformation p = G::GetPrecessionTransformation(h.p1, h.p2, h.p3, h.p4, angle);
    EXPECT_NEAR(angle, c.angle, 1e-12);
    ASSERT_TRUE(AllFinite(p));
    // The turn is about the vertical line through the previous midpoint (own Z included).
    VekMathPoint mid = G::MiddlePoint(h.p1, h.p2);
    ExpectNear(p, TurnZ(c.angle, mid));
    // A point 5 above the midpoint stays put as well. Two fixed points pin the axis down as the
    // vertical line.
    ExpectNear(p * (mid + VekMathVector(0, 0, 5)), mid + VekMathVector(0, 0, 5));
    if (c.angle == 0.0) {
      EXPECT_EQ(p, VekMathTransformation());
    }
    // The composed function must cope with the same degenerate hands, although it returns no
    // angle.
    EXPECT_TRUE(AllFinite(G::GetAirGrabTransformation(h.p1, h.p2, h.p3, h.p4)));
  }
}

TEST(VekIVGestureServices, AirGrabWithHandsOneAboveTheOtherStaysFinite) {
  VekMathTransformation t = G::GetAirGrabTransformation({1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {2, 1, 1});
  ASSERT_TRUE(AllFinite(t));
  // Both hands move by +1 in X without turning or spreading, and the result is -1 in X: the air
  // grab yields the inverse of the hands' motion.
  ExpectNear(t, VekMathTransformation(VekMathVector(-1, 0, 0)));
}

TEST(VekIVGestureServices, RotationAboutTheHandsNormal) {
  double angle = 99;
  // Parallel previous and current hand vectors: no rotation.
  EXPECT_EQ(G::GetRotationTransformation({0, 0, 0}, {1, 0, 0}, {5, 5, 5}, {7, 5, 5}, angle), VekMathTransformation());
  EXPECT_EQ(angle, 0.0);
  // A quarter turn in the XZ plane: the normal carries the sign, so the angle is positive.
  VekMathTransformation r = G::GetRotationTransformation({0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {1, 0, -1}, angle);
  // The hand vector goes from (-2,0,0) to (0,0,2). Their cross product points along +Y, and about
  // that axis the turn is a positive quarter.
  EXPECT_NEAR(angle, VekPI / 2, 1e-12);
  // The previous midpoint (1,0,0) lies on the rotation axis.
  ExpectNear(r * VekMathPoint(1, 0, 0), VekMathPoint(1, 0, 0));
  VekMathVector turned = r * VekMathVector(-2, 0, 0);  // p1 - p2 goes to p3 - p4
  EXPECT_NEAR(turned.GetX(), 0, kTol);
  EXPECT_NEAR(turned.GetZ(), 2, kTol);
}

TEST(VekIVGestureServices, FullAndAirGrabCompose) {
  // The midpoint goes from (1,0,0) to (1,3,0), the distance from 2 to 4, and the direction turns a
  // quarter about Z, so no factor is trivial.
  const Hands h{"", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 5, 0}};  // turned, twice as far, moved
  double angle = 0, scale = 0, precession = 0;
  VekMathVector v;
  VekMathTransformation t = G::GetTranslationTransformation(h.p1, h.p2, h.p3, h.p4, v);
  VekMathTransformation s = G::GetScalingTransformation(h.p1, h.p2, h.p3, h.p4, scale);
  VekMathTransformation r = G::GetRotationTransformation(h.p1, h.p2, h.p3, h.p4, angle);
  VekMathTransformation p = G::GetPrecessionTransformation(h.p1, h.p2, h.p3, h.p4, precession);
  // The rightmost factor acts first: rotation and scaling leave the previous midpoint where it is,
  // then the translation carries it to the new one. Another order would move it elsewhere.
  ExpectNear(G::GetFullTransformation(h.p1, h.p2, h.p3, h.p4), t * s * r);
  // The product being the identity shows that the air grab is the inverse of the composition, with
  // precession in place of the full rotation.
  ExpectNear(G::GetAirGrabTransformation(h.p1, h.p2, h.p3, h.p4) * (t * s * p), VekMathTransformation());
}

TEST(VekIVGestureServices, LeverRotationOfFourPoses) {
  using M = VekQoMathServices;
  // The first hand's lever from the midpoint turns a quarter about Z.
  const VekMathTransformation t1 = At({1, 0, 0}), t2 = At({-1, 0, 0}), t3 = At({0, 1, 0}), t4 = At({0, -1, 0});
  VekMathLine line;
  double angle = 0;
  // The midpoint is the origin in both pairs of poses, so the lever is the first hand's position:
  // (1,0,0) becomes (0,1,0).
  G::Rotation(line, angle, t1, t2, t3, t4);
  EXPECT_NEAR(angle, VekPI / 2, 1e-12);
  EXPECT_EQ(line.GetDirection(), VekMathVector(0, 0, 1));
  ExpectNear(G::Rotation(t1, t2, t3, t4), TurnZ(VekPI / 2, VekMathPoint()));
  ExpectNear(M::Precession(t1, t2, t3, t4), TurnZ(VekPI / 2, VekMathPoint()));

  // Parallel levers, for both classes: line and angle untouched, the identity.
  const VekMathTransformation moved3 = At({3, 0, 0}), moved4 = At({1, 0, 0});
  // Arbitrary values that the calls must leave alone. With parallel levers there is no normal to
  // take an axis from, so callers of this form have to set line and angle beforehand.
  const VekMathLine untouched(VekMathPoint(7, 7, 7), VekMathVector(0, 1, 0));
  VekMathLine l1 = untouched, l2 = untouched;
  double a1 = 5, a2 = 5;
  G::Rotation(l1, a1, t1, t2, moved3, moved4);
  M::Rotation(l2, a2, t1, t2, moved3, moved4);
  EXPECT_EQ(l1, untouched);
  EXPECT_EQ(l2, untouched);
  EXPECT_EQ(a1, 5);
  EXPECT_EQ(a2, 5);
  // The form that returns a transformation has no earlier value to keep, and answers the identity.
  EXPECT_EQ(G::Rotation(t1, t2, moved3, moved4), VekMathTransformation());
  EXPECT_EQ(M::Rotation(t1, t2, moved3, moved4), VekMathTransformation());
  EXPECT_EQ(G::Precession(t1, t2, moved3, moved4), VekMathTransformation());

  VekMathVector v;
  // The midpoint moves from the origin to (0,1,1).
  G::Translation(v, t1, t2, At({1, 1, 1}), At({-1, 1, 1}));
  EXPECT_EQ(v, VekMathVector(0, 1, 1));
}

TEST(VekIVGestureServices, PrecessionOfATiltedTurnKeepsOnlyItsTurnAboutZ) {
  // The lever turns about an axis tilted from the vertical: only the yaw part is kept.
  const VekMathTransformation t1 = At({1, 0, 0}), t2 = At({-1, 0, 0});
  const VekMathTransformation t3 = At({0, 1, 1}), t4 = At({0, -1, -1});
  // The lever goes from (1,0,0) to the direction of (0,1,1), a turn about an axis along (0,-1,1)
  // that has both a tilt and a yaw.
  VekMathTransformation p = G::Precession(t1, t2, t3, t4);
  ASSERT_TRUE(p.IsIsometry());
  VekMathVector x = p * VekMathVector(1, 0, 0);
  // X must stay horizontal and, below, Z must stay exactly vertical; together they leave room for
  // a turn about Z alone.
  EXPECT_NEAR(x.GetZ(), 0.0, kTol);  // nothing tilts
  EXPECT_EQ(p * VekMathVector(0, 0, 1), VekMathVector(0, 0, 1));
}

TEST(VekIVGestureServices, ComputeIsomTransformationFailsWhereTheRepairFails) {
  // The second triple of the linear part is twice the first, so the determinant is 0 and no
  // inverse exists.
  const VekMathTransformation singular = FromCoef({1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0});
  // Used as the starting value of the output, so that a failing call which still wrote something
  // would be noticed.
  const VekMathTransformation kept(VekMathVector(7, 7, 7));
  VekMathTransformation out = kept;
  EXPECT_EQ(G::ComputeIsomTransformation(singular, kept, out), E_FAIL);  // no inverse
  EXPECT_EQ(out, kept);
  EXPECT_EQ(G::ComputeIsomTransformation(VekMathTransformation(), singular, out), E_FAIL);  // no repair
  EXPECT_EQ(out, kept);
  // A quarter turn with factor 2. The repair brings the triples of length 2 to length 1 and keeps
  // the translation (1,2,3).
  const VekMathTransformation scaled = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3});
  ASSERT_EQ(G::ComputeIsomTransformation(VekMathTransformation(), scaled, out), S_OK);
  ExpectNear(out, FromCoef({0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3}));
  // The shared operations answer as VekQoMathServices does.
  EXPECT_EQ(G::Axis(scaled), VekQoMathServices::Axis(scaled));
  // Unlike the isometry version above, this one keeps the factor 2: going from the default axis to
  // that of the scaled transformation gives it back exactly.
  EXPECT_EQ(G::ComputeTransformation(VekMathAxis(), G::Axis(scaled)), scaled);
}
