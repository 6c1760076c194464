/*
 * Exercises curves made by the factory of a container: through a set of points, or from a knot
 * vector with control points. Each test opens a container with tolerance 0.001, takes the curve
 * factory from it, creates curves and compares evaluated points with values worked out by hand.
 * Closing the container comes last, because it also releases the curves still inside. The live
 * object count is compared around these steps to show that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "VekCrvEvalCommand.h"
#include "VekError.h"
#include "VekGeoFactory.h"
#include "VekXHContext.h"

namespace {
VekMathSetOfPointsND Points(std::initializer_list<VekMathPoint> points) {
  VekMathSetOfPointsND set(3);
  for (const VekMathPoint& p : points) {
    double c[3];
    p.GetCoord(c);
    set.AddPoint(c);
  }
  return set;
}

// Maps a fraction of the curve's range to a parameter: with limits 0 to 2, fraction 0.5 evaluates
// at 1.0. A failed evaluation is reported without stopping the test, and p comes back as it
// stands.
VekMathPoint At(const VekCurve* curve, double fraction) {
  VekCrvLimits limits;
  curve->GetLimits(limits);
  VekMathPoint p;
  EXPECT_EQ(VekCrvEvalCommand(curve).EvalPoint(limits.GetLow() + fraction * (limits.GetHigh() - limits.GetLow()), p),
            S_OK);
  return p;
}

void ExpectNear(const VekMathPoint& p, const VekMathPoint& q) {
  EXPECT_NEAR(p.GetX(), q.GetX(), 1e-9);
  EXPECT_NEAR(p.GetY(), q.GetY(), 1e-9);
  EXPECT_NEAR(p.GetZ(), q.GetZ(), 1e-9);
}
}  // namespace

TEST(VekCurveFactory, CurveThroughPointsPassesThroughEachAndIsRemoved) {
  // Counted before the container exists, so the comparison at the end covers the container and
  // everything made through it.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekGeoFactory* container = VekCreateWudContainer(0.001);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetTolerance(), 0.001);
  VekCurveFactory* factory = container->GetCurveFactory();
  const VekMathPoint a(0, 0, 0), b(10, 5, 0), c(20, 0, 3);
  // Three points give the parameters 0, 1 and 2, hence the limits 0 to 2 below, with b at 1. The
  // trailing 0, 1, 2 are plain values that the factory hands back through GetLastCreationValues.
  VekCurve* curve = factory->CreateCurve(Points({a, b, c}), 0, 1, 2);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(factory->GetLastCreationValues(), (std::vector<int>{0, 1, 2}));
  VekCrvLimits limits;
  curve->GetLimits(limits);
  EXPECT_EQ(limits.GetLow(), 0.0);
  EXPECT_EQ(limits.GetHigh(), 2.0);
  ExpectNear(At(curve, 0.0), a);
  ExpectNear(At(curve, 0.5), b);
  ExpectNear(At(curve, 1.0), c);
  // Outside the limits a parameter is taken at the nearer end.
  VekMathPoint p;
  VekCrvEvalCommand(curve).EvalPoint(-4.0, p);
  ExpectNear(p, a);
  // Smooth: the tangent at the middle point is (c - a) / 2 from both sides.
  const VekMathPoint left = curve->Evaluate(1.0 - 1e-6), right = curve->Evaluate(1.0 + 1e-6);
  // Central difference over 2e-6 around parameter 1. Along X the expected slope is (20 - 0) / 2 =
  // 10.
  EXPECT_NEAR((right.GetX() - left.GetX()) / 2e-6, 10.0, 1e-4);
  EXPECT_EQ(factory->GetCurveCount(), 1);
  EXPECT_EQ(factory->Remove(curve), S_OK);
  // A second removal of the same curve must fail, since the container no longer lists it.
  EXPECT_EQ(factory->Remove(curve), E_FAIL);
  EXPECT_EQ(factory->GetCurveCount(), 0);
  VekCloseWudContainer(container);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekCurveFactory, RefusesTooFewPointsAndRaisesForCoincidentOnes) {
  VekGeoFactory* container = VekCreateWudContainer(0.001);
  VekCurveFactory* factory = container->GetCurveFactory();
  EXPECT_EQ(factory->CreateCurve(Points({VekMathPoint(1, 2, 3)}), 0, 1, 2), nullptr);
  VekMathSetOfPointsND flat(2);
  const double xy[2] = {1, 2};
  flat.AddPoint(xy);
  flat.AddPoint(xy);
  // The two points are equal as well, yet null is expected and not an error: the dimension has to
  // be refused before coincidence is looked at.
  EXPECT_EQ(factory->CreateCurve(flat, 0, 1, 2), nullptr);
  // The points lie 0.0005 apart, under the tolerance of 0.001, so only one distinct point remains
  // and creation raises.
  EXPECT_THROW(factory->CreateCurve(Points({VekMathPoint(0, 0, 0), VekMathPoint(0.0005, 0, 0)}), 0, 1, 2), VekError);
  // A point within the tolerance of the previous one is skipped.
  VekCurve* curve = factory->CreateCurve(Points({VekMathPoint(0, 0, 0), VekMathPoint(0.0005, 0, 0), VekMathPoint(4, 0, 0)}), 0, 1, 2);
  ASSERT_NE(curve, nullptr);
  // With the middle point skipped, the curve runs straight from x = 0 to x = 4, so half way is x =
  // 2.
  ExpectNear(At(curve, 0.5), VekMathPoint(2, 0, 0));
  // Curves left in the container are released when it is closed.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekCloseWudContainer(container);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before - 2);
}

TEST(VekCurveFactory, CubicFromAKnotVectorIsTheBezierOfItsControlPoints) {
  VekGeoFactory* container = VekCreateWudContainer(0.001);
  VekCurveFactory* factory = container->GetCurveFactory();
  VekMathSetOfPoints controls(4);
  const VekMathPoint p0(0, 0, 0), p1(0, 0, 10), p2(0, 0, 20), p3(30, 0, 40);
  controls.SetPoint(p0, 0);
  controls.SetPoint(p1, 1);
  controls.SetPoint(p2, 2);
  controls.SetPoint(p3, 3);
  // Degree 3 with four control points is a single span, which makes the curve a plain Bezier that
  // starts at p0 and ends at p3.
  VekCurve* curve = factory->CreateCurve(VekKnotVector(3), controls, 0, 1);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(factory->GetLastCreationValues(), (std::vector<int>{0, 1}));
  ExpectNear(At(curve, 0.0), p0);
  ExpectNear(At(curve, 1.0), p3);
  // B(1/2) = (p0 + 3 p1 + 3 p2 + p3) / 8.
  ExpectNear(At(curve, 0.5), VekMathPoint(30.0 / 8, 0, (30 + 60 + 40) / 8.0));
  // Degree 3 needs at least four control points, so three are refused with null.
  EXPECT_EQ(factory->CreateCurve(VekKnotVector(3), VekMathSetOfPoints(3), 0, 1), nullptr);
  // Five control points of degree 3 take 5 + 3 + 1 = 9 knots: each end repeated four times and one
  // inner knot at 0.5.
  EXPECT_EQ(VekKnotVector(3).GetKnots(5), (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  VekCloseWudContainer(container);
}

TEST(VekCurveFactory, TestsCanMakeTheNextCreationRaise) {
  VekGeoFactory* container = VekCreateWudContainer(0.001);
  VekCurveFactory* factory = container->GetCurveFactory();
  const VekMathSetOfPointsND points = Points({VekMathPoint(0, 0, 0), VekMathPoint(1, 0, 0)});
  VekCurveFactory::RaiseOnNextCreation(std::make_exception_ptr(VekError("injected")));
  try {
    // Declared inside the try block so that unwinding destroys it; the depth of 0 checked after
    // the catch depends on that.
    VekXHContext context;
    EXPECT_EQ(VekXHContext::Depth(), 1);
    factory->CreateCurve(points, 0, 1, 2);
    ADD_FAILURE() << "no error raised";
  } catch (const VekError& error) {
    EXPECT_EQ(error.GetMessage(), "injected");
  }
  EXPECT_EQ(VekXHContext::Depth(), 0);
  VekCurveFactory::RaiseOnNextCreation(std::make_exception_ptr(std::runtime_error("other")));
  // The pending exception also reaches the knot vector overload, and it keeps its own type instead
  // of becoming a VekError.
  EXPECT_THROW(factory->CreateCurve(VekKnotVector(1), VekMathSetOfPoints(2), 0, 1), std::runtime_error);
  // Once only.
  EXPECT_NE(factory->CreateCurve(points, 0, 1, 2), nullptr);
  VekCloseWudContainer(container);
}
