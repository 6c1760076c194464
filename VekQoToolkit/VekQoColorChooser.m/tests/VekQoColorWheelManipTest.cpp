/*
 * Checks a colour wheel with a hue ring around a colour-mixing triangle, from construction to
 * drags. The fixture makes a wheel under a father, finds its displayed parts by name and holds
 * weak references that tell whether the disc was rebuilt. Most drag tests move a simulated hand,
 * press and release its trigger, then compare the colour held with the messages heard; others
 * reach picking and projection through WheelPeer. With the default radius 40 and thickness 20, the
 * ring covers distances 20 to 40 from the centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "Vek3DBagRep.h"
#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekPixelImage.h"
#include "VekQoActivationBehavior.h"
#include "VekQoBox.h"
#include "VekQoColorChooserTestSupport.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekRepWeakRef.h"
#include "VekSUIImageRep.h"
#include "VekTexturePixelImage.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const double kPi = std::numbers::pi;

struct ColourWheel : ColourChooserFixture {
  VekQoColorWheelManip* Make() {
    auto* w = Keep(new VekQoColorWheelManip("Wheel", 0));
    w->SetFather(father);
    return w;
  }
  static Vek3DBagRep* Rep(VekQoColorWheelManip* w, const char* name) { return WheelPeer::Displayer(w)->Rep(name); }
  // The side of the disc's texture; 0 when it is not one picture with a texture.
  static int DiscSize(VekQoColorWheelManip* w) {
    Vek3DBagRep* disc = Rep(w, "ColorWheel");
    if (!disc || disc->GetChildren()->Size() != 1) return 0;
    // The list counts from 1, so a sole child is at [1], not [0].
    VekRep* picture = (*disc->GetChildren())[1];
    if (!picture->IsAKindOf("VekSUIImageRep")) return 0;
    const VekListPtr<VekRep>* quad = static_cast<Vek3DBagRep*>(picture)->GetChildren();
    if (quad->Size() != 1) return 0;
    VekMaterialApplication* application = static_cast<Vek3DRep*>((*quad)[1])->GetMaterialApplication();
    VekTexturePixelImage* texture = application ? application->GetGraphicMaterial()->GetTextureImage() : nullptr;
    return texture ? texture->GetPixelImage()->GetWidth() : 0;
  }
  // A weak reference to the wheel's disc, to tell whether it was rebuilt.
  VekRepWeakRef* Disc(VekQoColorWheelManip* w) {
    VekRepWeakRef* ref = Rep(w, "ColorWheel")->GetRepWeakRef();
    // The fixture releases the references at the end, so a test can still ask one after its disc
    // is gone; GetRep() then gives null.
    weakRefs.push_back(ref);
    return ref;
  }
  ~ColourWheel() override {
    for (VekRepWeakRef* r : weakRefs) r->Release();
  }
  std::vector<VekRepWeakRef*> weakRefs;
};

TEST_F(ColourWheel, ANewWheel) {
  VekQoColorWheelManip* w = Make();
  EXPECT_EQ(ColorOf(w), (Rgb{255, 0, 0}));
  EXPECT_EQ(WheelPeer::RGBA(w), VekVisColor(255, 0, 0, 0));  // the alpha is not copied
  EXPECT_EQ(w->Hue(), 0.0f);
  EXPECT_EQ(w->WheelRadius(), 40.0f);
  EXPECT_EQ(w->WheelThickness(), 20.0f);
  for (const char* name : {"ColorWheel", "wheelCursor", "triangleCursor"}) EXPECT_TRUE(Rep(w, name)) << name;
  // The disc: one picture of the 80 x 80 texture.
  EXPECT_EQ(DiscSize(w), 80);
  // The triangle cursor is tinted with the colour and textured with the circle.
  Vek3DBagRep* cursor = Rep(w, "triangleCursor");
  EXPECT_EQ(ShaderValues(cursor, "Color"), (std::vector<float>{1, 0, 0, 1}));
  VekGraphicMaterial* material = cursor->GetMaterialApplication()->GetGraphicMaterial();
  EXPECT_STREQ(material->GetShaderFile(), "VekQoColorPaletteWheelCursorShader");
  ASSERT_EQ(material->GetShaderParameterCount(), 2);
  EXPECT_STREQ(material->GetShaderParameterName(0), "CursorImage");
  EXPECT_EQ(material->GetShaderParameterImage(0)->GetWidth(), 32);
  // The area: 80 x 5 x 80 about the origin, eight times as thick for the hand.
  VekQoGeometricalArea* area = w->GeometricalArea(0);
  ASSERT_TRUE(area);
  const VekQoBox box = area->LayoutingBoundingBox(), active = area->ActivationBox();
  EXPECT_EQ(box.Corner(), VekMathPoint(-40, -2.5, -40));
  EXPECT_DOUBLE_EQ(box.U().Norm(), 80);
  EXPECT_DOUBLE_EQ(box.V().Norm(), 5);
  EXPECT_DOUBLE_EQ(active.V().Norm(), 40);
  EXPECT_DOUBLE_EQ(active.W().Norm(), 80);
}

TEST_F(ColourWheel, WithoutTheCirclePictureTheCursorIsUntextured) {
  unsetenv("VekGraphicPath");
  VekQoColorWheelManip* w = Make();
  Vek3DBagRep* cursor = Rep(w, "triangleCursor");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->GetMaterialApplication()->GetGraphicMaterial()->GetShaderParameterCount(), 1);
  EXPECT_EQ(ShaderValues(cursor, "Color"), (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(ColourWheel, SetColor) {
  VekQoColorWheelManip* w = Make();
  const struct {
    Rgb given, stored;
    bool rebuilt;
    float hue;
  } rows[] = {
      {{0, 255, 0}, {0, 255, 0}, true, 1 / 3.0f},
      {{0, 255, 0}, {0, 255, 0}, false, 1 / 3.0f},     // unchanged: nothing rebuilt
      {{300, -5, 128}, {255, 0, 128}, true, 0.916339f},
      {{300, -5, 128}, {255, 0, 128}, true, 0.916339f},  // compared before clamping
  };
  for (const auto& row : rows) {
    // Taken anew for each row, before the colour is set: a rebuild ends the disc that the previous
    // row's reference followed.
    VekRepWeakRef* disc = Disc(w);
    EXPECT_EQ(w->SetColor(row.given[0], row.given[1], row.given[2]), S_OK);
    EXPECT_EQ(ColorOf(w), row.stored);
    EXPECT_EQ(disc->GetRep() == nullptr, row.rebuilt) << row.given[0];
    // For (255, 0, 128) the hue falls short of a full turn by 128/255 of a sixth: 1 - 0.50196 / 6,
    // about 0.91634.
    EXPECT_NEAR(w->Hue(), row.hue, 1e-5f);
    // The angle runs against the hue: 1/3 gives 2 pi - 2 pi / 3 = 4 pi / 3, about 4.18879.
    EXPECT_NEAR(w->RingAngle(), 2 * kPi - 2 * kPi * row.hue, 1e-5);
  }
  EXPECT_TRUE(Heard().empty());  // setting sends nothing
}

TEST_F(ColourWheel, RefusedSizesKeepTheOldOnes) {
  VekQoColorWheelManip* w = Make();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN fails every ordered comparison, so a check for "too small or too large" alone would let it
  // through.
  for (float radius : {kNaN, inf, -3.0f, 0.5f, VekQoColorWheelManip::MaxWheelRadius + 1.0f})
    EXPECT_EQ(w->SetWheelRadius(radius), E_FAIL) << radius;
  // The thickness has to stay below the radius: at radius 40, both 40 itself and 41 are refused.
  for (float thickness : {kNaN, inf, 0.0f, -1.0f, 40.0f, 41.0f}) EXPECT_EQ(w->SetWheelThickness(thickness), E_FAIL);
  EXPECT_EQ(w->WheelRadius(), 40.0f);
  EXPECT_EQ(w->WheelThickness(), 20.0f);

  VekRepWeakRef* disc = Disc(w);
  EXPECT_EQ(w->SetWheelRadius(50.0f), S_OK);
  EXPECT_FALSE(disc->GetRep());
  EXPECT_EQ(w->SetWheelThickness(10.0f), S_OK);
  // The disc and the area follow: a 100-pixel texture, a 100 x 5 x 100 box.
  EXPECT_EQ(DiscSize(w), 100);
  const VekQoBox box = w->GeometricalArea(0)->LayoutingBoundingBox();
  EXPECT_EQ(box.Corner(), VekMathPoint(-50, -2.5, -50));
  EXPECT_DOUBLE_EQ(box.W().Norm(), 100);
}

TEST_F(ColourWheel, ActivationPulsesStrongly) {
  VekQoColorWheelManip* w = Make();
  ClearPulses();
  w->Activate(1, 1);
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].hand, 1u);
  EXPECT_EQ(Pulses()[0].value, 1.0);
}

// A drag with the trigger held through steps of the hand; the wheel at the
// world's origin, so the texture point (x, y) is the hand at (x - 40, 0, y - 40).
struct Step {
  double x, z;
  Rgb colour;
  float hue;
};

TEST_F(ColourWheel, Drags) {
  // On the ring the hue is the turn from +x towards +z, with +x itself giving 1, not 0. (0, 30) is
  // a quarter turn, hue 0.25: 6 x 0.25 = 1.5, so green is full and red half, 127.5 rounded to 128.
  // At the triangle's centre red, white and black weigh a third each: 510 / 3 = 170 and 255 / 3 =
  // 85. At (-30, -10) no red is left, only a grey between white and black.
  const struct {
    const char* what;
    std::vector<Step> steps;
  } rows[] = {
      {"the ring at (70, 40), then (40, 70)", {{30, 0, {255, 0, 0}, 1.0f}, {0, 30, {128, 255, 0}, 0.25f}}},
      {"the exact centre keeps the hue of a ring drag",
       {{30, 0, {255, 0, 0}, 1.0f}, {0, 0, {255, 0, 0}, 1.0f}, {-30, 0, {0, 255, 255}, 0.5f}}},
      {"outside both parts nothing changes until the ring",
       {{48, 48, {255, 0, 0}, 0.0f}, {-39.5, 39.5, {255, 0, 0}, 0.0f}, {-30, 0, {0, 255, 255}, 0.5f}}},
      {"a ring drag turns the hue wherever the hand goes",
       {{30, 0, {255, 0, 0}, 1.0f}, {-80, 0, {0, 255, 255}, 0.5f}}},
      {"the triangle, then outside it: the pick sticks to the edge",
       {{0, 0, {170, 85, 85}, 0.0f}, {-30, -10, {83, 83, 83}, 0.0f}, {0, 0, {170, 85, 85}, 0.0f}}},
  };
  for (const auto& row : rows) {
    VekQoColorWheelManip* w = Make();
    w->Activate(1, 1);
    // The press falls about 84.9 from the centre, off the disc, so the steps decide which part the
    // drag takes.
    Hand(60, 0, 60);
    Press();
    std::vector<std::string> expected;
    for (const Step& s : row.steps) {
      Hand(s.x, 0.5, s.z);
      EXPECT_EQ(ColorOf(w), s.colour) << row.what << " at " << s.x << ", " << s.z;
      EXPECT_NEAR(w->Hue(), s.hue, 1e-6f) << row.what << " at " << s.x << ", " << s.z;
      // A step is heard with status 1 even when it changes nothing: (-39.5, 39.5) is inside the
      // square texture but about 55.9 from the centre, and red is sent again.
      expected.push_back("colour " + std::to_string(s.colour[0]) + " " + std::to_string(s.colour[1]) + " " +
                         std::to_string(s.colour[2]) + " status 1");
    }
    Release();
    const Rgb last = row.steps.back().colour;
    expected.push_back("colour " + std::to_string(last[0]) + " " + std::to_string(last[1]) + " " +
                       std::to_string(last[2]) + " status 0");
    EXPECT_EQ(Heard(), expected) << row.what;
    EXPECT_FALSE(WheelPeer::RingDrag(w));
    EXPECT_FALSE(WheelPeer::TriangleDrag(w));
    // The next row's wheel sits at the same place, so this one is deactivated before the hand
    // moves again.
    w->Desactivate(1, 1);
  }
}

TEST_F(ColourWheel, PicksReadTheStoredVertices) {
  VekQoColorWheelManip* w = Make();
  // A texture for hue 0.25 stores its triangle; the hue field goes back to 0.
  WheelPeer::SetShape(w, 40, 20, 0.25f);
  // The texture was made just to store its vertices; the reference handed back is released here.
  WheelPeer::Texture(w)->Release();
  WheelPeer::SetShape(w, 40, 20, 0.0f);
  // Just inside vertex A of that triangle (outside the hue-0 one): a triangle pick.
  EXPECT_EQ(WheelPeer::Pick(w, 40, 59), 2);
  const Rgb c = ColorOf(w);
  // The weights come from the stored triangle but the pure colour from the hue field, now 0:
  // nearly pure red, not the (128, 255, 0) of hue 0.25.
  EXPECT_GT(c[0], 240);
  EXPECT_EQ(c[1], c[2]);
  EXPECT_LT(c[1], 10);
}

TEST_F(ColourWheel, AFlatTriangleKeepsTheColour) {
  VekQoColorWheelManip* w = Make();
  // Three equal points enclose no area, so a pick has no weights to work out; 0 means that neither
  // part was taken.
  WheelPeer::SetVertices(w, {40, 40, 40, 40, 40, 40});
  EXPECT_EQ(WheelPeer::Pick(w, 40, 40), 0);
  EXPECT_FALSE(WheelPeer::TriangleDrag(w));
  EXPECT_EQ(ColorOf(w), (Rgb{255, 0, 0}));
  // A wheel thicker than its radius has no triangle: the ring is everything within R.
  ASSERT_EQ(w->SetWheelRadius(10.0f), S_OK);
  // (0, 0) is the corner of a texture now 20 x 20, about 14.1 from its centre (10, 10) and so
  // outside the radius.
  EXPECT_EQ(WheelPeer::Pick(w, 0, 0), 0);
  EXPECT_FALSE(WheelPeer::TriangleDrag(w));
  EXPECT_EQ(ColorOf(w), (Rgb{255, 0, 0}));
}

TEST_F(ColourWheel, TheTouchingPoint) {
  const VekMathLine yAxis(VekMathPoint(), VekMathVector(0, 1, 0));
  auto turned = [&](double degrees, double x, double y, double z) {
    VekMathTransformation t(degrees * kPi / 180.0, yAxis);
    t.SetVector(VekMathVector(x, y, z));
    return t;
  };
  // The expected point is the hand times its offset, brought into the wheel's frame and flattened
  // to y = 0. In the second row that is 40 - 10 = 30 whatever the turn; the other product would
  // swing the 10 into z. In the last row the half turn makes the offset -5, so 25 - 5 = 20.
  const struct {
    const char* what;
    VekMathTransformation inFather, position, offset, hand;
    VekMathPoint projected;
  } rows[] = {
      {"dropped on the plane", {}, {}, {}, turned(0, 30, 7, -12), {30, 0, -12}},
      // Not the hand x inverse(position in father): the hand turning in place moves nothing.
      {"moved in its father, the hand turned in place", VekMathTransformation(VekMathVector(10, 0, 0)), {}, {},
       turned(90, 40, 0, 0), {30, 0, 0}},
      {"the contact offset", {}, {}, VekMathTransformation(VekMathVector(5, 0, 0)), turned(0, 25, 0, 0), {30, 0, 0}},
      {"the offset turns with the hand", {}, {}, VekMathTransformation(VekMathVector(5, 0, 0)),
       turned(180, 25, 0, 0), {20, 0, 0}},
  };
  for (const auto& row : rows) {
    VekQoColorWheelManip* w = Make();
    w->SetPositionInFatherRef(row.inFather, 0);
    static_cast<VekQoContactActivationBehavior*>(w->ActivationBehavior())->SetOffsetTransfoInLocalRef(row.offset);
    linked.rig.SetPose(kRight, row.hand);
    const VekMathPoint p = WheelPeer::Projected(w);
    EXPECT_NEAR(p.GetX(), row.projected.GetX(), 1e-9) << row.what;
    EXPECT_NEAR(p.GetY(), 0.0, 1e-9) << row.what;
    EXPECT_NEAR(p.GetZ(), row.projected.GetZ(), 1e-9) << row.what;
  }
  // Mirrored in Y and raised, as the palette places it: the plane goes with it.
  VekQoColorWheelManip* w = Make();
  // Nine axis coefficients come first, then the shift (0, 100, 0). A hand at height 103 is 3 above
  // the raised plane, -3 in the mirrored frame, and projects to 0.
  const double mirror[12] = {1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 100, 0};
  VekMathTransformation position;
  position.SetCoef(mirror);
  w->SetPosition(position, 1);
  Hand(30, 103, -12);
  const VekMathPoint p = WheelPeer::Projected(w);
  EXPECT_NEAR(p.GetX(), 30, 1e-9);
  EXPECT_NEAR(p.GetY(), 0, 1e-9);
  EXPECT_NEAR(p.GetZ(), -12, 1e-9);
}

TEST_F(ColourWheel, AStepWithoutTheHandChangesNothing) {
  VekQoColorWheelManip* w = Make();
  Hand(30, 0, 0);
  WheelPeer::DragBegin(w);
  // The tracker is lost after the drag has begun, so the step has no hand position and sends no
  // message, unlike a step that misses both parts.
  linked.rig.Handle()->SetTrackerTracked(kRight, 0);
  WheelPeer::DragChanged(w);
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(WheelPeer::RingDrag(w));
  EXPECT_EQ(ColorOf(w), (Rgb{255, 0, 0}));
}

TEST_F(ColourWheel, ADragCutShortEndsAsAReleaseDoes) {
  VekQoColorWheelManip* w = Make();
  w->Sleep(1, 1);
  VekQoActivationBehavior* contact = w->ActivationBehavior();
  Hand(30, 0, 0);  // the touch wakes it
  ASSERT_EQ(w->State(), VekQoManipulatorActivated);
  Press();
  // The activity must return to 1 when sleep ends the drag, or the next touch could not wake the
  // wheel.
  EXPECT_EQ(contact->Activity(), 0);  // the drag keeps it awake
  Hand(30.5, 0, 0);
  ASSERT_EQ(WheelPeer::ShowProjectedPoint(w, VekMathPoint(1, 0, 1)), S_OK);
  ASSERT_EQ(WheelPeer::ShowTrackerPoint(w), S_OK);
  w->Sleep(1, 1);
  // Sleep sends the status 0 that a release would have sent. Reading Heard() also empties it,
  // which the later check for silence relies on.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"colour 255 0 0 status 1", "colour 255 0 0 status 0"}));
  EXPECT_EQ(contact->Activity(), 1);
  EXPECT_FALSE(Rep(w, "projectedPoint"));
  EXPECT_FALSE(Rep(w, "trackerPoint"));
  // Touched again with the trigger still held: the old drag's changes and end are not heard.
  Hand(0, 0, 30);
  ASSERT_EQ(w->State(), VekQoManipulatorActivated);
  Hand(0, 0, 31);
  Release();
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(ColorOf(w), (Rgb{255, 0, 0}));
  // A new drag is heard again.
  Press();
  Hand(0, 0, 30);
  Release();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"colour 128 255 0 status 1", "colour 128 255 0 status 0"}));
}

TEST_F(ColourWheel, ADeactivationMidDragEndsItWithoutWakingTheContact) {
  VekQoColorWheelManip* w = Make();
  w->Sleep(1, 1);
  Hand(30, 0, 0);
  Press();
  Hand(30.5, 0, 0);
  w->Desactivate(1, 1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"colour 255 0 0 status 1", "colour 255 0 0 status 0"}));
  // Unlike after a sleep, the activity stays 0, so that a touch does not wake a wheel that was
  // deactivated.
  EXPECT_EQ(w->ActivationBehavior()->Activity(), 0);
  Release();
}

}  // namespace
