/*
 * Checks the rep that draws a ball at every sample of a gesture trail. Trail builds the input,
 * Spheres reads the child that holds one face per sample, and ExpectHolds checks the bounds.
 * Setters that rebuild replace that child, so the tests fetch it again after such a call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VekIVGestureDataSetRep.h"
#include "VekMathTransformation.h"
#include "VekSurfacicRep.h"

namespace {

// Reads the first child without checking that there is one; a child of another type gives null.
VekSurfacicRep* Spheres(const Vek3DBagRep& rep) { return dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[1]); }

// Turns the points into pure translations stamped 0, 1, 2 and so on, in the order given.
VekIVGestureDataSet Trail(std::initializer_list<VekMathPoint> points) {
  VekIVGestureDataSet set;
  set.SetMaxNbOfLastInData(-1);
  long long time = 0;
  for (const VekMathPoint& p : points) set.Add(VekMathTransformation(VekMathVector(p.GetX(), p.GetY(), p.GetZ())), time++);
  return set;
}

// The sphere holds each point's ball of that radius.
void ExpectHolds(const Vek3DBoundingSphere& s, std::initializer_list<VekMathPoint> points, float radius) {
  float x, y, z;
  s.GetCenter(x, y, z);
  for (const VekMathPoint& p : points) {
    const double d = std::sqrt((p.GetX() - x) * (p.GetX() - x) + (p.GetY() - y) * (p.GetY() - y) +
                               (p.GetZ() - z) * (p.GetZ() - z));
    // A ball lies inside the sphere when its centre distance plus its own radius is no more than
    // the sphere's radius. The small slack absorbs float rounding.
    EXPECT_LE(d + radius, s.GetRadius() + 1e-3);
  }
}

}  // namespace

// With no samples the child is still created, with no primitives in it, and Update succeeds.
TEST(VekIVGestureDataSetRep, EmptySetGivesAnEmptyChild) {
  const long before = VekBaseUnknown::LiveObjectCount();
  VekIVGestureDataSetRep* rep = new VekIVGestureDataSetRep(VekIVGestureDataSet());
  EXPECT_STREQ(rep->IsA(), "VekIVGestureDataSetRep");
  ASSERT_NE(Spheres(*rep), nullptr);
  EXPECT_EQ(Spheres(*rep)->GetPrimitiveCount(), 0);
  EXPECT_EQ(rep->Update(), S_OK);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekIVGestureDataSetRep, OneOpaqueSphereAtEverySampleBoundedFiftyWider) {
  const long before = VekBaseUnknown::LiveObjectCount();
  const VekMathPoint a(0, 0, 0), b(100, 0, 0), c(0, 40, -30);
  VekIVGestureDataSetRep* rep = new VekIVGestureDataSetRep(Trail({a, b, c}));
  VekSurfacicRep* spheres = Spheres(*rep);
  ASSERT_EQ(spheres->GetPrimitiveCount(), 3);
  // Primitives count from 1 and follow the order of the samples.
  int i = 1;
  for (const VekMathPoint& p : {a, b, c}) {
    const auto* face = dynamic_cast<const Vek3DFaceGP*>(spheres->GetPrimitive(i));
    ASSERT_EQ(face->GetVertexCount(), 196);
    // Vertex (0, 0) is the +y pole.
    EXPECT_FLOAT_EQ(face->GetVertices()[1], static_cast<float>(p.GetY() + 5.0));
    // Alpha 100 stays in the alpha byte without making the sphere transparent.
    EXPECT_EQ(spheres->GetPrimitiveAttributes(i)->GetFlagWord(), 0xFF040401u);
    EXPECT_EQ(spheres->GetPrimitiveAttributes(i)->GetColorWord(), 0xFFFFFF64u);
    ++i;
  }
  EXPECT_EQ(spheres->GetTransparentModeCallCount(), 0);
  // The default radius of 5 plus the margin of 50 gives the 55 used here.
  ExpectHolds(spheres->GetBoundingElement(), {a, b, c}, 55.0f);
  ExpectHolds(rep->GetBoundingElement(), {a, b, c}, 55.0f);

  // A refused radius must leave the rep usable, as the valid call that follows shows.
  EXPECT_EQ(rep->SetRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetRadius(2.0f, 1), S_OK);
  // The rebuild replaced the child, so the earlier pointer must not be used again.
  spheres = Spheres(*rep);
  // Primitive 2 is the ball at (100, 0, 0), so the y of its pole is just the new radius.
  EXPECT_FLOAT_EQ(dynamic_cast<const Vek3DFaceGP*>(spheres->GetPrimitive(2))->GetVertices()[1], 2.0f);
  // Two samples alone: the child is bounded by their spheres of 52 ...
  EXPECT_EQ(rep->SetData(Trail({a, b}), 1), S_OK);
  // The two centres are 100 apart, so the sphere reaches half of that plus 2 + 50 for the ball and
  // its margin, 102 in total.
  EXPECT_FLOAT_EQ(Spheres(*rep)->GetBoundingElement().GetRadius(), 50.0f + 52.0f);
  // ... while the rep's own bounds never shrink.
  ExpectHolds(rep->GetBoundingElement(), {a, b, c}, 55.0f);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// With the flag at 0 the setters store without rebuilding: the creation count and the single drawn
// sphere stay as they were until Update applies both changes together.
TEST(VekIVGestureDataSetRep, UpdateFlagZeroOnlyStores) {
  VekIVGestureDataSetRep* rep = new VekIVGestureDataSetRep(Trail({VekMathPoint(1, 2, 3)}));
  const int builds = VekSurfacicRep::CreatedCount();
  EXPECT_EQ(rep->SetData(Trail({VekMathPoint(0, 0, 0), VekMathPoint(9, 9, 9)}), 0), S_OK);
  EXPECT_EQ(rep->SetColor(10, 20, 30, 255, 0), S_OK);
  EXPECT_EQ(VekSurfacicRep::CreatedCount(), builds);
  EXPECT_EQ(Spheres(*rep)->GetPrimitiveCount(), 1);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_EQ(Spheres(*rep)->GetPrimitiveCount(), 2);
  // 10, 20, 30 and 255 are 0x0A, 0x14, 0x1E and 0xFF, packed from the highest byte down.
  EXPECT_EQ(Spheres(*rep)->GetPrimitiveAttributes(1)->GetColorWord(), 0x0A141EFFu);
  rep->Destroy();
}
