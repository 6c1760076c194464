/*
 * Checks the geometry helpers of VekQoMathServices: parts of a pose, changes of reference, boxes,
 * and where a stylus ray meets the ground. Expected values are worked out by hand or by composing
 * transformations, where the right factor acts first. Two pieces of global state matter: the
 * model-frame helpers read the current editor, and the ground helpers read the stylus of the
 * current viewer, so tests that set either clear it again before releasing their reference. Output
 * arguments start with recognisable values, which shows whether a failing call wrote to them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VekFrmEditor.h"
#include "VekFrmLayout.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekQoMathServices.h"
#include "VekVizViewer.h"
#include "VisStylusDevice.h"

namespace {
using M = VekQoMathServices;
constexpr double kTol = 1e-9;

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tol = kTol) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tol);
  EXPECT_NEAR(a.GetY(), b.GetY(), tol);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tol);
}
void ExpectNear(const VekMathVector& a, const VekMathVector& b, double tol = kTol) {
  ExpectNear(VekMathPoint() + a, VekMathPoint() + b, tol);
}
void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b, double tol = kTol) {
  double x[12], y[12];
  a.GetCoef(x);
  b.GetCoef(y);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(x[i], y[i], tol) << "coefficient " << i;
}
// The twelve coefficients are the images of the X, Y and Z axes, three numbers apiece, followed by
// the translation: {0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3} sends X to (0, 2, 0) and the origin to
// (1, 2, 3).
VekMathTransformation FromCoef(const double (&coef)[12]) {
  VekMathTransformation t;
  t.SetCoef(coef);
  return t;
}
VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
VekMathTransformation TurnZ(double angle, const VekMathPoint& through = VekMathPoint()) {
  return VekMathTransformation(angle, VekMathLine(through, VekMathVector(0, 0, 1)));
}
// The X and Y columns, (1, 0, 0) and (2, 0, 0), are parallel, so the determinant is zero and no
// inverse exists, although no column is zero.
const VekMathTransformation kSingular = FromCoef({1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0});

// A current viewer whose stylus picks along `direction`.
struct ViewerFixture : testing::Test {
  void SetUp() override { layout = VekFrmLayout::CreateCurrentWithViewer(); }
  void TearDown() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // Needs the current viewer that SetUp makes. The viewer has to hold the stylus itself, because
  // the reference from new is released here before an intersection is computed.
  void Pick(const VekMathVector& direction) {
    auto* stylus = new VisStylusDevice();
    stylus->SetPickingDirection(direction);
    VekImmersiveServices::GetCurrentVizViewer()->SetStylusDevice(stylus);
    stylus->Release();
  }
  VekFrmLayout* layout = nullptr;
};
}  // namespace

TEST(VekQoMathServices, PointsAxesAndLengths) {
  VekMathTransformation t = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3});
  EXPECT_EQ(M::Point(t), VekMathPoint(1, 2, 3));
  EXPECT_EQ(M::MiddlePoint(VekMathPoint(0, 0, 0), VekMathPoint(2, 4, -6)), VekMathPoint(1, 2, -3));
  EXPECT_EQ(M::MiddlePoint(At(0, 0, 0), At(2, 4, -6)), VekMathPoint(1, 2, -3));
  EXPECT_EQ(M::LenghtBetween(At(1, 1, 1), At(4, 5, 1)), 5.0f);
  VekMathAxis axis = M::Axis(t);
  EXPECT_EQ(axis.GetOrigin(), VekMathPoint(1, 2, 3));
  EXPECT_EQ(M::AxisU(t), VekMathVector(0, 2, 0));
  EXPECT_EQ(M::AxisV(t), VekMathVector(-2, 0, 0));
  EXPECT_EQ(M::AxisW(t), VekMathVector(0, 0, 2));
}

TEST(VekQoMathServices, TransformationsBetweenPosesAndAxes) {
  VekMathTransformation a = TurnZ(0.3) * At(1, 2, 3), b = TurnZ(-1.1, VekMathPoint(4, 0, 0));
  // The transformation that carries pose a onto pose b is b * inverse(a), so applying it after a
  // must give b again.
  ExpectNear(M::ComputeTransformation(a, b) * a, b);
  // Without an inverse of t1 the identity stands in for it.
  EXPECT_EQ(M::ComputeTransformation(kSingular, b), b);
  EXPECT_EQ(M::ComputeTranslationTransformation(At(1, 1, 1), TurnZ(1.0) * At(2, 3, 4)),
            VekMathTransformation(M::Point(TurnZ(1.0) * At(2, 3, 4)) - VekMathPoint(1, 1, 1)));

  // The axis system `from` is carried onto `to`, directions as given.
  VekMathAxis from(VekMathPoint(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(-1, 0, 0), VekMathVector(0, 0, 1));
  // These directions have length 2 and those of from have length 1, so carry must scale as well:
  // (0, 1, 0) goes to (2, 0, 0). Normalising the axes first would lose that factor.
  VekMathAxis to(VekMathPoint(0, 0, 5), VekMathVector(2, 0, 0), VekMathVector(0, 2, 0), VekMathVector(0, 0, 2));
  VekMathTransformation carry = M::ComputeTransformation(from, to);
  ExpectNear(carry * from.GetOrigin(), to.GetOrigin());
  ExpectNear(carry * from.GetFirstDirection(), to.GetFirstDirection());
  ExpectNear(carry * from.GetSecondDirection(), to.GetSecondDirection());
}

TEST(VekQoMathServices, PartsOfATransformation) {
  // Twice a quarter turn about Z, moved by (1, 2, 3).
  VekMathTransformation scaled = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3});
  VekMathTransformation turn = FromCoef({0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0});
  EXPECT_EQ(M::Translation(scaled), At(1, 2, 3));
  EXPECT_EQ(M::Rotation(scaled), turn);
  EXPECT_EQ(M::Scaling(scaled), FromCoef({2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}));
  // A zero column: no rotation part.
  EXPECT_EQ(M::Rotation(FromCoef({0, 0, 0, 0, 1, 0, 0, 0, 1, 5, 5, 5})), VekMathTransformation());

  // Isom: an isometry unchanged; a scaled rotation made the rotation (translation kept); unrepairable unchanged.
  VekMathTransformation isometry = TurnZ(0.7, VekMathPoint(1, 1, 0));
  EXPECT_EQ(M::Isom(isometry), isometry);
  ExpectNear(M::Isom(scaled), At(1, 2, 3) * turn);
  EXPECT_EQ(M::Isom(kSingular), kSingular);
}

TEST(VekQoMathServices, ChangesOfReference) {
  // TransfoToRef is r * t * inverse(r): (11, 0, 0) goes to (1, 0, 0), is turned to (0, 1, 0) and
  // comes back as (10, 1, 0). TransfoInRef2FromRef2InRef1 is inverse(r) * t * r, so the two cancel
  // out when given the same r.
  VekMathTransformation t = TurnZ(VekPI / 2), r = At(10, 0, 0);
  EXPECT_EQ(M::TransfoToRef(t, VekMathTransformation()), t);
  // t expressed about the frame r: a quarter turn about the vertical through (10, 0, 0).
  ExpectNear(M::TransfoToRef(t, r) * VekMathPoint(11, 0, 0), VekMathPoint(10, 1, 0));
  ExpectNear(M::TransfoInRef2FromRef2InRef1(M::TransfoToRef(t, r), r), t);
  // A reference without inverse: the identity stands in for its inverse.
  EXPECT_EQ(M::TransfoToRef(t, kSingular), kSingular * t);
  EXPECT_EQ(M::TransfoInRef2FromRef2InRef1(t, kSingular), t * kSingular);
}

TEST(VekQoMathServices, EditorModelFrame) {
  // Neither start value is the identity, so a failing call that reset its argument would be
  // noticed.
  VekMathTransformation t(VekMathVector(9, 9, 9));
  const VekMathTransformation untouched = t;
  Vek4x4Matrix m(VekMathVectorf(2, 0, 0), VekMathVectorf(0, 2, 0), VekMathVectorf(0, 0, 2), VekMathVectorf(1, 1, 1));
  const Vek4x4Matrix untouchedMatrix = m;
  // No editor.
  EXPECT_EQ(M::GetlocalToGlobalTransfo(t), E_FAIL);
  EXPECT_EQ(M::GetGlobalToLocalTransfo(t), E_FAIL);
  EXPECT_EQ(M::GetlocalToGlobalMatrix(m), E_FAIL);
  EXPECT_EQ(t, untouched);
  EXPECT_EQ(m, untouchedMatrix);

  auto* editor = new VekFrmEditor();
  VekMathTransformation model = FromCoef({0, 2, 0, -2, 0, 0, 0, 0, 2, 1, 2, 3});
  editor->SetModelMatrix(model);
  VekFrmEditor::SetCurrentEditor(editor);
  ASSERT_EQ(M::GetlocalToGlobalTransfo(t), S_OK);
  EXPECT_EQ(t, model);
  ASSERT_EQ(M::GetGlobalToLocalTransfo(t), S_OK);
  ExpectNear(t * model, VekMathTransformation());
  ASSERT_EQ(M::GetlocalToGlobalMatrix(m), S_OK);
  EXPECT_EQ(m, Vek4x4Matrix(VekMathVectorf(0, 2, 0), VekMathVectorf(-2, 0, 0), VekMathVectorf(0, 0, 2),
                            VekMathVectorf(1, 2, 3)));
  // A model frame without inverse: E_FAIL and the identity.
  editor->SetModelMatrix(kSingular);
  EXPECT_EQ(M::GetGlobalToLocalTransfo(t), E_FAIL);
  EXPECT_EQ(t, VekMathTransformation());
  VekFrmEditor::SetCurrentEditor(nullptr);
  editor->Release();
}

TEST(VekQoMathServices, BoxRoundTrips) {
  const double r3 = std::sqrt(3.0);
  struct Case {
    const char* what;
    VekMathPoint corner;
    VekMathVector u, v, w;
    VekMathVector halfExtents;
    VekMathPoint center;
  } cases[] = {
      {"2 x 4 x 6 box", {0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {0, 0, 6}, {1, 2, 3}, {1, 2, 3}},
      {"2 x 1 x 1 box turned by 30 degrees", {1, 1, 1}, {r3, 1, 0}, {-0.5, r3 / 2, 0}, {0, 0, 1}, {1, 0.5, 0.5},
       {1 + (r3 - 0.5) / 2, 1 + (1 + r3 / 2) / 2, 1.5}},
      // A flat box keeps its zero axis and extent, and no NaN.
      {"flat box", {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 6}, {1, 0, 3}, {1, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Half extents are half the edge lengths, and the center is the corner plus half of each edge.
    // In the turned case u = (sqrt(3), 1, 0) has length 2, giving 1, and v has length 1, giving
    // 0.5.
    VekMathOBBBase box = M::Box(c.corner, c.u, c.v, c.w);
    ExpectNear(box.GetHalfExtents(), c.halfExtents);
    ExpectNear(box.GetCenter(), c.center);
    // The axes are the edges at unit length. For the flat box the zero edge must stay zero, as
    // EXPECT_NEAR fails on NaN.
    VekMathVector nu = c.u, nv = c.v, nw = c.w;
    nu.Normalize();
    nv.Normalize();
    nw.Normalize();
    ExpectNear(box.GetAxis(0), nu);
    ExpectNear(box.GetAxis(1), nv);
    ExpectNear(box.GetAxis(2), nw);
    VekMathPoint corner;
    VekMathVector u, v, w;
    ASSERT_EQ(M::BoxData(box, corner, u, v, w), S_OK);
    ExpectNear(corner, c.corner);
    ExpectNear(u, c.u);
    ExpectNear(v, c.v);
    ExpectNear(w, c.w);
  }
  // ApplyTo carries the box with its corner; the edges are not turned.
  VekMathOBBBase moved = M::ApplyTo(M::Box(VekMathPoint(1, 0, 0), VekMathVector(2, 0, 0), VekMathVector(0, 4, 0),
                                           VekMathVector(0, 0, 6)),
                                    TurnZ(VekPI / 2));
  // The corner (1, 0, 0) turns to (0, 1, 0), and half the unturned edges, (1, 2, 3), lead to (1,
  // 3, 3). Turning the whole box would put the center at (-2, 2, 3).
  ExpectNear(moved.GetCenter(), VekMathPoint(1, 3, 3));
  ExpectNear(moved.GetAxis(0), VekMathVector(1, 0, 0));
}

TEST(VekQoMathServices, ComputeIsomTransformationKeepsTheUnrepairedProduct) {
  VekMathTransformation out = At(7, 7, 7);
  // The first transformation has no inverse. ComputeTransformation would go on with the identity,
  // but this method fails and out keeps its value.
  EXPECT_EQ(M().ComputeIsomTransformation(kSingular, At(1, 0, 0), out), E_FAIL);
  EXPECT_EQ(out, At(7, 7, 7));
  VekMathTransformation scaled = FromCoef({2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 0, 0});
  // The product is scaled * inverse(At(0, 1, 0)): the origin goes to (0, -1, 0), doubles to (0,
  // -2, 0) and moves by (1, 0, 0). The opposite order would give (1, -1, 0).
  ASSERT_EQ(M().ComputeIsomTransformation(At(0, 1, 0), scaled, out), S_OK);
  ExpectNear(out, At(1, -2, 0));  // the scale repaired away, the translation of the product kept
  // A product that cannot be repaired still answers S_OK, with the product itself.
  ASSERT_EQ(M().ComputeIsomTransformation(VekMathTransformation(), kSingular, out), S_OK);
  EXPECT_EQ(out, kSingular);
}

TEST_F(ViewerFixture, IntersectionWithGround) {
  const VekMathPlane ground;
  // The stylus picks along -Z of the tracker; the pose turns it.
  const VekMathTransformation down = At(1, 2, 3);
  // A half turn about X sends -Z to +Z, and the quarter turn below sends it to +Y, along the
  // ground. The turn is the right factor, so the stylus still sits at (1, 2, 3).
  const VekMathTransformation up = At(1, 2, 3) * VekMathTransformation(VekPI, VekMathLine(VekMathPoint(),
                                                                                         VekMathVector(1, 0, 0)));
  const VekMathTransformation level = At(1, 2, 3) * VekMathTransformation(VekPI / 2, VekMathLine(VekMathPoint(),
                                                                                              VekMathVector(1, 0, 0)));
  struct Case {
    const char* what;
    VekMathTransformation pose;
    HRESULT result;
  } cases[] = {{"towards the ground", down, S_OK}, {"away from it", up, E_FAIL}, {"parallel to it", level, E_FAIL}};
  Pick(VekMathVector(0, 0, -1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VekMathPoint p(8, 8, 8);
    EXPECT_EQ(M::IntersectionWithGround(c.pose, ground, p), c.result);
    EXPECT_EQ(p, c.result == S_OK ? VekMathPoint(1, 2, 0) : VekMathPoint(8, 8, 8));
  }

  VekMathPoint p(8, 8, 8);
  double distance = -1;
  // The head at (4, 6, 1.8) is dropped to (4, 6, 0), which lies (3, 4) away from the hit at (1, 2,
  // 0). With the height kept, the distance would be about 5.31.
  ASSERT_EQ(M::DistanceFromHeadToIntersectionWithGround(down, At(4, 6, 1.8), ground, p, distance), S_OK);
  EXPECT_EQ(p, VekMathPoint(1, 2, 0));
  EXPECT_NEAR(distance, 5.0, kTol);  // measured from the head's foot on the ground
  p = VekMathPoint(8, 8, 8);
  EXPECT_EQ(M::DistanceFromHeadToIntersectionWithGround(up, At(4, 6, 1.8), ground, p, distance), E_FAIL);
  EXPECT_EQ(p, VekMathPoint(8, 8, 8));
  // This 5 is left from the successful call above; the failing call did not write to it.
  EXPECT_EQ(distance, 5.0);
}

TEST(VekQoMathServices, NoCurrentViewerNoIntersection) {
  VekMathPoint p(8, 8, 8);
  double distance = -1;
  EXPECT_EQ(M::IntersectionWithGround(At(0, 0, 3), VekMathPlane(), p), E_FAIL);
  EXPECT_EQ(M::DistanceFromHeadToIntersectionWithGround(At(0, 0, 3), At(0, 0, 2), VekMathPlane(), p, distance),
            E_FAIL);
  EXPECT_EQ(p, VekMathPoint(8, 8, 8));
  EXPECT_EQ(distance, -1);
}
