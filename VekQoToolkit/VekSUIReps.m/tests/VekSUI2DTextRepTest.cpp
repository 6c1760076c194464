/*
 * Checks the geometry, attributes and update rules of a label rep that draws one line of text over
 * an optional nine-face background. The tests build a rep, change it through its setters, and read
 * the result back from its bounding box and its child reps. Those children have a fixed order, the
 * text first and the background second, and the helpers below depend on it. Setters called with a
 * last argument of 0 only store their value, so a test must call Update before it looks at what is
 * drawn.
 */
#include <gtest/gtest.h>

#include "Vek2DGeometricTextGP.h"
#include "Vek3DCustomRep.h"
#include "VekRepTreeDump.h"
#include "VekSUI2DTextRep.h"
#include "VekSurfacicRep.h"

// With the platform's fixed metrics (0.6 x height per code point), "Hello" at
// height 6 is 18 wide and 6 high, and "a" is 3.6 wide: margins of 10.8 left
// and right and 3.6 below and above.
namespace {

const VekUnicodeString kHello("Hello");

struct Box {
  float c[8];
};
Box BoxOf(const VekSUI2DTextRep& rep) {
  Box b;
  rep.BoundingBox(b.c);
  return b;
}
void ExpectBox(const VekSUI2DTextRep& rep, float left, float bottom, float right, float top) {
  const Box b = BoxOf(rep);
  // Corners run counter-clockwise from bottom left as x, y pairs, so a swapped corner order fails
  // even when the extents are right.
  const float expected[8] = {left, bottom, right, bottom, right, top, left, top};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(b.c[i], expected[i], 1e-4) << "corner value " << i;
}

// The child list counts from 1. The cast gives null for a child of another type, and Background
// may be called only when the label has two children.
Vek3DCustomRep* TextChild(const Vek3DBagRep& rep) { return dynamic_cast<Vek3DCustomRep*>((*rep.GetChildren())[1]); }
VekSurfacicRep* Background(const Vek3DBagRep& rep) {
  return dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[2]);
}
const Vek2DGeometricTextGP* Text(const Vek3DBagRep& rep) {
  return dynamic_cast<const Vek2DGeometricTextGP*>(TextChild(rep)->GetPrimitive(1));
}

// A rebuild makes a new text child, so an unchanged count shows that a setter left the drawing
// alone.
int Rebuilds() { return Vek3DCustomRep::CreatedCount(); }

}  // namespace

