/*
 * Checks the static helpers that place, measure and recolour reps, both through their answers and
 * through the state they leave behind. Placements pass between double transformations and float
 * matrices, so those comparisons carry a tolerance, and a few local helpers build the matrices,
 * turned placements and two-vertex leaves. A fixture builds one tree of bags, on which path
 * products, world placements and placements in the father's frame are compared with products of
 * its two known transformations. The other tests make small reps of their own and cover box
 * measurement, the two routes a colour can take and the lookup of a model element's bag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFaceGP.h"
#include "VekFrmLayout.h"
#include "VekGraphicMaterial.h"
#include "VekI3DGeoVisu.h"
#include "VekIVRepServices.h"
#include "VekMaterialApplication.h"
#include "VekMathLine.h"
#include "VekQoMathServices.h"

namespace {
// The first three vectors are the images of the axes, left unchanged here, and the fourth is where
// the origin goes.
Vek4x4Matrix Translation(float x, float y, float z) {
  return Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                      VekMathVectorf(x, y, z));
}

// The right-hand factor acts first, so the turn comes before the shift. Its axis passes through
// the origin, which therefore ends exactly at shift whatever the angle: Turn(0.3, Z, (1 0 0))
// takes (0 0 0) to (1 0 0).
VekMathTransformation Turn(double angle, const VekMathVector& axis, const VekMathVector& shift) {
  return VekMathTransformation(shift) * VekMathTransformation(angle, VekMathLine(VekMathPoint(), axis));
}

// Coefficients 0 to 8 are the images of the three axes and 9 to 11 the translation, so the index
// streamed on a mismatch tells which part is off. The tolerance absorbs the rounding of a trip
// through float matrices.
void ExpectSameTransfo(const VekMathTransformation& a, const VekMathTransformation& b, double tolerance = 1e-5) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(ca[i], cb[i], tolerance) << i;
}

// A leaf whose two vertices span the given corners.
Vek3DCustomRep* Segment(float x0, float y0, float z0, float x1, float y1, float z1) {
  // The counts given to the face below are in floats, 6 for two points of three, so the arrays and
  // the counts must change together.
  const float v[] = {x0, y0, z0, x1, y1, z1};
  const float n[] = {0, 0, 1, 0, 0, 1};
  Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
  rep->AddPrimitive(new Vek3DFaceGP(v, 6, n, 6, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, 0),
                    VekGraphicAttributeSet());
  return rep;
}
}  // namespace

// A model element that shows itself with a rep.
class GeoElement : public VekI3DGeoVisu {
  VekDeclareClass;
  // Keeps the plain pointer without taking a reference, so the test must keep the rep alive while
  // the element can answer with it, and release it separately.
  explicit GeoElement(VekRep* rep) : _rep(rep) {}
  VekRep* GiveRep() override { return _rep; }

private:
  VekRep* _rep;
};

VekImplementClass(GeoElement, VekI3DGeoVisu)

// Scale and shear survive the trip; the matrix maps points as the transformation does.
TEST(VekIVRepServices, ConversionsThereAndBackKeepEveryCoefficient) {
  VekMathTransformation t = Turn(0.7, VekMathVector(1, 2, 3), VekMathVector(4, -5, 6));
  // The axes go to (2 0.5 0), (0 3 0) and (0.25 0 1), neither unit length nor perpendicular, and
  // the origin to (7 8 9). The point (1 -2 0.5) used below thus lands at x = 2 + 0.125 + 7 =
  // 9.125, y = 0.5 - 6 + 8 = 2.5 and z = 0.5 + 9 = 9.5.
  const double sheared[12] = {2, 0.5, 0, 0, 3, 0, 0.25, 0, 1, 7, 8, 9};
  VekMathTransformation shear;
  shear.SetCoef(sheared);
  for (const VekMathTransformation& x : {t, shear, t * shear}) {
    const Vek4x4Matrix m = VekIVRepServices::MatrixFromTransfo(x);
    ExpectSameTransfo(VekIVRepServices::TransfoFromMatrix(m), x);
    const VekMathPoint p = x * VekMathPoint(1, -2, 0.5);
    // The point goes through float products and sums, hence a wider tolerance than for single
    // coefficients.
    const VekMathPointf q = m.Apply(VekMathPointf(1, -2, 0.5f));
    EXPECT_NEAR(q.GetX(), p.GetX(), 1e-4);
    EXPECT_NEAR(q.GetY(), p.GetY(), 1e-4);
    EXPECT_NEAR(q.GetZ(), p.GetZ(), 1e-4);
  }
}

TEST(VekIVRepServices, SettingAndApplyingMatrices) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  const VekMathTransformation a = Turn(0.3, VekMathVector(0, 0, 1), VekMathVector(1, 0, 0));
  const VekMathTransformation b = Turn(-1.1, VekMathVector(0, 1, 0), VekMathVector(0, 2, 0));
  VekMathTransformation read;
  EXPECT_EQ(VekIVRepServices::GetBagRepTransfo(bag, read), S_OK);  // no matrix: the identity
  ExpectSameTransfo(read, VekMathTransformation());
  EXPECT_EQ(VekIVRepServices::ApplyTransfoOnBagRep(bag, a), S_OK);  // from no matrix
  EXPECT_EQ(VekIVRepServices::ApplyTransfoOnBagRep(bag, b), S_OK);
  VekIVRepServices::GetBagRepTransfo(bag, read);
  // The two orders give different placements: with b * a the bag's origin goes to (1 0 0) and ends
  // at y = 2, while a * b would end it at y = 2 cos 0.3, about 1.91.
  ExpectSameTransfo(read, b * a);  // the applied one acts after the bag's own, in the parent's frame
  // Setting replaces the b * a built up so far instead of composing with it.
  EXPECT_EQ(VekIVRepServices::SetTransfoOnBagRep(bag, a), S_OK);
  VekIVRepServices::GetBagRepTransfo(bag, read);
  ExpectSameTransfo(read, a);

  // Starting from a placement other than the identity makes the reset visible when the call fails
  // on a null bag.
  read = a;
  EXPECT_EQ(VekIVRepServices::GetBagRepTransfo(nullptr, read), E_FAIL);
  ExpectSameTransfo(read, VekMathTransformation());
  EXPECT_EQ(VekIVRepServices::SetMatrixOnBagRep(nullptr, Vek4x4Matrix()), E_FAIL);
  EXPECT_EQ(VekIVRepServices::SetTransfoOnBagRep(nullptr, a), E_FAIL);
  EXPECT_EQ(VekIVRepServices::ApplyMatrixOnBagRep(nullptr, Vek4x4Matrix()), E_FAIL);
  bag->Release();
}

// start(m0) -> middle(m1) -> plain (no matrix) -> target; beside middle, a
// non-bag child (skipped) and a bag without children (searched in vain).
struct PathTree : testing::Test {
  // The nodes are made by the member initializers, so all five exist before the constructor body
  // links them.
  Vek3DBagRep* start = new Vek3DBagRep();
  Vek3DBagRep* middle = new Vek3DBagRep();
  Vek3DBagRep* plain = new Vek3DBagRep();
  Vek3DBagRep* target = new Vek3DBagRep();
  Vek3DBagRep* leaf = new Vek3DBagRep();
  // The two turns are about different axes, so a path product taken in the wrong order does not
  // pass for the right one.
  VekMathTransformation t0 = Turn(0.5, VekMathVector(0, 0, 1), VekMathVector(1, 2, 3));
  VekMathTransformation t1 = Turn(1.2, VekMathVector(1, 0, 0), VekMathVector(0, -1, 0));

  PathTree() {
    start->AddChild(Segment(0, 0, 0, 1, 1, 1));  // a non-bag child is skipped
    // Added before middle, so a search through the children in order meets both dead ends before
    // the branch that leads to the target.
    start->AddChild(leaf);
    start->AddChild(middle);
    middle->AddChild(plain);
    plain->AddChild(target);
    target->SetMatrix(Translation(50, 50, 50));  // the target's own matrix is left out
    VekIVRepServices::SetTransfoOnBagRep(start, t0);
    VekIVRepServices::SetTransfoOnBagRep(middle, t1);
  }
  // The other bags and the segment hang below start and go with it; releasing them here as well
  // would be one release too many.
  ~PathTree() override { start->Release(); }
};

TEST_F(PathTree, PathProductFromTheStartDownToTheTarget) {
  VekMathTransformation path;
  ASSERT_EQ(VekIVRepServices::ComputeFromRepToRepTransfo(start, target, path), S_OK);
  ExpectSameTransfo(path, t0 * t1);  // m1 x m0 in the matrices' order: m1 acts first

  // The caller's matrix is the first factor.
  Vek4x4Matrix m = Translation(1, 0, 0);
  // The matrix is both input and output. Its shift acts first: the origin goes to (1 0 0), t1
  // turns about X and shifts it to (1 -1 0), then t0 acts on that.
  ASSERT_EQ(VekIVRepServices::ComputeFromRepToRepMatrix(start, target, m), S_OK);
  ExpectSameTransfo(VekIVRepServices::TransfoFromMatrix(m), t0 * t1 * VekMathTransformation(VekMathVector(1, 0, 0)));

  m = Translation(7, 8, 9);
  // From a rep to itself the path is empty: the call succeeds and leaves the matrix as given,
  // although the target has a matrix of its own.
  EXPECT_EQ(VekIVRepServices::ComputeFromRepToRepMatrix(target, target, m), S_OK);
  EXPECT_EQ(m, Translation(7, 8, 9));
  EXPECT_EQ(VekIVRepServices::ComputeFromRepToRepMatrix(leaf, target, m), E_FAIL);
  EXPECT_EQ(VekIVRepServices::ComputeFromRepToRepMatrix(target, start, m), E_FAIL);  // only downwards
  EXPECT_EQ(VekIVRepServices::ComputeFromRepToRepMatrix(nullptr, target, m), E_FAIL);
  EXPECT_EQ(m, Translation(7, 8, 9));

  // A failed search leaves the caller's transformation alone, unlike GetBagRepTransfo, which
  // resets it to the identity.
  path = t1;
  EXPECT_EQ(VekIVRepServices::ComputeFromRepToRepTransfo(leaf, target, path), E_FAIL);
  ExpectSameTransfo(path, t1);
}

TEST_F(PathTree, WorldAndFatherPlacements) {
  const VekMathTransformation t = Turn(0.9, VekMathVector(0, 1, 1), VekMathVector(3, 0, -2));
  // The placement of the target's father in the start's frame; plain has no matrix, so only start
  // and middle contribute.
  const VekMathTransformation r = t0 * t1;
  VekMathTransformation out;
  ASSERT_EQ(VekIVRepServices::GetBagRepTransfoInWorldRef(start, target, out), S_OK);
  // Unlike the path product, the world placement includes the target's own matrix, as the factor
  // that acts first.
  ExpectSameTransfo(out, r * VekMathTransformation(VekMathVector(50, 50, 50)));

  ASSERT_EQ(VekIVRepServices::GetTransfoInFatherRef(start, target, t, out), S_OK);
  const VekMathTransformation inFather = VekQoMathServices::TransfoInRef2FromRef2InRef1(t, r);
  ExpectSameTransfo(out, inFather);

  // Must run before the set below, since it builds on the (50 50 50) the target still holds. The
  // converted transformation stands on the left, acting after the bag's own.
  ASSERT_EQ(VekIVRepServices::ApplyTransfoOnBagRepInWorldRef(start, target, t), S_OK);
  VekIVRepServices::GetBagRepTransfo(target, out);
  ExpectSameTransfo(out, inFather * VekMathTransformation(VekMathVector(50, 50, 50)));

  ASSERT_EQ(VekIVRepServices::SetTransfoOnBagRepInWorldRef(start, target, t), S_OK);
  VekIVRepServices::GetBagRepTransfo(target, out);
  // The (50 50 50) is gone: setting in the world frame discards the earlier placement.
  ExpectSameTransfo(out, inFather);

  EXPECT_EQ(VekIVRepServices::GetBagRepTransfoInWorldRef(nullptr, target, out), E_FAIL);
  EXPECT_EQ(VekIVRepServices::GetTransfoInFatherRef(start, nullptr, t, out), E_FAIL);
  EXPECT_EQ(VekIVRepServices::GetTransfoInFatherRef(leaf, target, t, out), E_FAIL);
  EXPECT_EQ(VekIVRepServices::SetTransfoOnBagRepInWorldRef(leaf, target, t), E_FAIL);
  EXPECT_EQ(VekIVRepServices::ApplyTransfoOnBagRepInWorldRef(leaf, target, t), E_FAIL);
}

TEST(VekIVRepServices, RepBoxIsMeasuredOnTheCurrentViewer) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  Vek3DBagRep* inner = new Vek3DBagRep();
  inner->SetMatrix(Translation(-2, -4, -6));
  bag->AddChild(inner);
  inner->AddChild(Segment(1, 2, 3, 3, 6, 9));  // (-1 -2 -3) to (1 2 3) in the bag's frame
  bag->SetMatrix(Translation(100, 0, 0));      // the bag's own placement is not its frame

  EXPECT_EQ(VekIVRepServices::GetRepBox(bag), VekQoBox());  // no viewer yet

  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer();
  const VekQoBox box = VekIVRepServices::GetRepBox(bag);
  // A corner and three edge vectors, with lengths 1 - (-1) = 2, 2 - (-2) = 4 and 3 - (-3) = 6. The
  // small whole numbers are exact in float, so plain equality will do.
  EXPECT_EQ(box, VekQoBox(VekMathPoint(-1, -2, -3), VekMathVector(2, 0, 0), VekMathVector(0, 4, 0),
                          VekMathVector(0, 0, 6)));
  EXPECT_EQ(VekIVRepServices::GetRepBox(nullptr), VekQoBox());
  // Cleared before the release, so that the current layout is not left pointing at an object the
  // test has given up.
  VekFrmLayout::SetCurrentLayout(nullptr);
  layout->Release();
  bag->Release();
}

TEST(VekIVRepServices, BoundingBoxWithAndWithoutAMatrix) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  bag->AddChild(Segment(-1, -2, -3, 1, 2, 3));
  double x0, x1, y0, y1, z0, z1;
  // Unlike GetRepBox, this needs no current viewer; the test creates none.
  VekIVRepServices::ComputeBoundingBox(bag).GetExtremities(x0, x1, y0, y1, z0, z1);
  EXPECT_EQ((std::vector<double>{x0, x1, y0, y1, z0, z1}), (std::vector<double>{-1, 1, -2, 2, -3, 3}));

  // In the frame whose origin is (10 0 0) and whose axes are doubled.
  const Vek4x4Matrix frame(VekMathVectorf(2, 0, 0), VekMathVectorf(0, 2, 0), VekMathVectorf(0, 0, 2),
                           VekMathVectorf(10, 0, 0));
  VekIVRepServices::ComputeBoundingBox(bag, &frame).GetExtremities(x0, x1, y0, y1, z0, z1);
  // Coordinates are taken into the frame by subtracting its origin and halving: x runs from (-1 -
  // 10) / 2 = -5.5 to (1 - 10) / 2 = -4.5, y from -2 / 2 to 2 / 2 and z from -3 / 2 to 3 / 2.
  EXPECT_EQ((std::vector<double>{x0, x1, y0, y1, z0, z1}), (std::vector<double>{-5.5, -4.5, -1, 1, -1.5, 1.5}));

  EXPECT_EQ(VekIVRepServices::ComputeBoundingBox(nullptr).IsEmpty(), 1);
  bag->Release();
}

TEST(VekIVRepServices, ColourThroughTheAttributeSet) {
  struct Case {
    int r, g, b, a;
    // Red is the highest byte and alpha the lowest. For 300, -1, 10, 255 the bytes are 00, FF, 0A,
    // FF; an alpha of -56 gives 256 - 56 = 200, or C8.
    std::uint32_t colour;
    bool transparent;
  };
  // Components of 256 and more give 0 (alpha 255), below 0 their lowest byte.
  const Case cases[] = {
      {300, -1, 10, 255, 0x00FF0AFF, false},
      {300, -1, 10, 100, 0x00FF0A64, true},
      {1, 2, 3, 400, 0x010203FF, false},
      {255, 255, 255, -56, 0xFFFFFFC8, true},
  };
  for (const Case& c : cases) {
    Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
    VekGraphicAttributeSet set;
    set.SetFlagWord(0x12345601);
    rep->SetGraphicAttributeSet(set);
    ASSERT_EQ(VekIVRepServices::SetColor(rep, c.r, c.g, c.b, c.a), S_OK);
    const VekGraphicAttributeSet& out = rep->GetGraphicAttributeSet();
    EXPECT_EQ(out.GetColorWord(), c.colour) << c.a;
    // From the preset 0x12345601 the top byte becomes FF, the middle bytes stay 3456, and the low
    // byte gains bit 0x80 (01 to 81) only when the resulting alpha is below 255.
    EXPECT_EQ(out.GetFlagWord(), c.transparent ? 0xFF345681u : 0xFF345601u) << c.a;
    EXPECT_EQ(rep->GetInheritanceMode(), 4100);
    rep->Release();
  }
  EXPECT_EQ(VekIVRepServices::SetColor(nullptr, 1, 2, 3, 4), E_FAIL);
}

// Opaque again: the transparency bit goes once alpha is back at 255.
TEST(VekIVRepServices, ColourAtFullAlphaClearsTheTransparencyBit) {
  Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
  VekIVRepServices::SetColor(rep, 10, 20, 30, 100);
  ASSERT_EQ(rep->GetGraphicAttributeSet().GetFlagWord() & 0x80u, 0x80u);
  VekIVRepServices::SetColor(rep, 10, 20, 30, 255);
  EXPECT_EQ(rep->GetGraphicAttributeSet().GetFlagWord() & 0x80u, 0u);
  // An alpha of 300 counts as 255, so it must not bring the transparency bit back.
  VekIVRepServices::SetColor(rep, 10, 20, 30, 300);
  EXPECT_EQ(rep->GetGraphicAttributeSet().GetFlagWord() & 0x80u, 0u);
  rep->Release();
}

TEST(VekIVRepServices, ColourThroughTheMaterialLeavesTheAttributes) {
  Vek3DCustomRep* rep = Vek3DCustomRep::CreateRep();
  VekMaterialApplication* application = new VekMaterialApplication();
  rep->SetMaterialApplication(application);
  // An application without material: the attribute path.
  ASSERT_EQ(VekIVRepServices::SetColor(rep, 255, 0, 51, 10), S_OK);
  EXPECT_EQ(rep->GetGraphicAttributeSet().GetColorWord(), 0xFF00330Au);

  VekGraphicMaterial* material = new VekGraphicMaterial();
  application->SetGraphicMaterial(material);
  // A copy taken after the attribute path has run, so it holds that colour and any later write to
  // the attributes would differ from it.
  const VekGraphicAttributeSet before = rep->GetGraphicAttributeSet();
  ASSERT_EQ(VekIVRepServices::SetColor(rep, 51, 102, 255, 0), S_OK);
  float r, g, b;
  material->GetDiffuseColor(r, g, b);
  // Components are divided by 255 for the material: 51 / 255 = 0.2 and 102 / 255 = 0.4.
  EXPECT_FLOAT_EQ(r, 0.2f);
  EXPECT_FLOAT_EQ(g, 0.4f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(rep->GetGraphicAttributeSet(), before);
  material->Release();
  application->Release();
  rep->Release();
}

TEST(VekIVRepServices, ElementBagsOverAList) {
  Vek3DBagRep* bag = new Vek3DBagRep();
  Vek3DCustomRep* leaf = Vek3DCustomRep::CreateRep();
  VekBaseUnknown* plain = new VekBaseUnknown();
  GeoElement* withBag = new GeoElement(bag);
  GeoElement* withLeaf = new GeoElement(leaf);
  GeoElement* withNothing = new GeoElement(nullptr);

  EXPECT_EQ(VekIVRepServices::GetElemVisu3DRep(withBag), bag);
  // The element does show a rep, but one that is not a bag, and gets the same null as an element
  // without a rep.
  EXPECT_EQ(VekIVRepServices::GetElemVisu3DRep(withLeaf), nullptr);
  EXPECT_EQ(VekIVRepServices::GetElemVisu3DRep(withNothing), nullptr);
  EXPECT_EQ(VekIVRepServices::GetElemVisu3DRep(plain), nullptr);
  EXPECT_EQ(VekIVRepServices::GetElemVisu3DRep(nullptr), nullptr);
  EXPECT_EQ(withBag->GetRefCount(), 1u);  // the interface was given back

  VekListPtrVekBaseUnknown list;
  EXPECT_EQ(VekIVRepServices::ApplyMatrixOnElemBagRep(list, Translation(1, 2, 3)), E_FAIL);
  list.Append(plain);
  list.Append(withBag);
  list.Append(withLeaf);
  // One element with a bag is enough for success; those without one are passed over, wherever they
  // stand in the list.
  EXPECT_EQ(VekIVRepServices::ApplyMatrixOnElemBagRep(list, Translation(1, 2, 3)), S_OK);
  ASSERT_NE(bag->GetMatrix(), nullptr);
  EXPECT_EQ(*bag->GetMatrix(), Translation(1, 2, 3));
  list.RemoveValue(withBag);
  EXPECT_EQ(VekIVRepServices::ApplyMatrixOnElemBagRep(list, Translation(1, 2, 3)), E_FAIL);
  // The cast picks the overload for a single element, which a bare nullptr would not name.
  EXPECT_EQ(VekIVRepServices::ApplyMatrixOnElemBagRep(static_cast<VekBaseUnknown*>(nullptr), Vek4x4Matrix()),
            E_FAIL);
  EXPECT_EQ(*bag->GetMatrix(), Translation(1, 2, 3));

  // The casts give the braced list one element type. The elements hold no reference on their reps,
  // so leaf and bag are released on their own afterwards.
  for (VekBaseUnknown* o : {static_cast<VekBaseUnknown*>(withNothing), static_cast<VekBaseUnknown*>(withLeaf),
                            static_cast<VekBaseUnknown*>(withBag), plain})
    o->Release();
  leaf->Release();
  bag->Release();
}
