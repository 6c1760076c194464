// The slider's reps, texts and area. With the platform's fixed metrics a
// text at height 6 is 3.6 wide a character: "0.000000  " is 36 wide.
#include "VekQoSliderManipTestSupport.h"

namespace {
struct SliderRepsTest : SliderScene {};

constexpr unsigned int kWhite = 0xFFFFFFFFu, kBlue = 0x42A2DAFFu;

void ExpectBand(OpenSlider* s, const char* name, VekMathPoint from, VekMathPoint to, float radius, unsigned int rgb) {
  SCOPED_TRACE(name);
  const BandParts parts = PartsOf(s->Elastic(name));
  const VekMathVector half = (to - from) * 0.5;
  EXPECT_POINT(parts.middle, from.GetX() + half.GetX(), from.GetY() + half.GetY(), from.GetZ() + half.GetZ());
  EXPECT_NEAR(parts.halfLength, half.Norm(), 1e-4);
  EXPECT_FLOAT_EQ(parts.radius, radius);
  // Opaque but for the far end; the colour's own alpha is not used.
  EXPECT_EQ(parts.cylinderColor, rgb << 8 | 0xFFu);
  EXPECT_EQ(parts.nearColor, rgb << 8 | 0xFFu);
  EXPECT_EQ(parts.farColor, rgb << 8 | 25u);
}

void ExpectText(OpenSlider* s, const char* name, const char* text, VekMathPoint at, unsigned int color) {
  SCOPED_TRACE(name);
  VekSUI2DTextRep* rep = s->Text(name);
  ASSERT_NE(rep, nullptr);
  EXPECT_STREQ(rep->PrimaryText().ConvertToChar(), text);
  EXPECT_POINT(PlacedAt(rep), at.GetX(), at.GetY(), at.GetZ());
  EXPECT_EQ(TextColor(rep), color);
  EXPECT_EQ(rep->DisplayBackground(), 0);
  EXPECT_FLOAT_EQ(rep->PrimaryTextheight(), 6.0f);
}

// The sphere's first vertex is its top: the centre raised by the radius (7).
void ExpectCursor(OpenSlider* s, VekMathPoint at) {
  auto* child = dynamic_cast<VekSurfacicRep*>((*s->Sphere()->GetChildren())[1]);
  ASSERT_NE(child, nullptr);
  auto* face = dynamic_cast<const Vek3DFaceGP*>(child->GetPrimitive(1));
  ASSERT_NE(face, nullptr);
  const auto& v = face->GetVertices();
  EXPECT_POINT(VekMathPoint(v[0], v[1], v[2]), at.GetX(), at.GetY() + 7, at.GetZ());
  EXPECT_EQ(child->GetPrimitiveAttributes(1)->GetColorWord(), 0x42A2DAFFu);
}

void ExpectBox(const VekQoBox& box, double x0, double y0, double z0, double x1, double y1, double z1) {
  const VekQoBounds b(box);
  const double expected[6] = {x0, y0, z0, x1, y1, z1};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b.v[i], expected[i], 1e-4) << "bound " << i;
}
}  // namespace