TEST(VekSUI2DTextRep, DefaultLabelIsTheTextWithMarginsAndABackground) {
  // Counted before the rep exists, so the comparison after Destroy also covers the children,
  // primitives and attributes it created.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekSUI2DTextRep* rep = new VekSUI2DTextRep(kHello, VekUnicodeString("second"), 1);
  EXPECT_STREQ(rep->IsA(), "VekSUI2DTextRep");
  EXPECT_STREQ(rep->GetMetaObject()->GetBase()->GetName(), "Vek3DFinalBagRep");
  EXPECT_NEAR(rep->Width(), 18.0f + 6 * 3.6f, 1e-4);
  EXPECT_NEAR(rep->Height(), 6.0f + 2 * 3.6f, 1e-4);
  ExpectBox(*rep, 0.0f, -3.6f, 39.6f, 9.6f);
  // The two middle points take half the height as their y.
  EXPECT_NEAR(rep->LeftMiddlePoint().GetX(), 0.0f, 1e-4);
  EXPECT_NEAR(rep->LeftMiddlePoint().GetY(), 6.6f, 1e-4);
  EXPECT_NEAR(rep->RightMiddlePoint().GetX(), 39.6f, 1e-4);
  EXPECT_NEAR(rep->RightMiddlePoint().GetY(), 6.6f, 1e-4);

  // Stops the test here if a child is missing, because the helpers index the list without checking
  // its size.
  ASSERT_EQ(rep->GetChildren()->Size(), 2);
  // The text after the left margin, its anchor raised by half its height;
  // type 1 in the depth bits, opaque white.
  const Vek2DGeometricTextGP* text = Text(*rep);
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->GetAttributes().anchor[0], 10.8f, 1e-4);
  EXPECT_FLOAT_EQ(text->GetAttributes().anchor[1], 3.0f);
  EXPECT_FLOAT_EQ(text->GetAttributes().height, 6.0f);
  EXPECT_EQ(text->GetAttributes().mode, 0x20000);
  EXPECT_FLOAT_EQ(text->GetAttributes().values[2], -10000.0f);
  // The type sits in bits 4 and 5 of the flag word: type 1 gives 0x10 here, and type 2 gives 0x20
  // in a later test.
  EXPECT_EQ(TextChild(*rep)->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040411u);
  EXPECT_EQ(TextChild(*rep)->GetPrimitiveAttributes(1)->GetColorWord(), 0xFFFFFFFFu);
  // Nine background faces, translucent black (alpha 127), behind the text.
  VekSurfacicRep* background = Background(*rep);
  ASSERT_EQ(background->GetPrimitiveCount(), 9);
  // The low byte 0xA1 is 0x80 for transparency, 0x20 for the depth bits and 0x01. The depth bits
  // are the background's own and stay 0x20 when the text's type changes.
  EXPECT_EQ(background->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF0404A1u);
  EXPECT_EQ(background->GetPrimitiveAttributes(1)->GetColorWord(), 0x0000007Fu);
  EXPECT_EQ(background->GetTransparentMode(), 1);
  EXPECT_FLOAT_EQ(dynamic_cast<const Vek3DFaceGP*>(background->GetPrimitive(1))->GetVertices()[2], -1.0f);
  // Every sphere is centred on the origin with the text width as radius.
  for (const Vek3DRep* r : {static_cast<const Vek3DRep*>(rep), static_cast<const Vek3DRep*>(TextChild(*rep)),
                            static_cast<const Vek3DRep*>(background)})
    EXPECT_FLOAT_EQ(r->GetBoundingElement().GetRadius(), 18.0f);
  rep->Destroy();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(VekSUI2DTextRep, AnchoringsAndTheBackgroundFlagMoveAndSizeTheBox) {
  struct Case {
    const char* what;
    VekSUITextPosition horizontal, vertical;
    unsigned char background;
    float left, bottom, right, top;
  };
  // With a background the box is 13.2 high, margins included, and centring lowers it by half of
  // that: -3.6 - 6.6 = -10.2 and 9.6 - 6.6 = 3.0. Horizontal value 0 moves it left by its full
  // width, 39.6 with margins or 18 without.
  const Case cases[] = {
      {"start at the anchor", 1, 2, 1, 0.0f, -3.6f, 39.6f, 9.6f},
      {"end at the anchor", 0, 2, 1, -39.6f, -3.6f, 0.0f, 9.6f},
      {"centred vertically", 1, 3, 1, 0.0f, -10.2f, 39.6f, 3.0f},
      {"any other vertical value", 1, 7, 1, 0.0f, -3.6f, 39.6f, 9.6f},
      {"no background", 1, 2, 0, 0.0f, 0.0f, 18.0f, 6.0f},
      {"no background, end and centre", 0, 3, 0, -18.0f, -3.0f, 0.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VekSUI2DTextRep* rep = new VekSUI2DTextRep(kHello, VekUnicodeString(), c.horizontal);
    rep->SetTextVerticalPosition(c.vertical, 0);
    rep->SetDisplayBackground(c.background, 1);
    // Needed for the cases that keep the background: the flag is then unchanged, its setter
    // rebuilds nothing, and the stored vertical position would stay unapplied.
    EXPECT_EQ(rep->Update(), S_OK);
    ExpectBox(*rep, c.left, c.bottom, c.right, c.top);
    EXPECT_EQ(rep->GetChildren()->Size(), c.background ? 2 : 1);
    rep->Destroy();
  }
}

TEST(VekSUI2DTextRep, UnchangedValuesAreRefusedOrIgnoredAndFlagZeroOnlyStores) {
  VekSUI2DTextRep* rep = new VekSUI2DTextRep(kHello, VekUnicodeString("s"), 1);
  const std::string drawn = VekDumpRepTree(rep);
  const int builds = Rebuilds();
  EXPECT_EQ(rep->SetPrimaryText(kHello, 1), E_FAIL);
  EXPECT_EQ(rep->SetSecondaryText(VekUnicodeString("s"), 1), E_FAIL);
  // Zero, negative and unchanged heights are all ignored, even with the flag set to 1.
  for (float height : {0.0f, -2.0f, 6.0f}) rep->SetPrimaryTextHeight(height, 1);
  rep->SetTextPosition(1, 1);
  rep->SetTextVerticalPosition(2, 1);
  rep->SetDisplayBackground(1, 1);
  EXPECT_EQ(Rebuilds(), builds);
  EXPECT_FLOAT_EQ(rep->PrimaryTextheight(), 6.0f);
  // The secondary text is never drawn.
  EXPECT_EQ(rep->SetSecondaryText(VekUnicodeString("other"), 1), S_OK);
  // Comparing the whole tree dump shows that a changed secondary text is stored without altering
  // the drawing.
  EXPECT_EQ(VekDumpRepTree(rep), drawn);
  EXPECT_STREQ(rep->SecondaryText().ConvertToChar(), "other");

  EXPECT_EQ(rep->SetPrimaryText(VekUnicodeString("Hi"), 0), S_OK);
  rep->SetPrimaryTextHeight(10.0f, 0);
  // Until Update runs, the text child and Width still describe "Hello" at height 6, although the
  // new text and height are already stored.
  EXPECT_STREQ(Text(*rep)->GetText().ConvertToChar(), "Hello");
  EXPECT_NEAR(rep->Width(), 39.6f, 1e-4);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_STREQ(rep->PrimaryText().ConvertToChar(), "Hi");
  // "Hi" at height 10: 12 wide, "a" 6 wide.
  EXPECT_NEAR(rep->Width(), 12.0f + 36.0f, 1e-4);
  // One margin of 6 below and one above: 10 + 2 x 6 = 22.
  EXPECT_NEAR(rep->Height(), 10.0f + 12.0f, 1e-4);
  rep->Destroy();
}

TEST(VekSUI2DTextRep, TextAlphaNeverMakesItTransparentButABackgroundAlphaOfMinusOneDoes) {
  VekSUI2DTextRep* rep = new VekSUI2DTextRep(kHello, VekUnicodeString(), 1);
  // Out-of-range components are not wrapped: 300 becomes 0x00 and -1 becomes 0xFF, while 10 and
  // 100 pass through as 0x0A and 0x64, which gives the colour word 0x00FF0A64.
  rep->SetPrimaryTextColor(300, -1, 10, 100, 0);
  rep->SetBackgroundColor(20, 30, 40, -1, 0);
  rep->SetType(2);
  EXPECT_EQ(rep->Update(), S_OK);
  EXPECT_EQ(TextChild(*rep)->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040421u);
  EXPECT_EQ(TextChild(*rep)->GetPrimitiveAttributes(1)->GetColorWord(), 0x00FF0A64u);
  EXPECT_EQ(TextChild(*rep)->GetTransparentModeCallCount(), 0);
  EXPECT_EQ(Background(*rep)->GetPrimitiveAttributes(9)->GetFlagWord(), 0xFF0404A1u);
  // The alpha of -1 is stored as 0xB3, which is 179, after 20, 30 and 40 as 0x14, 0x1E and 0x28.
  // Reading face 9 shows that the colour reaches the last face too.
  EXPECT_EQ(Background(*rep)->GetPrimitiveAttributes(9)->GetColorWord(), 0x141E28B3u);
  EXPECT_EQ(Background(*rep)->GetTransparentMode(), 1);
  // An opaque background: no transparency bit and no transparent mode; a type
  // out of 0 to 3 leaves the depth bits clear.
  rep->SetBackgroundColor(20, 30, 40, 255, 0);
  rep->SetType(4);
  rep->Update();
  EXPECT_EQ(Background(*rep)->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040421u);
  // The count is zero although the previous background had its mode set, because Update replaced
  // that child with a new one.
  EXPECT_EQ(Background(*rep)->GetTransparentModeCallCount(), 0);
  EXPECT_EQ(TextChild(*rep)->GetPrimitiveAttributes(1)->GetFlagWord(), 0xFF040401u);
  rep->Destroy();
}
