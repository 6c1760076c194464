/*
 * Checks the solid and flat reps by what they leave in their child reps: primitives, attribute
 * words, bounding spheres and transparent mode. The helpers at the top fetch a child by position
 * and class and read its values, and a global creation count tells how many rebuilds a call
 * caused. Each test builds a rep, inspects the defaults, then runs setters with and without the
 * update flag. Since a rebuild replaces the children, they are fetched again after each one. The
 * reps share the setter pattern but differ in depth mode, transparency, bounds and return values,
 * and those differences are what the tests pin down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "VekQoTestWatch.h"
#include "VekSUI2DRingRep.h"
#include "VekSUIBoxRep.h"
#include "VekSUICylinderRep.h"
#include "VekSUIDiskRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUIPlaneRep.h"
#include "VekSUISphereRep.h"
#include "VekSurfacicRep.h"

namespace {

// The rep's child at `position` (from 1), as the leaf class it should be.
template <class Leaf>
Leaf* ChildOf(const Vek3DBagRep& rep, int position = 1) {
  // Null when the child is of another class, so a test can check the class and fetch the child in
  // one step. The position must lie between 1 and the number of children.
  return dynamic_cast<Leaf*>((*rep.GetChildren())[position]);
}

// Requires the first child to be a surfacic rep, so the cylinder and the elastic tests go through
// ChildOf instead. The reference belongs to the current child and must be read anew after a
// rebuild.
const VekGraphicAttributeSet& Attributes(const Vek3DBagRep& rep, int primitive = 1) {
  return *ChildOf<VekSurfacicRep>(rep)->GetPrimitiveAttributes(primitive);
}
// The low byte carries the depth mode and the transparency bit: 0xB1 is 0x80 for transparency,
// 0x30 for depth mode 3, and 0x01.
std::uint32_t LowFlags(const VekGraphicAttributeSet& set) { return set.GetFlagWord() & 0xFFu; }

struct Sphere {
  float x, y, z, r;
};
Sphere SphereOf(const Vek3DRep& rep) {
  Sphere s;
  rep.GetBoundingElement().GetCenter(s.x, s.y, s.z);
  s.r = rep.GetBoundingElement().GetRadius();
  return s;
}
// A macro, so that a failure is reported at the line of the calling test. The do-while makes it a
// single statement, and the sphere is read just once.
#define EXPECT_SPHERE(rep, cx, cy, cz, radius) \
  do {                                         \
    const Sphere s_ = SphereOf(rep);           \
    EXPECT_FLOAT_EQ(s_.x, cx);                 \
    EXPECT_FLOAT_EQ(s_.y, cy);                 \
    EXPECT_FLOAT_EQ(s_.z, cz);                 \
    EXPECT_FLOAT_EQ(s_.r, radius);             \
  } while (0)

// A running total for the whole process, so only differences mean anything. An elastic rep showing
// both parts adds 2 per rebuild, one from each class.
int Rebuilds() { return VekSurfacicRep::CreatedCount() + Vek3DCustomRep::CreatedCount(); }

// Vertices count from 0 here, unlike children and primitives, which count from 1.
VekMathPoint VertexOf(const Vek3DFaceGP& f, int k) {
  const auto& v = f.GetVertices();
  return VekMathPoint(v[3 * k], v[3 * k + 1], v[3 * k + 2]);
}

}  // namespace

TEST(VekSUISolidAndFlatReps, MetaclassesAreToolkitLeafBags) {
  const long before = VekBaseUnknown::LiveObjectCount();
  // Held through their common base so that one loop can check and destroy them. The order must
  // match the names below.
  Vek3DFinalBagRep* reps[] = {
      new VekSUIBoxRep(),
      new VekSUISphereRep(),
      new VekSUICylinderRep(),
      new VekSUIElasticRep(VekMathPoint(), VekMathPoint(1, 0, 0)),
      new VekSUIDiskRep(VekMathPoint(), VekMathVector(0, 0, 1), 1.0),
      new VekSUI2DRingRep(VekMathPoint(), VekMathVector(0, 0, 1), 1.0, 2.0),
      new VekSUIPlaneRep(VekMathAxis(), 1.0f, 1.0f),
  };
  const char* names[] = {"VekSUIBoxRep",  "VekSUISphereRep", "VekSUICylinderRep", "VekSUIElasticRep",
                         "VekSUIDiskRep", "VekSUI2DRingRep", "VekSUIPlaneRep"};
  for (int i = 0; i < 7; ++i) {
    const VekMetaClass* meta = reps[i]->GetMetaObject();
    EXPECT_STREQ(reps[i]->IsA(), names[i]);
    EXPECT_STREQ(meta->GetBase()->GetName(), "Vek3DFinalBagRep");
    EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit");
    // The kind check looks beyond the direct base, which is Vek3DFinalBagRep.
    EXPECT_TRUE(reps[i]->IsAKindOf("Vek3DBagRep"));
    reps[i]->Destroy();
  }
  // Each rep takes its children with it.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSUISolidAndFlatReps, BoxRepFacesColoursAndBounds) {
  // A unit cube given by one corner and three edge vectors.
  VekSUIBoxRep* rep = new VekSUIBoxRep(
      VekQoBox(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)));
  VekSurfacicRep* child = ChildOf<VekSurfacicRep>(*rep);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetPrimitiveCount(), 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Attributes(*rep, i).GetFlagWord(), 0xFF0404B1u);
    EXPECT_EQ(Attributes(*rep, i).GetColorWord(), 0xFFFFFF64u);
  }
  // Half the diagonal holds the whole cube (half the longest edge, 0.5, cut its corners).
  EXPECT_SPHERE(*rep, 0.5f, 0.5f, 0.5f, static_cast<float>(std::sqrt(3.0) / 2));
  EXPECT_SPHERE(*child, 0.5f, 0.5f, 0.5f, static_cast<float>(std::sqrt(3.0) / 2));
  EXPECT_EQ(rep->GetTransparentMode(), 1);
  EXPECT_EQ(child->GetTransparentMode(), 1);

  const int built = Rebuilds();
  // The rep outlives its children, so its call count keeps growing and needs a baseline; a fresh
  // child starts again from zero.
  const int repCalls = rep->GetTransparentModeCallCount();
  EXPECT_EQ(rep->SetColor(255, 0, 0, 255, 1), S_OK);
  child = ChildOf<VekSurfacicRep>(*rep);
  // Alpha 255 is opaque, so the low byte loses 0x80: 0xB1 becomes 0x31.
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF040431u);
  EXPECT_EQ(Attributes(*rep).GetColorWord(), 0xFF0000FFu);
  EXPECT_EQ(child->GetTransparentModeCallCount(), 0);
  EXPECT_EQ(rep->GetTransparentModeCallCount(), repCalls);

  // A stretched box, stored without a rebuild until Update.
  const VekQoBox slab(VekMathPoint(1, 2, 3), VekMathVector(4, 0, 0), VekMathVector(0, 2, 0), VekMathVector(0, 0, 4));
  EXPECT_EQ(rep->SetData(slab, 0), S_OK);
  // The one rebuild counted is from SetColor; SetData with flag 0 added none.
  EXPECT_EQ(Rebuilds(), built + 1);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_EQ(Rebuilds(), built + 2);
  // The diagonal (4, 2, 4) has length 6, so the radius is 3. The centre is the corner (1, 2, 3)
  // plus half the diagonal, (2, 1, 2).
  EXPECT_SPHERE(*rep, 3.0f, 3.0f, 5.0f, 3.0f);
  rep->Destroy();
}

TEST(VekSUISolidAndFlatReps, SphereRep) {
  VekSUISphereRep* rep = new VekSUISphereRep();
  VekSurfacicRep* child = ChildOf<VekSurfacicRep>(*rep);
  ASSERT_NE(child, nullptr);
  auto* face = dynamic_cast<Vek3DFaceGP*>(child->GetPrimitive(1));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetVertexCount(), 196);
  // The first vertex is the pole on +Y, which shows the default radius of 5.
  EXPECT_EQ(VertexOf(*face, 0), VekMathPoint(0, 5, 0));
  // The bounds reach 50 beyond the radius: 5 gives 55 here, and 2 gives 52 further down.
  EXPECT_SPHERE(*rep, 0.0f, 0.0f, 0.0f, 55.0f);
  EXPECT_SPHERE(*child, 0.0f, 0.0f, 0.0f, 55.0f);
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF0404B1u);
  EXPECT_EQ(rep->GetTransparentMode(), 1);
  EXPECT_EQ(child->GetTransparentMode(), 1);

  const int built = Rebuilds();
  EXPECT_EQ(rep->SetData(VekMathPoint(9, 9, 9), -1.0f, 1), E_FAIL);  // neither value taken
  EXPECT_EQ(rep->SetRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetZBufferBehavior(1, 1), E_FAIL);  // unchanged
  EXPECT_EQ(Rebuilds(), built);
  // Rebuilds on purpose: a centre of (9, 9, 9) stored by the refused call would show up in the
  // bounds now.
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_SPHERE(*rep, 0.0f, 0.0f, 0.0f, 55.0f);

  EXPECT_EQ(rep->SetZBufferBehavior(0, 1), S_OK);
  EXPECT_EQ(LowFlags(Attributes(*rep)), 0x81u);  // depth off, still translucent
  EXPECT_EQ(rep->SetColor(1, 2, 3, -1, 1), S_OK);
  EXPECT_EQ(Attributes(*rep).GetColorWord(), 0x010203B3u);  // alpha byte 255 becomes 179
  EXPECT_EQ(rep->SetData(VekMathPoint(1, 2, 3), 2.0f, 1), S_OK);
  EXPECT_SPHERE(*rep, 1.0f, 2.0f, 3.0f, 52.0f);
  rep->Destroy();
}

TEST(VekSUISolidAndFlatReps, CylinderRep) {
  VekSUICylinderRep* rep = new VekSUICylinderRep(VekMathPoint(1, 0, 0), VekMathPoint(1, 3, 4), 2.0f);
  Vek3DCustomRep* child = ChildOf<Vek3DCustomRep>(*rep);
  ASSERT_NE(child, nullptr);
  auto* cylinder = dynamic_cast<Vek3DCylinderGP*>(child->GetPrimitive(1));
  ASSERT_NE(cylinder, nullptr);
  EXPECT_EQ(cylinder->GetBase()[0], 1.0f);
  EXPECT_EQ(cylinder->GetAxis()[1], 3.0f);
  EXPECT_EQ(cylinder->GetAxis()[2], 4.0f);
  EXPECT_EQ(cylinder->GetRadius(), 2.0f);
  EXPECT_EQ(cylinder->GetSecondValue(), 0.0f);
  EXPECT_EQ(child->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF0404B1u);
  // Centred on the first point, the distance between the points in radius.
  EXPECT_SPHERE(*rep, 1.0f, 0.0f, 0.0f, 5.0f);
  EXPECT_SPHERE(*child, 1.0f, 0.0f, 0.0f, 5.0f);

  // SetData rebuilds after each value it stores, whatever the flag says.
  struct Case {
    float radius;
    unsigned char update;
    int rebuilds;
  };
  // Each of the two points costs one rebuild, a positive radius one more, and a set flag a final
  // one. So 1.0 with flag 0 gives 3, 1.5 with flag 1 gives 4, and a refused radius gives one fewer
  // than a positive one.
  const Case cases[] = {{1.0f, 0, 3}, {1.5f, 1, 4}, {0.0f, 0, 2}, {-1.0f, 1, 3}};
  for (const Case& c : cases) {
    const int built = Rebuilds();
    // S_OK is expected for the refused radii too, while SetRadius answers E_FAIL for the same
    // value.
    EXPECT_EQ(rep->SetData(VekMathPoint(), VekMathPoint(0, 0, 2), c.radius, c.update), S_OK);
    EXPECT_EQ(Rebuilds() - built, c.rebuilds) << c.radius << " " << int(c.update);
  }
  // The radius of 0 or less was skipped silently: 1.5 stays.
  cylinder = dynamic_cast<Vek3DCylinderGP*>(ChildOf<Vek3DCustomRep>(*rep)->GetPrimitive(1));
  EXPECT_EQ(cylinder->GetRadius(), 1.5f);
  EXPECT_EQ(rep->SetRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetZBufferBehavior(0, 1), S_OK);
  EXPECT_EQ(LowFlags(*ChildOf<Vek3DCustomRep>(*rep)->GetPrimitiveAttributes(1)), 0x81u);
  rep->Destroy();
}

TEST(VekSUISolidAndFlatReps, ElasticRepParts) {
  VekSUIElasticRep* rep = new VekSUIElasticRep(VekMathPoint(0, 0, 0), VekMathPoint(10, 0, 0));
  // The cylinder comes first and the spheres second; later checks rely on this order.
  ASSERT_EQ(rep->GetChildren()->Size(), 2);
  Vek3DCustomRep* cylinderChild = ChildOf<Vek3DCustomRep>(*rep, 1);
  VekSurfacicRep* spheresChild = ChildOf<VekSurfacicRep>(*rep, 2);
  ASSERT_TRUE(cylinderChild && spheresChild);
  EXPECT_EQ(dynamic_cast<Vek3DCylinderGP*>(cylinderChild->GetPrimitive(1))->GetRadius(), 5.0f);
  EXPECT_SPHERE(*cylinderChild, 5.0f, 0.0f, 0.0f, 5.0f);  // the midpoint, half the distance
  ASSERT_EQ(spheresChild->GetPrimitiveCount(), 2);
  // Depth off and no transparency bit, though alpha is 100.
  EXPECT_EQ(cylinderChild->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040401u);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(spheresChild->GetPrimitiveAttributes(i)->GetFlagWord(), 0xFF040401u);
    EXPECT_EQ(spheresChild->GetPrimitiveAttributes(i)->GetColorWord(), 0xFFFFFF64u);
  }
  EXPECT_EQ(rep->GetTransparentModeCallCount(), 0);
  // The end spheres merged: from -5 to 15 along X.
  EXPECT_SPHERE(*rep, 5.0f, 0.0f, 0.0f, 10.0f);
  EXPECT_SPHERE(*spheresChild, 5.0f, 0.0f, 0.0f, 10.0f);

  // The widgets' way: every setter with update 0, then one Update.
  const int built = Rebuilds();
  EXPECT_EQ(rep->SetPoint2(VekMathPoint(0, 20, 0), 0), S_OK);
  EXPECT_EQ(rep->SetSphereColor1(66, 162, 218, 50, 0), S_OK);
  EXPECT_EQ(rep->SetSphereRadius1(2.0f, 0), S_OK);
  EXPECT_EQ(rep->SetSphereRadius2(2.0f, 0), S_OK);
  EXPECT_EQ(rep->SetCylinderColor(255, 255, 255, 10, 0), S_OK);
  EXPECT_EQ(rep->SetCylinderRadius(1.0f, 0), S_OK);
  EXPECT_EQ(rep->SetCylinderRadius(0.0f, 1), E_FAIL);
  // Depth is off from the start in this rep, so asking for 0 changes nothing and is refused.
  EXPECT_EQ(rep->SetZBufferBehavior(0, 1), E_FAIL);
  EXPECT_EQ(Rebuilds(), built);
  EXPECT_EQ(rep->Update(), S_OK);
  // One cylinder child and one spheres child, for all the stored setters together.
  EXPECT_EQ(Rebuilds(), built + 2);
  cylinderChild = ChildOf<Vek3DCustomRep>(*rep, 1);
  spheresChild = ChildOf<VekSurfacicRep>(*rep, 2);
  EXPECT_EQ(dynamic_cast<Vek3DCylinderGP*>(cylinderChild->GetPrimitive(1))->GetRadius(), 1.0f);
  EXPECT_EQ(cylinderChild->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFF0Au);
  // The bytes are red, green, blue and alpha from the top: 66, 162, 218, 50 is 42 A2 DA 32 in
  // hexadecimal.
  EXPECT_EQ(spheresChild->GetPrimitiveAttributes(1)->GetColorWord(), 0x42A2DA32u);
  EXPECT_EQ(spheresChild->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040401u);
  // Spheres of radius 2 at y = 0 and y = 20 reach from -2 to 22, so the centre is 10 and the
  // radius 12.
  EXPECT_SPHERE(*rep, 0.0f, 10.0f, 0.0f, 12.0f);

  // Hidden spheres: the cylinder stays, the spheres child is rebuilt empty with the same bounds.
  EXPECT_EQ(rep->SetSphereVisibility(0, 1), S_OK);
  ASSERT_EQ(rep->GetChildren()->Size(), 2);
  EXPECT_EQ(ChildOf<VekSurfacicRep>(*rep, 2)->GetPrimitiveCount(), 0);
  EXPECT_SPHERE(*ChildOf<VekSurfacicRep>(*rep, 2), 0.0f, 10.0f, 0.0f, 12.0f);
  EXPECT_EQ(rep->SetSphereVisibility(0, 1), S_FALSE);
  // Hidden cylinder: no cylinder child at all.
  EXPECT_EQ(rep->SetCylinderVisibility(0, 1), S_OK);
  // With the cylinder child gone, the spheres child moves up to position 1.
  ASSERT_EQ(rep->GetChildren()->Size(), 1);
  EXPECT_NE(ChildOf<VekSurfacicRep>(*rep, 1), nullptr);
  EXPECT_EQ(rep->SetZBufferBehavior(1, 0), S_OK);
  EXPECT_EQ(rep->SetSphereVisibility(1, 1), S_OK);
  // Depth is now on, adding 0x30, but 0x80 stays clear although the sphere's alpha is 50.
  EXPECT_EQ(LowFlags(*ChildOf<VekSurfacicRep>(*rep, 1)->GetPrimitiveAttributes(1)), 0x31u);
  rep->Destroy();
}

// The band answers S_OK once its spheres child is attached, even when the cylinder part failed.
TEST(VekSUISolidAndFlatReps, ElasticRepWithoutItsCylinderChildStillSucceeds) {
  const long before = VekBaseUnknown::LiveObjectCount();
  VekSUIElasticRep* rep = new VekSUIElasticRep(VekMathPoint(0, 0, 0), VekMathPoint(10, 0, 0));
  // The cylinder part is built first, so the single failure hits it and the spheres are made
  // normally.
  VekBaseUnknown::FailNextAllocations(1);  // the cylinder's child
  EXPECT_EQ(rep->Update(), S_OK);
  ASSERT_EQ(rep->GetChildren()->Size(), 1);
  EXPECT_NE(ChildOf<VekSurfacicRep>(*rep, 1), nullptr);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSUISolidAndFlatReps, DiskRep) {
  VekSUIDiskRep* rep = new VekSUIDiskRep(VekMathPoint(1, 1, 1), VekMathVector(0, 0, 1), 3.0);
  VekSurfacicRep* child = ChildOf<VekSurfacicRep>(*rep);
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->GetPrimitiveCount(), 1);
  // The depth test starts on; translucent by the rule, without a transparent mode call.
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF0404B1u);
  EXPECT_EQ(child->GetTransparentModeCallCount(), 0);
  EXPECT_EQ(rep->GetTransparentModeCallCount(), 0);
  // The default sphere in state 2, on the rep and on its child.
  EXPECT_EQ(rep->GetBoundingElement().GetState(), 2);
  EXPECT_EQ(child->GetBoundingElement().GetState(), 2);
  EXPECT_EQ(child->GetBoundingElement().GetRadius(), 0.0f);

  const int built = Rebuilds();
  EXPECT_EQ(rep->SetRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetVisibility(1, 1), S_FALSE);
  EXPECT_EQ(Rebuilds(), built);
  EXPECT_EQ(rep->SetRadius(2.0f, 1), S_OK);
  auto* disk = dynamic_cast<Vek3DFaceGP*>(ChildOf<VekSurfacicRep>(*rep)->GetPrimitive(1));
  // Vertex 1 lies on the rim: centre x = 1 plus the new radius 2 gives 3.
  EXPECT_EQ(VertexOf(*disk, 1), VekMathPoint(3, 1, 1));

  // Hidden: an empty child is still made and attached; shown again, the disk is back.
  EXPECT_EQ(rep->SetVisibility(0, 1), S_OK);
  ASSERT_EQ(rep->GetChildren()->Size(), 1);
  EXPECT_EQ(ChildOf<VekSurfacicRep>(*rep)->GetPrimitiveCount(), 0);
  EXPECT_EQ(rep->SetVisibility(1, 1), S_OK);
  EXPECT_EQ(ChildOf<VekSurfacicRep>(*rep)->GetPrimitiveCount(), 1);
  // Stored without a rebuild and drawn by the colour change that follows, so the flag word shows
  // both at once.
  EXPECT_EQ(rep->SetZBufferBehavior(0, 0), S_OK);
  EXPECT_EQ(rep->SetColor(0, 0, 0, 255, 1), S_OK);
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF040401u);
  rep->Destroy();
}

TEST(VekSUISolidAndFlatReps, RingRep) {
  VekSUI2DRingRep* rep = new VekSUI2DRingRep(VekMathPoint(0, 0, 5), VekMathVector(0, 0, 1), 40.0, 50.0);
  VekSurfacicRep* child = ChildOf<VekSurfacicRep>(*rep);
  ASSERT_NE(child, nullptr);
  // Depth mode 2, not 3; alpha 100 sets the transparency bit, no transparent mode call.
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF0404A1u);
  EXPECT_EQ(Attributes(*rep).GetColorWord() & 0xFFu, 100u);
  EXPECT_EQ(child->GetTransparentModeCallCount(), 0);
  EXPECT_SPHERE(*rep, 0.0f, 0.0f, 5.0f, 50.0f);  // the outer radius only
  EXPECT_SPHERE(*child, 0.0f, 0.0f, 5.0f, 50.0f);

  EXPECT_EQ(rep->SetColor(255, 255, 255, 255, 1), S_OK);
  // An opaque colour clears 0x80 and leaves the depth mode; switching depth off next removes 0x20
  // as well.
  EXPECT_EQ(LowFlags(Attributes(*rep)), 0x21u);
  EXPECT_EQ(rep->SetZBufferBehavior(0, 1), S_OK);
  EXPECT_EQ(LowFlags(Attributes(*rep)), 0x01u);

  const int built = Rebuilds();
  EXPECT_EQ(rep->SetVisibility(1, 1), S_FALSE);
  EXPECT_EQ(rep->SetOuterRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(rep->SetInnerRadius(-2.0f, 1), E_FAIL);
  EXPECT_EQ(Rebuilds(), built);

  // An inner radius above the outer one is taken: the annulus lies between them.
  EXPECT_EQ(rep->SetInnerRadius(60.0f, 1), S_OK);
  auto* ring = dynamic_cast<Vek3DFaceGP*>(ChildOf<VekSurfacicRep>(*rep)->GetPrimitive(1));
  // Inner and outer vertices alternate, starting with the inner radius, here 60 against 50. Both
  // stay at the centre's height of 5.
  EXPECT_EQ(VertexOf(*ring, 0), VekMathPoint(60, 0, 5));
  EXPECT_EQ(VertexOf(*ring, 1), VekMathPoint(50, 0, 5));
  EXPECT_SPHERE(*rep, 0.0f, 0.0f, 5.0f, 50.0f);

  EXPECT_EQ(rep->SetVisibility(0, 1), S_OK);
  EXPECT_EQ(ChildOf<VekSurfacicRep>(*rep)->GetPrimitiveCount(), 0);
  // Hiding removes the primitive but not the bounds, which the empty child still carries.
  EXPECT_SPHERE(*ChildOf<VekSurfacicRep>(*rep), 0.0f, 0.0f, 5.0f, 50.0f);
  EXPECT_EQ(rep->SetVisibility(1, 1), S_OK);
  EXPECT_EQ(ChildOf<VekSurfacicRep>(*rep)->GetPrimitiveCount(), 1);
  rep->Destroy();
}

TEST(VekSUISolidAndFlatReps, PlaneRep) {
  const VekMathAxis at(VekMathPoint(100, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0),
                       VekMathVector(0, 0, 1));
  VekSUIPlaneRep* rep = new VekSUIPlaneRep(at, 10.0f, 20.0f);
  VekSurfacicRep* child = ChildOf<VekSurfacicRep>(*rep);
  ASSERT_NE(child, nullptr);
  auto* plane = dynamic_cast<Vek3DFaceGP*>(child->GetPrimitive(1));
  ASSERT_NE(plane, nullptr);
  // The plane is centred on its location, so the dimensions 10 and 20 give offsets of 5 and 10.
  // The corners go round in order: (105, 10), (95, 10), (95, -10), (105, -10).
  EXPECT_EQ(VertexOf(*plane, 0), VekMathPoint(105, 10, 0));
  EXPECT_EQ(VertexOf(*plane, 1), VekMathPoint(95, 10, 0));
  EXPECT_EQ(VertexOf(*plane, 2), VekMathPoint(95, -10, 0));
  EXPECT_EQ(VertexOf(*plane, 3), VekMathPoint(105, -10, 0));
  EXPECT_EQ(Attributes(*rep).GetFlagWord(), 0xFF0404A1u);
  // The default colour is 0, 128, 255 with alpha 30, hence the transparency bit in the flags
  // above.
  EXPECT_EQ(Attributes(*rep).GetColorWord(), 0x0080FF1Eu);
  // The radius equals the larger dimension, 20, well above the half diagonal of about 11.2.
  EXPECT_SPHERE(*rep, 100.0f, 0.0f, 0.0f, 20.0f);
  EXPECT_SPHERE(*child, 100.0f, 0.0f, 0.0f, 20.0f);

  VekMathAxis got;
  // Zero is neither dimension, so a getter that wrote nothing would be noticed.
  float u = 0, v = 0;
  EXPECT_EQ(rep->GetLocation(got), S_OK);
  EXPECT_EQ(got, at);
  EXPECT_EQ(rep->GetUDim(u), S_OK);
  EXPECT_EQ(rep->GetVDim(v), S_OK);
  EXPECT_EQ(u, 10.0f);
  EXPECT_EQ(v, 20.0f);

  // S_OK even when the rebuild cannot make its child; the location is kept.
  const VekMathAxis moved(VekMathPoint(0, 0, 7), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0),
                          VekMathVector(0, 0, 1));
  // The child is the first allocation of the rebuild, so SetLocation ends with an empty child list
  // and still answers S_OK. The caller cannot tell from the result that nothing is drawn.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(rep->SetLocation(moved), S_OK);
  EXPECT_EQ(rep->GetChildren()->Size(), 0);
  EXPECT_EQ(rep->GetLocation(got), S_OK);
  EXPECT_EQ(got, moved);
  rep->Destroy();
}
