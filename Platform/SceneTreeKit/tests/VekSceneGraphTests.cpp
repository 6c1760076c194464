/*
 * Builds small trees of bags and leaf reps and checks who owns what, by reference counts, weak
 * references and the count of live objects. A rep starts with its creator's reference, which the
 * first AddChild takes over; further parents add their own, and Destroy unlinks the rep from its
 * parents. The remaining tests cover show modes, the arrays of faces, the merging of spheres, the
 * measuring of text and the exact text of VekDumpRepTree.
 */
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "Vek3DBoundingSphere.h"
#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFinalBagRep.h"
#include "Vek3DPlanarFaceGP.h"
#include "VekRepTreeDump.h"
#include "Vek2DGeometricTextGP.h"
#include "Vek3DCustomRep.h"
#include "VekRepWeakRef.h"
#include "VekSurfacicRep.h"

namespace {
// A unit square in the z = 0 plane: four vertices in 12 floats, one normal for the whole face, and
// one strip of four. The strip holds offsets into the coordinates, so vertex 3 is written 9. The
// caller owns the face until it hands it on.
Vek3DPlanarFaceGP* Quad() {
  const float v[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  const float n[] = {0, 0, 1};
  const int strip[] = {0, 3, 6, 9};
  const int perStrip[] = {4};
  return new Vek3DPlanarFaceGP(v, 12, n, nullptr, 0, strip, 1, perStrip, nullptr, 0, nullptr, nullptr, 3, 21);
}
}  // namespace

// Create, add and forget: the bag's end frees the child once.
TEST(VekSceneGraph, AddedChildBelongsToTheBag) {
  long before = VekBaseUnknown::LiveObjectCount();
  Vek3DBagRep* bag = new Vek3DBagRep();
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  ASSERT_EQ(bag->AddChild(child), S_OK);
  EXPECT_EQ(child->GetRefCount(), 1u);  // the creation reference moved to the bag
  ASSERT_EQ(child->GetParents().size(), 1u);
  EXPECT_EQ(child->GetParents()[0], bag);
  // Positions in the child list start at 1.
  EXPECT_EQ((*bag->GetChildren())[1], child);
  // Taken while the child lives, so that its end can be seen afterwards without touching freed
  // memory.
  VekRepWeakRef* ref = child->GetRepWeakRef();
  bag->Destroy();
  EXPECT_EQ(ref->GetRep(), nullptr);
  ref->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSceneGraph, SecondParentAddsAReferenceAndEachLinkGivesItsOwnBack) {
  long before = VekBaseUnknown::LiveObjectCount();
  Vek3DBagRep* a = new Vek3DBagRep();
  Vek3DBagRep* b = new Vek3DBagRep();
  Vek3DBagRep* child = new Vek3DBagRep();
  ASSERT_EQ(a->AddChild(child), S_OK);
  ASSERT_EQ(b->AddChild(child), S_OK);
  // One reference for each parent: the creator's, taken over by a, and one more added by b.
  EXPECT_EQ(child->GetRefCount(), 2u);
  EXPECT_EQ(a->RemoveChild(child), S_OK);
  EXPECT_EQ(child->GetRefCount(), 1u);
  // Leaving its last parent hands the rep back: the caller now owns it.
  EXPECT_EQ(b->RemoveChild(child), S_OK);
  EXPECT_EQ(child->GetRefCount(), 1u);
  EXPECT_TRUE(child->GetParents().empty());
  // The child is no longer in b, so the call fails, and the caller's reference has to stay as it
  // was.
  EXPECT_EQ(b->RemoveChild(child), E_FAIL);
  a->Release();
  b->Release();
  child->Destroy();  // without a parent: the holder's reference
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSceneGraph, DestroyDetachesFromEveryParent) {
  long before = VekBaseUnknown::LiveObjectCount();
  Vek3DBagRep* a = new Vek3DBagRep();
  Vek3DBagRep* b = new Vek3DBagRep();
  Vek3DCustomRep* child = Vek3DCustomRep::CreateRep();
  a->AddChild(child);
  b->AddChild(child);
  // Both references belong to the parents by now, so leaving the two bags also ends the child.
  child->Destroy();
  EXPECT_EQ(a->GetChildren()->Size(), 0);
  EXPECT_EQ(b->GetChildren()->Size(), 0);
  a->Release();
  b->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// Someone else still holds the rep: it survives Destroy, but nobody reaches it weakly.
TEST(VekSceneGraph, DestroyClearsWeakReferencesOfAHeldRep) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  Vek3DBagRep* child = new Vek3DBagRep();
  bag->AddChild(child);
  // Makes two references, the bag's and this one. Destroy gives back the bag's, which leaves the
  // count of 1 checked below.
  child->AddRef();
  VekRepWeakRef* ref = child->GetRepWeakRef();
  child->Destroy();
  EXPECT_EQ(ref->GetRep(), nullptr);
  // A destroyed rep hands out no new weak reference either, even while someone holds it.
  EXPECT_EQ(child->GetRepWeakRef(), nullptr);
  EXPECT_EQ(child->GetRefCount(), 1u);
  child->Destroy();  // a second Destroy does nothing
  EXPECT_EQ(child->GetRefCount(), 1u);
  ref->Release();
  child->Release();
  bag->Release();
}

TEST(VekSceneGraph, AddChildRefusesNullSelfTwiceAndCycles) {
  Vek3DBagRep* root = new Vek3DBagRep();
  Vek3DBagRep* mid = new Vek3DBagRep();
  EXPECT_EQ(root->AddChild(nullptr), E_FAIL);
  EXPECT_EQ(root->AddChild(root), E_FAIL);
  ASSERT_EQ(root->AddChild(mid), S_OK);
  EXPECT_EQ(root->AddChild(mid), E_FAIL);
  // root already holds mid. The reverse link would make each own the other, and neither count
  // could reach zero.
  EXPECT_EQ(mid->AddChild(root), E_FAIL);
  // The refused calls must not have taken a reference: only root's is left, so releasing root
  // frees both.
  EXPECT_EQ(mid->GetRefCount(), 1u);
  root->Release();
}

TEST(VekSceneGraph, ShowModeAndHidden) {
  Vek3DFinalBagRep* rep = new Vek3DFinalBagRep();
  EXPECT_EQ(rep->IsHidden(), 0);
  EXPECT_EQ(rep->SetShowMode(1, 1), S_OK);
  EXPECT_EQ(rep->IsHidden(), 1);
  // An unknown mode is refused and the former one stays, as the next line checks.
  EXPECT_EQ(rep->SetShowMode(7, 1), E_INVALIDARG);
  EXPECT_EQ(rep->GetShowMode(), 1);
  EXPECT_EQ(rep->SetShowMode(0, 1), S_OK);
  EXPECT_EQ(rep->IsHidden(), 0);
  EXPECT_TRUE(rep->IsAKindOf("Vek3DBagRep"));
  rep->Release();
}

TEST(VekSceneGraph, FailedCreationAnswersNull) {
  // Two failures are armed for the two creations below, each of which has to answer null.
  VekBaseUnknown::FailNextAllocations(2);
  EXPECT_EQ(VekSurfacicRep::CreateRep(), nullptr);
  EXPECT_EQ(Vek3DCustomRep::CreateRep(), nullptr);
}

TEST(VekSceneGraph, LeafRepsOwnWhatTheyAreGiven) {
  long before = VekBaseUnknown::LiveObjectCount();
  VekSurfacicRep* s = VekSurfacicRep::CreateRep();
  auto* set = new VekGraphicAttributeSet();
  set->SetColorWord(0x11223344u);
  // AddFace takes over both the face and the set, also when it refuses them. That is why the calls
  // below can pass new objects without keeping a pointer, and the live count at the end would show
  // any left over.
  EXPECT_EQ(s->AddFace(Quad(), set), S_OK);
  EXPECT_EQ(s->AddFace(Quad(), nullptr), E_FAIL);  // the face is freed all the same
  EXPECT_EQ(s->AddFace(nullptr, new VekGraphicAttributeSet()), E_FAIL);
  ASSERT_EQ(s->GetPrimitiveCount(), 1);
  EXPECT_EQ(s->GetPrimitiveAttributes(1)->GetColorWord(), 0x11223344u);
  // Positions start at 1, so 2 is already past the only face.
  EXPECT_EQ(s->GetPrimitive(2), nullptr);
  Vek3DCustomRep* c = Vek3DCustomRep::CreateRep();
  const float base[] = {1, 2, 3}, axis[] = {0, 0, 4};
  VekGraphicAttributeSet copied;
  EXPECT_EQ(c->AddPrimitive(new Vek3DCylinderGP(base, axis, 0.5f, 0.0f), copied), S_OK);
  EXPECT_EQ(c->AddPrimitive(nullptr, copied), E_FAIL);
  EXPECT_EQ(c->GetPrimitiveCount(), 1);
  s->Release();
  c->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSceneGraph, FacesKeepTheirArrays) {
  Vek3DPlanarFaceGP* q = Quad();
  EXPECT_TRUE(q->IsAKindOf("Vek3DFaceGP"));
  EXPECT_EQ(q->GetVertexCount(), 4);
  // The planar face keeps a single normal of three floats for its four vertices; the plain face
  // further down is given three floats for each vertex.
  EXPECT_EQ(q->GetNormals(), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(q->GetStrips(), (std::vector<int>{0, 3, 6, 9}));
  EXPECT_EQ(q->GetStripCount(), 1);
  EXPECT_TRUE(q->GetTriangles().empty());
  EXPECT_TRUE(q->GetTextureCoordinates().empty());  // none given, whatever the dimension says
  EXPECT_EQ(q->GetFaceType(), 21);
  q->Release();
  const float v[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float n[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const int tri[] = {0, 3, 6};
  const float uv[] = {0, 0, 1, 0, 0, 1};
  // The counts have different units: 9 floats of vertices and 9 of normals, but 1 triangle, which
  // stands for three offsets.
  auto* f = new Vek3DFaceGP(v, 9, n, 9, tri, 1, nullptr, 0, nullptr, nullptr, 0, nullptr, uv, 2, 21);
  EXPECT_EQ(f->GetTriangleCount(), 1);
  EXPECT_EQ(f->GetTextureCoordinates(), (std::vector<float>{0, 0, 1, 0, 0, 1}));
  f->Release();
}

TEST(VekSceneGraph, AttributeSetStartsAsTheNewSet) {
  VekGraphicAttributeSet set;
  // The dumps below print these two words as FD040400 000000FF for primitives added with an
  // untouched set, so a new default changes those texts too.
  EXPECT_EQ(set.GetFlagWord(), 0xFD040400u);
  EXPECT_EQ(set.GetColorWord(), 0x000000FFu);
}

TEST(Vek3DBoundingSphere, Merge) {
  struct Case {
    const char* what;
    Vek3DBoundingSphere a, b, expected;
  };
  const Vek3DBoundingSphere empty;
  // Each row gives a, b and the sphere a must become. In the row of spheres apart, they cover x
  // from -1 to 1 and from 3 to 5, so the result covers -1 to 5: centre 2, radius 3. With equal
  // centres the larger sphere also brings its last value, 5.
  const Case cases[] = {
      {"empty takes the other", empty, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 0}},
      {"an empty other changes nothing", {1, 2, 3, 4, 0}, empty, {1, 2, 3, 4, 0}},
      {"inside stays", {0, 0, 0, 10, 0}, {1, 0, 0, 2, 0}, {0, 0, 0, 10, 0}},
      {"holding takes the other", {1, 0, 0, 2, 0}, {0, 0, 0, 10, 0}, {0, 0, 0, 10, 0}},
      {"apart: the spanning sphere", {0, 0, 0, 1, 0}, {4, 0, 0, 1, 0}, {2, 0, 0, 3, 0}},
      {"equal centres: the larger", {0, 0, 0, 1, 0}, {0, 0, 0, 3, 5}, {0, 0, 0, 3, 5}},
  };
  for (const Case& c : cases) {
    // Merge changes the sphere it is called on, so it works on a copy of the const row.
    Vek3DBoundingSphere s = c.a;
    s.Merge(c.b);
    EXPECT_EQ(s, c.expected) << c.what;
  }
  Vek3DBoundingSphere state2;
  // Setting state 2 is enough to make a default sphere count as not empty.
  state2.SetState(2);
  EXPECT_EQ(state2.IsEmpty(), 0);
}

TEST(VekSceneGraph, DumpIsStable) {
  Vek3DFinalBagRep* rep = new Vek3DFinalBagRep();
  rep->SetBoundingElement(Vek3DBoundingSphere(0.5f, 0.5f, 0.5f, 0.5f, 0.0f));
  rep->SetTransparentMode(1);
  VekSurfacicRep* s = VekSurfacicRep::CreateRep();
  auto* set = new VekGraphicAttributeSet();
  set->SetFlagWord(0xFF0404B1u);
  set->SetColorWord(0xFFFFFF64u);
  s->AddFace(Quad(), set);
  s->SetShowMode(1);
  rep->AddChild(s);
  Vek3DCustomRep* c = Vek3DCustomRep::CreateRep();
  const float base[] = {1, 2, 3}, axis[] = {0, 0, 4};
  // The set is a temporary that ends with this statement, yet the dump below still prints its
  // words: the rep has to keep the values itself.
  c->AddPrimitive(new Vek3DCylinderGP(base, axis, 0.5f, 0.0f), VekGraphicAttributeSet());
  rep->AddChild(c);
  // The whole text is compared, so spacing counts: two spaces for each level, children in the
  // order added, and a primitive's flag word before its colour word.
  EXPECT_EQ(VekDumpRepTree(rep),
            "Vek3DFinalBagRep show=0 transparent=1 sphere=(0.5 0.5 0.5) r=0.5\n"
            "  VekSurfacicRep show=1 sphere=empty\n"
            "    - Vek3DPlanarFaceGP vertices=4 normals=1 triangles=0 strips=1 fans=0 type=21 "
            "attributes=FF0404B1 FFFFFF64\n"
            "  Vek3DCustomRep show=0 sphere=empty\n"
            "    - Vek3DCylinderGP base=(1 2 3) axis=(0 0 4) radius=0.5 attributes=FD040400 000000FF\n");
  EXPECT_EQ(VekDumpRepTree(nullptr), "");
  rep->Destroy();
}

TEST(VekSceneGraph, BagMatrixIsOptionalAndDumped) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  EXPECT_EQ(bag->GetMatrix(), nullptr);
  // The dump prints these four vectors in the order given here, the translation (1, 2, 3) last.
  const Vek4x4Matrix m(VekMathVectorf(0, 1, 0), VekMathVectorf(-1, 0, 0), VekMathVectorf(0, 0, 1),
                       VekMathVectorf(1, 2, 3));
  bag->SetMatrix(m);
  ASSERT_NE(bag->GetMatrix(), nullptr);
  EXPECT_EQ(*bag->GetMatrix(), m);
  bag->SetBoundingElement(Vek3DBoundingSphere(VekMathPointf(1, 2, 3), 4.0f, 0.5f));
  EXPECT_EQ(bag->GetBoundingElement().GetCenter(), VekMathPointf(1, 2, 3));
  // The sphere's second value is printed here because it is 0.5; the dump above, where it is 0,
  // leaves it out.
  EXPECT_EQ(VekDumpRepTree(bag),
            "Vek3DBagRep show=0 sphere=(1 2 3) r=4 second=0.5 matrix=[0 1 0; -1 0 0; 0 0 1; 1 2 3]\n");
  bag->Release();
}

TEST(Vek2DGeometricTextGP, MeasuresSixTenthsOfTheHeightPerCodePointFromTheAnchor) {
  Vek2DTextGPAttributes attributes;
  attributes.anchor[0] = 2.0f;
  attributes.anchor[1] = -1.0f;
  attributes.height = 10.0f;
  attributes.mode = 0x20000;
  // Three code points, one of them two bytes long.
  Vek2DGeometricTextGP* text = new Vek2DGeometricTextGP(VekUnicodeString("a\xC3\xA9z"), nullptr, attributes);
  float box[8];
  text->GetBoundingBox(box);
  // The width is 3 * 0.6 * 10 = 18, so x runs from 2 to 20 and y from -1 to 9. Counting the four
  // bytes instead would end at 26. The corners go round from the anchor: along the baseline first,
  // then back along the top.
  const float expected[8] = {2, -1, 20, -1, 20, 9, 2, 9};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(box[i], expected[i]) << i;
  Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
  // The rep takes over the text, so only the rep is destroyed at the end.
  rep->AddPrimitive(text, VekGraphicAttributeSet());
  EXPECT_EQ(VekDumpRepTree(rep), "Vek3DCustomRep show=0 sphere=empty\n"
                                 "  - Vek2DGeometricTextGP text=\"a\xC3\xA9z\" height=10 box=(2 -1 20 9) "
                                 "attributes=FD040400 000000FF\n");
  rep->Destroy();
}
