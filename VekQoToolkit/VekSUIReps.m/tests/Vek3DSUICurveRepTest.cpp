/*
 * Checks the ribbon that a curve rep builds from a beam or a point list. The tests read the
 * sampled vertices from the rep and the triangulated face from its only child, and compare the
 * two. Straight beams give 2 samples and curved ones 51, with two face vertices per sample.
 * Counters of live objects and of created reps show that nothing leaks and that a failed curve
 * builds nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Vek3DSUICurveRep.h"
#include "VekCurveFactory.h"
#include "VekError.h"
#include "VekQoTestViewer.h"
#include "VekRepTreeDump.h"
#include "VekSurfacicRep.h"

namespace {

// Lists in this toolkit count from 1, so [1] is the first child. A rep with no child, or with
// several, gives null.
VekSurfacicRep* Ribbon(const Vek3DBagRep& rep) {
  return rep.GetChildren()->Size() == 1 ? dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[1]) : nullptr;
}
// Gives null when there is no ribbon, so callers assert on the result before reading it.
const Vek3DFaceGP* Face(const Vek3DBagRep& rep) {
  VekSurfacicRep* ribbon = Ribbon(rep);
  return ribbon ? dynamic_cast<const Vek3DFaceGP*>(ribbon->GetPrimitive(1)) : nullptr;
}

#define EXPECT_POINT(p, x, y, z)       \
  do {                                 \
    EXPECT_NEAR((p).GetX(), x, 1e-9);  \
    EXPECT_NEAR((p).GetY(), y, 1e-9);  \
    EXPECT_NEAR((p).GetZ(), z, 1e-9);  \
  } while (0)

using CurveRep = VekQoViewerTest;

}  // namespace

// The viewer looks down -Z, so beams run in the XY plane.
TEST_F(CurveRep, BeamsAreStraightOnlyAlongTheirOwnEqualDirections) {
  // The cases sit on both sides of the straightness test. An end 0.0005 off the start direction
  // still counts as straight while 0.01 does not, and equal directions are needed even when the
  // end lies on the line.
  struct Case {
    const char* what;
    VekMathPoint end;
    VekMathVector endDirection;
    int samples;
  };
  const Case cases[] = {
      {"on the line", VekMathPoint(100, 0, 0), VekMathVector(1, 0, 0), 2},
      {"0.0005 off the line", VekMathPoint(100, 0.0005, 0), VekMathVector(1, 0, 0), 2},
      {"0.01 off the line", VekMathPoint(100, 0.01, 0), VekMathVector(1, 0, 0), 51},
      {"on the line, other end direction", VekMathPoint(100, 0, 0), VekMathVector(0, 1, 0), 51},
  };
  // Taken before the first rep exists and compared after the last Destroy, so one leaked object in
  // any case fails the test.
  const long before = VekBaseUnknown::LiveObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vek3DSUICurveRep* rep = new Vek3DSUICurveRep();
    const VekMathPoint start(0, 0, 0);
    rep->SetBeamPoints(start, VekMathVector(1, 0, 0), c.end, c.endDirection);
    const VekListValVekMathPoint& samples = rep->GetListVertices();
    // An assertion rather than an expectation, because samples[c.samples] below would otherwise be
    // read from a list of another length.
    ASSERT_EQ(samples.Size(), c.samples);
    EXPECT_POINT(samples[1], 0, 0, 0);
    EXPECT_POINT(samples[c.samples], c.end.GetX(), c.end.GetY(), c.end.GetZ());
    const Vek3DFaceGP* face = Face(*rep);
    ASSERT_NE(face, nullptr);
    // Each sample contributes one vertex on either edge of the ribbon, and each gap between
    // samples two triangles: 2 samples give 4 vertices and 2 triangles, 51 give 102 and 100.
    EXPECT_EQ(face->GetVertexCount(), 2 * c.samples);
    EXPECT_EQ(face->GetTriangleCount(), 2 * (c.samples - 1));
    // White, alpha 50, depth mode 1, never the transparency bit.
    EXPECT_EQ(Ribbon(*rep)->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040411u);
    EXPECT_EQ(Ribbon(*rep)->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFF32u);
    EXPECT_EQ(Ribbon(*rep)->GetTransparentModeCallCount(), 0);
    rep->Destroy();
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// The start direction has length 2 and is at right angles to the end direction, so the beam has to
// bend.
TEST_F(CurveRep, CurvedBeamLeavesAlongItsDirectionAndIsBoundedByItsSamples) {
  Vek3DSUICurveRep* rep = new Vek3DSUICurveRep();
  rep->SetBeamPoints(VekMathPoint(0, 0, 0), VekMathVector(0, 2, 0), VekMathPoint(100, 100, 0), VekMathVector(1, 0, 0));
  const VekListValVekMathPoint& samples = rep->GetListVertices();
  ASSERT_EQ(samples.Size(), 51);
  // The first step goes along the start direction: the control points
  // S + 0.1 V and S + 0.2 V lie on it.
  EXPECT_NEAR(samples[2].GetX(), 0.0, 0.2);
  EXPECT_GT(samples[2].GetY(), 0.0);
  // The ribbon's sphere holds the samples' box; the rep's own stays empty.
  const Vek3DBoundingSphere& bounds = Ribbon(*rep)->GetBoundingElement();
  float x, y, z;
  bounds.GetCenter(x, y, z);
  EXPECT_FLOAT_EQ(x, 50.0f);
  EXPECT_FLOAT_EQ(y, 50.0f);
  // The samples span 0 to 100 in X and Y, so the box has its centre at (50, 50) and a half
  // diagonal of 50 * sqrt(2), about 70.7.
  EXPECT_FLOAT_EQ(bounds.GetRadius(), 50.0f * std::sqrt(2.0f));
  EXPECT_TRUE(rep->GetBoundingElement().IsEmpty());
  rep->Destroy();
}

TEST_F(CurveRep, PointListsNeedTwoPointsAndKeepTheGivenOnes) {
  const long before = VekBaseUnknown::LiveObjectCount();
  VekListValVekMathPoint one;
  one.Append(VekMathPoint(1, 2, 3));
  Vek3DSUICurveRep* single = new Vek3DSUICurveRep(one);
  // One point makes no curve: the constructor stores no vertices and adds no child, yet the rep
  // can still be destroyed normally.
  EXPECT_EQ(single->GetListVertices().Size(), 0);
  EXPECT_EQ(single->GetChildren()->Size(), 0);
  single->Destroy();

  VekListValVekMathPoint three;
  three.Append(VekMathPoint(0, 0, 0));
  three.Append(VekMathPoint(50, 30, 0));
  three.Append(VekMathPoint(100, 0, 0));
  Vek3DSUICurveRep* rep = new Vek3DSUICurveRep(three);
  // The vertex list keeps the three given points, while the face is built from 51 samples of the
  // curve through them, hence 102 vertices.
  EXPECT_EQ(rep->GetListVertices().Size(), 3);
  ASSERT_NE(Face(*rep), nullptr);
  EXPECT_EQ(Face(*rep)->GetVertexCount(), 102);
  // The curve passes through the middle point at the middle sample.
  const std::vector<float>& v = Face(*rep)->GetVertices();
  // The middle one of 51 samples has index 25, so its two edge vertices are 50 and 51. Averaging
  // them cancels the ribbon's width and leaves the point on the curve.
  EXPECT_NEAR((v[3 * 50] + v[3 * 51]) / 2, 50.0f, 1e-3);
  EXPECT_NEAR((v[3 * 50 + 1] + v[3 * 51 + 1]) / 2, 30.0f, 1e-3);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// The default constructor builds nothing; the class data must still name the base and the
// framework.
TEST_F(CurveRep, DefaultRepHasNoChildUntilItsFirstBeam) {
  Vek3DSUICurveRep* rep = new Vek3DSUICurveRep();
  EXPECT_STREQ(rep->IsA(), "Vek3DSUICurveRep");
  EXPECT_STREQ(rep->GetMetaObject()->GetBase()->GetName(), "Vek3DFinalBagRep");
  EXPECT_STREQ(rep->GetMetaObject()->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(rep->GetChildren()->Size(), 0);
  EXPECT_EQ(rep->GetListVertices().Size(), 0);
  rep->Destroy();
}

TEST_F(CurveRep, FailedCurvesLeaveThePreviousRibbon) {
  Vek3DSUICurveRep* rep = new Vek3DSUICurveRep();
  rep->SetBeamPoints(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathPoint(100, 0, 0), VekMathVector(1, 0, 0));
  // The dump and the creation count are taken after a successful beam, as the state that both
  // failures below must leave alone.
  const std::string drawn = VekDumpRepTree(rep);
  const int builds = VekSurfacicRep::CreatedCount();
  // A modeller error is swallowed; the ribbon and the vertex list stay.
  VekCurveFactory::RaiseOnNextCreation(std::make_exception_ptr(VekError("no curve")));
  rep->SetBeamPoints(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathPoint(100, 50, 0), VekMathVector(1, 0, 0));
  // An unchanged count shows that the curve is computed before a new ribbon is created, so an
  // error cannot cost the old one.
  EXPECT_EQ(VekSurfacicRep::CreatedCount(), builds);
  EXPECT_EQ(VekDumpRepTree(rep), drawn);
  EXPECT_EQ(rep->GetListVertices().Size(), 2);
  // So is one from points that all coincide.
  VekListValVekMathPoint same;
  same.Append(VekMathPoint(5, 5, 5));
  same.Append(VekMathPoint(5, 5, 5.0001));
  // The two points are 0.0001 apart, which counts as coinciding, so the constructor returns
  // normally but leaves the rep without a child.
  Vek3DSUICurveRep* list = new Vek3DSUICurveRep(same);
  EXPECT_EQ(list->GetChildren()->Size(), 0);
  list->Destroy();
  // Any other error is not the modeller's and reaches the caller.
  VekCurveFactory::RaiseOnNextCreation(std::make_exception_ptr(std::runtime_error("other")));
  EXPECT_THROW(rep->SetBeamPoints(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathPoint(100, 50, 0),
                                  VekMathVector(1, 0, 0)),
               std::runtime_error);
  EXPECT_EQ(VekDumpRepTree(rep), drawn);
  rep->Destroy();
}
