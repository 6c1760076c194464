/*
 * Builds the arrow and the compass reps, drives them through their setters, then reads the result
 * back from the child reps they hold. The arrow splits into a surfacic body, which draws the
 * sphere and the tail as primitives, and a separate model child for the tip; the compass has just
 * a model head. Body and Head pick these children out by class, so a child has to be fetched again
 * once a rebuild has replaced it. Positions, sizes and turns are checked from vertices and
 * matrices, and stored values from what the next rebuild draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekQoModelFiles.h"
#include "VekSUIKvxRep.h"
#include "VekSUINavigationArrowRep.h"
#include "VekSUINavigationCompassRep.h"
#include "VekSurfacicRep.h"

namespace {
using NavigationRepTest = VekQoProjectModels;

// Children are numbered from 1, hence the loop bounds. The first child of the class wins, and null
// means there is none.
const VekSurfacicRep* Body(const Vek3DBagRep& rep) {
  const auto& children = *rep.GetChildren();
  for (int i = 1; i <= children.Size(); ++i)
    if (auto* s = dynamic_cast<const VekSurfacicRep*>(children[i])) return s;
  return nullptr;
}
// Serves both the arrow's tip and the compass head. Null is an expected answer here: a hidden tip
// or head has no child at all.
const VekSUIKvxRep* Head(const Vek3DBagRep& rep) {
  const auto& children = *rep.GetChildren();
  for (int i = 1; i <= children.Size(); ++i)
    if (auto* k = dynamic_cast<const VekSUIKvxRep*>(children[i])) return k;
  return nullptr;
}
// The extent of a face's vertices along one axis.
void Range(const Vek3DFaceGP& face, int axis, float& lo, float& hi) {
  // The seeds lie far outside the coordinates used here, so the first vertex replaces both. A face
  // without vertices would leave lo above hi.
  lo = 1e30f, hi = -1e30f;
  // Vertices are packed as x, y, z, so starting at the axis number and stepping by 3 stays on one
  // coordinate: axis 2 reads floats 2, 5, 8.
  for (size_t i = axis; i < face.GetVertices().size(); i += 3) {
    lo = std::min(lo, face.GetVertices()[i]);
    hi = std::max(hi, face.GetVertices()[i]);
  }
}
}  // namespace

TEST_F(NavigationRepTest, TheArrowsPartsFollowItsOriginTheTipIncluded) {
  struct Case {
    double x, y;
  } cases[] = {{0, 0}, {10, 10}};
  // The second origin is off the axis in x and y, so a part placed at a fixed position would pass
  // the first case and fail the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    auto* arrow = new VekSUINavigationArrowRep(VekMathPoint(c.x, c.y, 100), 20.0f, 5.0f);
    EXPECT_EQ(arrow->Update(), S_OK);
    const VekSurfacicRep* body = Body(*arrow);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->GetPrimitiveCount(), 2);
    EXPECT_EQ(body->GetBoundingElement().GetState(), 2);
    EXPECT_EQ(arrow->GetBoundingElement().GetState(), 2);
    // The sphere around the origin, shaded, depth mode 1, not transparent.
    auto* sphere = static_cast<const Vek3DFaceGP*>(body->GetPrimitive(1));
    const std::vector<float>& v = sphere->GetVertices();
    for (size_t i = 0; i < v.size(); i += 3)
      EXPECT_NEAR(std::hypot(v[i] - c.x, v[i + 1] - c.y, v[i + 2] - 100.0), 5.0, 1e-4);
    float lo, hi;
    // The low byte 0x11 lacks the transparency bit 0x80, although the alpha byte checked next is
    // 0x64, that is 100.
    EXPECT_EQ(body->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040411u);
    EXPECT_EQ(body->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFF64u);
    // The tail: base at z = 80, 7 wide along x, 1.75 along y, apex at the origin.
    auto* tail = static_cast<const Vek3DFaceGP*>(body->GetPrimitive(2));
    Range(*tail, 0, lo, hi);
    EXPECT_FLOAT_EQ(lo, c.x - 3.5);
    EXPECT_FLOAT_EQ(hi, c.x + 3.5);
    Range(*tail, 1, lo, hi);
    EXPECT_FLOAT_EQ(hi - lo, 1.75f);
    Range(*tail, 2, lo, hi);
    EXPECT_FLOAT_EQ(lo, 80.0f);
    EXPECT_FLOAT_EQ(hi, 100.0f);
    // The tip at the base, under the origin.
    const VekSUIKvxRep* tip = Head(*arrow);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->KvxRep(), nullptr);
    ASSERT_NE(tip->GetMatrix(), nullptr);
    // Applying the matrix to the zero point leaves its translation: origin height 100 less the
    // tail length 20 gives 80.
    const VekMathPointf at = tip->GetMatrix()->Apply(VekMathPointf());
    EXPECT_FLOAT_EQ(at.GetX(), static_cast<float>(c.x));
    EXPECT_FLOAT_EQ(at.GetY(), static_cast<float>(c.y));
    EXPECT_FLOAT_EQ(at.GetZ(), 80.0f);
    arrow->Destroy();
  }
}

TEST_F(NavigationRepTest, AHiddenTipFailsEveryRebuildAndRefusedSizesChangeNothing) {
  auto* arrow = new VekSUINavigationArrowRep(VekMathPoint(0, 0, 100), 20.0f, 5.0f);
  // The hidden value is stored although the call fails: the tip is gone, the body is still made
  // with both primitives, and the repeated call below answers S_FALSE because nothing changes.
  EXPECT_EQ(arrow->SetTipVisibility(0, 1), E_FAIL);
  EXPECT_EQ(Head(*arrow), nullptr);
  EXPECT_EQ(Body(*arrow)->GetPrimitiveCount(), 2);
  EXPECT_EQ(arrow->Update(), E_FAIL);
  EXPECT_EQ(arrow->SetTipVisibility(0, 1), S_FALSE);
  EXPECT_EQ(arrow->SetTipVisibility(1, 1), S_OK);
  // Taken after the last successful rebuild, so that comparing pointers below shows whether the
  // refused sizes caused another one.
  const VekSurfacicRep* body = Body(*arrow);
  EXPECT_EQ(arrow->SetSphereRadius(0.0f, 1), E_FAIL);
  EXPECT_EQ(arrow->SetTailLength(-1.0f, 1), E_FAIL);
  EXPECT_EQ(Body(*arrow), body);  // nothing rebuilt
  // Stored without a rebuild, drawn at the next.
  EXPECT_EQ(arrow->SetSphereVisibility(0, 0), S_OK);
  EXPECT_EQ(arrow->SetTailColor(1, 2, 3, 255, 0), S_OK);
  EXPECT_EQ(Body(*arrow)->GetPrimitiveCount(), 2);
  EXPECT_EQ(arrow->Update(), S_OK);
  // With the sphere hidden the tail moves up from position 2 to 1, which is where its new colour
  // is read.
  ASSERT_EQ(Body(*arrow)->GetPrimitiveCount(), 1);
  EXPECT_EQ(Body(*arrow)->GetPrimitiveAttributes(1)->GetColorWord(), 0x010203FFu);
  EXPECT_EQ(arrow->SetTailVisibility(0, 1), S_OK);
  // An empty body is still a success, unlike a hidden tip.
  EXPECT_EQ(Body(*arrow)->GetPrimitiveCount(), 0);
  // The tip's basic material in the tip colour.
  EXPECT_EQ(arrow->SetTipColor(255, 51, 0, 51, 1), S_OK);
  const VekMaterialApplication* application = Head(*arrow)->GetMaterialApplication();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->GetInheritance(), 1);
  EXPECT_EQ(application->GetInheritanceMask(), 0xFFFFFFFEu);
  const VekGraphicMaterial* material = application->GetGraphicMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_STREQ(material->GetModelName(), "basic");
  // Colour bytes become fractions of 255: green 51 gives 0.2, and alpha 51 gives opacity 0.2, so
  // transparency 0.8.
  EXPECT_FLOAT_EQ(material->GetDiffuseColor()[1], 0.2f);
  EXPECT_FLOAT_EQ(material->GetTransparency(), 0.8f);
  EXPECT_EQ(arrow->SetOrigin(VekMathPoint(1, 2, 3), 1), S_OK);
  // The new origin height 3 less the tail length 20, which the refused -1 did not replace.
  EXPECT_FLOAT_EQ(Head(*arrow)->GetMatrix()->Apply(VekMathPointf()).GetZ(), -17.0f);
  arrow->Destroy();
}

TEST_F(NavigationRepTest, TheCompassHeadIsScaledTurnedAndPlaced) {
  auto* compass = new VekSUINavigationCompassRep(VekMathPoint(1, 2, 3), VekMathVector(0, -1, 0), 0.0f);
  const VekSUIKvxRep* head = Head(*compass);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->KvxRep(), nullptr);
  // Not turned: model Y to world -Z, model Z to world Y, 4 times, at the origin.
  const Vek4x4Matrix straight(VekMathVectorf(4, 0, 0), VekMathVectorf(0, 0, -4), VekMathVectorf(0, 4, 0),
                              VekMathVectorf(1, 2, 3));
  // The head is already there after construction, without a call to Update.
  EXPECT_EQ(*head->GetMatrix(), straight);
  // The head points along its own -Z: toward the direction.
  auto pointing = [](const Vek4x4Matrix& m) {
    // Subtracting the two transformed points cancels the translation and leaves direction times
    // scale. For the unturned matrix, (0, 0, -1) becomes (0, -4, 0).
    const VekMathPointf tip = m.Apply(VekMathPointf(0, 0, -1)), base = m.Apply(VekMathPointf());
    return std::vector<double>{tip.GetX() - base.GetX(), tip.GetY() - base.GetY(), tip.GetZ() - base.GetZ()};
  };
  auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
    for (int k = 0; k < 3; ++k)
      if (std::fabs(a[k] - b[k]) > 1e-5) return false;
    return true;
  };
  EXPECT_TRUE(near(pointing(straight), {0, -4, 0}));
  // Towards +X: a quarter turn about the vertical through the origin.
  EXPECT_EQ(compass->SetDirection(VekMathVector(1, 0, 0), 1), S_OK);
  const Vek4x4Matrix& m = *Head(*compass)->GetMatrix();
  EXPECT_TRUE(near(pointing(m), {4, 0, 0}));
  EXPECT_FLOAT_EQ(m.Apply(VekMathPointf()).GetZ(), 3.0f);
  // The same through the angle: (0, -1, 0) turned a quarter about +Z is (1, 0, 0).
  auto* turned = new VekSUINavigationCompassRep(VekMathPoint(1, 2, 3), VekMathVector(0, -1, 0),
                                                static_cast<float>(M_PI / 2));
  const Vek4x4Matrix& t = *Head(*turned)->GetMatrix();
  // Compared with a tolerance, since one head got its turn from a direction and the other from an
  // angle, and float rounding may differ.
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t(r, k), m(r, k), 1e-5);
  turned->Destroy();
  // A zero direction is refused.
  EXPECT_EQ(compass->SetDirection(VekMathVector(0, 0, 0), 1), E_FAIL);
  EXPECT_EQ(*Head(*compass)->GetMatrix(), m);
  // Hidden: no head, and every rebuild fails.
  EXPECT_EQ(compass->SetVisibility(1, 1), S_FALSE);
  EXPECT_EQ(compass->SetVisibility(0, 1), E_FAIL);
  EXPECT_EQ(compass->GetChildren()->Size(), 0);
  EXPECT_EQ(compass->Update(), E_FAIL);
  // Storing with flag 0 runs no rebuild, so it succeeds even while the head is hidden.
  EXPECT_EQ(compass->SetAngle(1.0f, 0), S_OK);
  EXPECT_EQ(compass->SetVisibility(1, 1), S_OK);
  EXPECT_EQ(compass->GetChildren()->Size(), 1);
  compass->Destroy();
}

TEST_F(NavigationRepTest, MissingModelsGiveAnEmptyTipAndHead) {
  // Cleared before either rep is made, because the compass builds its head during construction.
  unsetenv("VekGraphicPath");
  auto* arrow = new VekSUINavigationArrowRep(VekMathPoint(0, 0, 0), 20.0f, 5.0f);
  // A missing model is no failure: the child exists with a null model rep, whereas a hidden tip
  // has no child and fails the update.
  EXPECT_EQ(arrow->Update(), S_OK);
  EXPECT_EQ(Head(*arrow)->KvxRep(), nullptr);
  auto* compass = new VekSUINavigationCompassRep(VekMathPoint(), VekMathVector(0, -1, 0), 0.0f);
  EXPECT_EQ(compass->Update(), S_OK);
  EXPECT_EQ(Head(*compass)->KvxRep(), nullptr);
  arrow->Destroy();
  compass->Destroy();
}