TEST_F(SliderRepsTest, ADefaultSliderAndOneAtForty) {
  auto* s = new OpenSlider();
  ExpectBand(s, "Bar", VekMathPoint(0, 0, 0), VekMathPoint(100, 0, 0), 2.0f, 0xFFFFFFu);
  ExpectBand(s, "ProgressBar", VekMathPoint(0, 0, 0), VekMathPoint(0, 0, 0), 2.1f, 0x21A2DAu);
  ExpectCursor(s, VekMathPoint(0, 0, 0));
  ExpectText(s, "LowerBoundaryVisu", "0.000000  ", VekMathPoint(-36, 0, 0), kWhite);
  ExpectText(s, "UpperBoundaryVisu", "100.000000  ", VekMathPoint(100, 0, 0), kWhite);
  for (const char* name : {"Bar", "ProgressBar", "Cursor", "LowerBoundaryVisu", "UpperBoundaryVisu"})
    EXPECT_EQ(s->Shown(name), 1) << name;
  // The value text comes with the first move of the cursor: centred on it, 15 along the normal.
  EXPECT_EQ(s->Text("CursorValue"), nullptr);
  s->SetValue(0);
  ExpectText(s, "CursorValue", "0.000000  ", VekMathPoint(-18, 0, 15), kWhite);
  // The texts stand upright: along +X, their height along +Z, facing -Y.
  VekMathTransformation t;
  VekIVRepServices::GetBagRepTransfo(s->Text("CursorValue"), t);
  VekMath3x3Matrix m;
  t.GetMatrix(m);
  EXPECT_EQ(m.GetColumn(0), VekMathVector(1, 0, 0));
  EXPECT_EQ(m.GetColumn(1), VekMathVector(0, 0, 1));
  EXPECT_EQ(m.GetColumn(2), VekMathVector(0, -1, 0));

  // The box of the bar (8 across), grown by the minimum text and up to z = 27;
  // the activation box 1.2 times as long, 15 times as wide, as high.
  VekQoGeometricalArea* area = s->GeometricalArea(0);
  ASSERT_NE(area, nullptr);
  EXPECT_STREQ(area->Name().ConvertToChar(), "S_GeomArea");
  ExpectBox(area->LayoutingBoundingBox(), -36, -4, -4, 100, 4, 27);
  ExpectBox(area->ActivationBox(), 32 - 81.6, -60, -4, 32 + 81.6, 60, 27);

  s->SetValue(40);
  ExpectBand(s, "ProgressBar", VekMathPoint(0, 0, 0), VekMathPoint(40, 0, 0), 2.1f, 0x21A2DAu);
  ExpectCursor(s, VekMathPoint(40, 0, 0));
  ExpectText(s, "CursorValue", "40.000000  ", VekMathPoint(40 - 19.8, 0, 15), kWhite);
  float width = 0;
  EXPECT_EQ(s->GetTextWidth("40.000000  ", 6.0f, width), S_OK);
  EXPECT_FLOAT_EQ(width, 39.6f);
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderRepsTest, ASliderAlongZKeepsItsValueTextAlongTheNormal) {
  auto* s = new OpenSlider();
  s->SetValue(40);
  s->SetDirection(VekMathVector(0, 0, 1));
  ExpectBand(s, "Bar", VekMathPoint(0, 0, 0), VekMathPoint(0, 0, 100), 2.0f, 0xFFFFFFu);
  ExpectBand(s, "ProgressBar", VekMathPoint(0, 0, 0), VekMathPoint(0, 0, 40), 2.1f, 0x21A2DAu);
  ExpectCursor(s, VekMathPoint(0, 0, 40));
  ExpectText(s, "LowerBoundaryVisu", "0.000000  ", VekMathPoint(0, 0, -36), kWhite);
  ExpectText(s, "UpperBoundaryVisu", "100.000000  ", VekMathPoint(0, 0, 100), kWhite);
  s->SetValue(50);
  ExpectText(s, "CursorValue", "50.000000  ", VekMathPoint(15, 0, 50 - 19.8), kWhite);
  // 8 across X and Y; the activation box still 15 times as wide along Y.
  ExpectBox(s->GeometricalArea(0)->LayoutingBoundingBox(), -4, -4, -36, 4, 4, 100);
  ExpectBox(s->GeometricalArea(0)->ActivationBox(), -4.8, -60, -36, 4.8, 60, 100);
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderRepsTest, TheValueTextIsBlueWhileActivated) {
  auto* s = Make(new OpenSlider());
  Hand(20, 0, 0);
  ASSERT_EQ(s->State(), VekQoManipulatorActivated);
  EXPECT_EQ(TextColor(s->Text("CursorValue")), kBlue);
  Press();
  Hand(30, 0, 0);
  EXPECT_EQ(TextColor(s->Text("CursorValue")), kBlue);  // rebuilt at the move, still blue
  EXPECT_STREQ(s->Text("CursorValue")->PrimaryText().ConvertToChar(), "30.000000  ");
  Release();
  Hand(30, 0, -200);
  ASSERT_EQ(s->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(TextColor(s->Text("CursorValue")), kWhite);
  EXPECT_EQ(TextColor(s->Text("LowerBoundaryVisu")), kWhite);
  EXPECT_EQ(TextColor(s->Text("UpperBoundaryVisu")), kWhite);
  // The texts grew the area at the drag's end: still the same box here.
  ExpectBox(s->GeometricalArea(0)->LayoutingBoundingBox(), -36, -4, -4, 100, 4, 27);
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderRepsTest, VisibilityColourAndEndsRedrawTheBars) {
  auto* s = new OpenSlider();
  s->SetValue(40);
  struct Row {
    unsigned char asked, shown;
  };
  for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{2, 0}, Row{1, 1}}) {
    SCOPED_TRACE(int(r.asked));
    s->SetSliderVisibility(r.asked);
    for (const char* name : {"Bar", "ProgressBar", "Cursor"}) EXPECT_EQ(s->Shown(name), r.shown) << name;
    EXPECT_EQ(s->Shown("CursorValue"), 1);
    // Shown again where the value puts them.
    ExpectBand(s, "ProgressBar", VekMathPoint(0, 0, 0), VekMathPoint(40, 0, 0), 2.1f, 0x21A2DAu);
    ExpectCursor(s, VekMathPoint(40, 0, 0));
  }
  s->SetBarColor(VekVisColor(10, 20, 30, 0));
  VekVisColor c;
  s->GetBarColor(c);
  EXPECT_EQ(c, VekVisColor(10, 20, 30, 0));
  ExpectBand(s, "Bar", VekMathPoint(0, 0, 0), VekMathPoint(100, 0, 0), 2.0f, 0x0A141Eu);

  // A new end keeps the length; the progress bar and the cursor go back to the start.
  s->SetEndPoint(VekMathPoint(150, 0, 0));
  double length = 0;
  s->GetLength(length);
  EXPECT_EQ(length, 100);
  ExpectBand(s, "Bar", VekMathPoint(0, 0, 0), VekMathPoint(150, 0, 0), 2.0f, 0x0A141Eu);
  ExpectCursor(s, VekMathPoint(0, 0, 0));
  ExpectText(s, "UpperBoundaryVisu", "100.000000  ", VekMathPoint(150, 0, 0), kWhite);
  // A new start moves the bar and the minimum text stays before the origin.
  s->SetStartPoint(VekMathPoint(10, 0, 0));
  ExpectBand(s, "Bar", VekMathPoint(10, 0, 0), VekMathPoint(150, 0, 0), 2.0f, 0x0A141Eu);
  ExpectText(s, "LowerBoundaryVisu", "0.000000  ", VekMathPoint(-36, 0, 0), kWhite);
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderRepsTest, LengthsWithoutExtentGiveFlatAreasAndNoNaN) {
  for (double length : {0.0, -50.0, 300.0}) {
    SCOPED_TRACE(length);
    auto* s = new OpenSlider();
    s->SetValue(40);
    s->SetLength(length);
    const double lo = std::min(0.0, length), hi = std::max(0.0, length);
    // The bar's own box, then the texts: the minimum text before the start
    // (36 wide), the maximum text's anchor at the end.
    ExpectBox(s->GeometricalArea(0)->LayoutingBoundingBox(), std::min(lo, -36.0), -4, -4, std::max(hi, 0.0), 4, 27);
    const VekQoBounds a(s->GeometricalArea(0)->ActivationBox());
    for (double v : a.v) EXPECT_TRUE(std::isfinite(v));
    s->SetValue(60);
    double point = -1;
    s->GetPointValue(point);
    EXPECT_NEAR(point, length > 0 ? 0.6 * length : 0.0, 1e-9);
    s->Release();
  }
  ExpectNothingLeft();
}

TEST_F(SliderRepsTest, TextsAreTheNumbersWithTwoBlanks) {
  auto* s = new OpenSlider();
  struct Row {
    double value;
    const char* text;
  };
  s->SetMinVal(-1e308);
  s->SetMaxVal(1e308);
  for (const Row& r : {Row{50, "50.000000  "}, Row{-0.25, "-0.250000  "}, Row{12.3456789, "12.345679  "}}) {
    s->SetValue(r.value);
    VekUnicodeString text;
    EXPECT_EQ(s->GetValueText(text), S_OK);
    EXPECT_STREQ(text.ConvertToChar(), r.text);
    EXPECT_STREQ(s->Text("CursorValue")->PrimaryText().ConvertToChar(), r.text);
  }
  // Every digit of the largest values, the range's texts too.
  VekUnicodeString text;
  s->GetMaxValueText(text);
  EXPECT_EQ(text.GetLengthInChar(), 309 + 7 + 2);
  s->GetMinValueText(text);
  EXPECT_EQ(text.GetLengthInChar(), 1 + 309 + 7 + 2);
  s->SetValue(1e308);
  double point = -1;
  s->GetPointValue(point);
  EXPECT_NEAR(point, 100, 1e-9);  // no overflow on the way
  s->Release();
  ExpectNothingLeft();
}
