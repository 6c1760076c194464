/*
 * Tests the icon-with-label widget: where its layouts put icon, title and plate, what its setters
 * return, and how content, style and background depend on the order of calls. The tests drive the
 * widget through its setters, then read the child manipulators by key and compare their positions
 * and boxes with figures worked out by hand. Shared numbers are a title of 0.6 x height per letter
 * and, for the horizontal and vertical styles, a margin of 3 and a gap of 2. The widgets are
 * released before the fixture checks that nothing is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "VekQoGeometricalArea.h"
#include "VekQoIconWithLabel.h"
#include "VekQoLabel.h"
#include "VekQoRepManipulator.h"
#include "VekQoWidgetScene.h"
#include "VekSUIImageRep.h"
#include "VekSUIKvxRep.h"

namespace {
using Icon = VekQoIconWithLabel;

struct OpenIcon : VekQoIconWithLabel {
  using VekQoIconWithLabel::VekQoIconWithLabel;
  using VekQoIconWithLabel::GetGraphicalContentType;
  using VekQoIconWithLabel::SetStyle;
  using VekQoIconWithLabel::UpdateLayout;
  // How deep layouts nest, to show that one in progress starts no other.
  int depth = 0, deepest = 0, layouts = 0;
  // The depth goes up before the real layout and down after it, so deepest exceeds 1 only if a
  // layout starts inside another. Only the horizontal style passes through here, so the counts
  // mean nothing for the other styles.
  HRESULT UpdateLayoutForHorizontalStyle() override {
    ++layouts;
    deepest = std::max(deepest, ++depth);
    const HRESULT hr = VekQoIconWithLabel::UpdateLayoutForHorizontalStyle();
    --depth;
    return hr;
  }
  VekQoManipulator* Part(const char* key) { return Manip(key); }
};

// Takes the lowest corner and the size. Widgets hang down from their top edge, so callers pass y
// as top minus height.
VekQoBox Slab(double x, double y, double z, double w, double h, double d) {
  return VekQoBox(VekMathPoint(x, y, z), VekMathVector(w, 0, 0), VekMathVector(0, h, 0), VekMathVector(0, 0, d));
}

void ExpectAt(VekQoManipulator* m, double x, double y, const std::string& what) {
  ASSERT_NE(m, nullptr) << what;
  // Moving the origin by the child's transformation and subtracting the origin again leaves just
  // the translation, in the widget's own coordinates.
  const VekMathVector t = m->PositionInFatherRef() * VekMathPoint(0, 0, 0) - VekMathPoint(0, 0, 0);
  EXPECT_NEAR(t.GetX(), x, 1e-4) << what;
  EXPECT_NEAR(t.GetY(), y, 1e-4) << what;
  EXPECT_NEAR(t.GetZ(), 0, 1e-4) << what;
}

// Compares the six outer bounds instead of corner and edges, so two descriptions of the same
// upright box pass, with an absolute tolerance of 1e-4.
void ExpectBox(const VekQoBox& box, const VekQoBox& want, const std::string& what) {
  const VekQoBounds a(box), b(want);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a.v[i], b.v[i], 1e-4) << what << " bound " << i;
}

struct IconTest : VekQoWidgetScene {};

}  // namespace

TEST_F(IconTest, LayoutsPlaceThePartsAndSizePlateAndArea) {
  // Expected values for one layout. In the horizontal row the icon centre is at x = 3 + 8 = 11 and
  // the title starts at 3 + 16 + 2 = 21; its top is at -(22 - 12) / 2 = -5. Centring moves
  // everything by (-30, 11), half the 60 by 22 size, so the icon lands at (-19, 0) and the title
  // at (-9, 6).
  struct Case {
    const char* name;
    Icon::UIStyle style;
    int alignment;
    bool title, content;
    double minWidth;
    double ox, oy, W, H;  // the widget's top-left corner and size
    double cx, cy, tx, ty;
    double px, pw, ph;  // plate corner x (its bottom is oy - H), width and height
  };
  // "Hello" at the default height measures 0.6 x 12 x 5 = 36 by 12 with the stand-in's metrics.
  const Case cases[] = {
      // 3 + 16 + 2 + 36 + 3 by max(12, 16) + 6.
      {"horizontal", Icon::Horizontal, 1, true, true, 0, 0, 0, 60, 22, 11, -11, 21, -5, 0, 60, 22},
      {"horizontal centred", Icon::Horizontal, 2, true, true, 0, -30, 11, 60, 22, -19, 0, -9, 6, -30, 60, 22},
      {"horizontal min width", Icon::Horizontal, 1, true, true, 100, 0, 0, 100, 22, 11, -11, 21, -5, 0, 100, 22},
      {"horizontal title only", Icon::Horizontal, 1, true, false, 0, 0, 0, 44, 18, 0, 0, 5, -3, 0, 44, 18},
      {"vertical icon only", Icon::Vertical, 1, false, true, 0, 0, 0, 22, 24, 11, -12, 0, 0, 0, 22, 24},
      {"vertical", Icon::Vertical, 1, true, true, 0, 0, 0, 42, 36, 21, -11, 3, -21, 0, 42, 36},
      {"vertical centred", Icon::Vertical, 2, true, true, 0, -21, 18, 42, 36, 0, 7, -18, -3, -21, 42, 36},
      {"vertical min width", Icon::Vertical, 1, true, true, 50, 0, 0, 50, 36, 25, -11, 7, -21, 0, 50, 36},
      // Icon on top: the plate covers the title band only; minimums do not apply.
      {"icon on top", Icon::IconOnTop, 1, true, true, 0, 0, 0, 38, 32, 19, -9, 1, -19, 1, 38, 14},
      {"icon on top centred", Icon::IconOnTop, 2, true, true, 0, -19, 16, 38, 32, 0, 7, -18, -3, -18, 38, 14},
      {"icon on top min width", Icon::IconOnTop, 1, true, true, 80, 0, 0, 38, 32, 19, -9, 1, -19, 1, 38, 14},
  };
  // The vertical row stacks 3 + 16 + 2 + 12 + 3 = 36 high and 36 + 6 = 42 wide. A minimum width of
  // 50 recentres its parts: the icon goes to x = 25 and the title to (50 - 36) / 2 = 7. With the
  // icon on top the margin is 1, so the width is 38 and the plate is 12 + 2 = 14 high, its bottom
  // at -32.
  for (const Case& c : cases) {
    auto* w = new OpenIcon(c.style, "W", 0);
    // 1 is the alignment a new widget already has, so the setter is called only for other values.
    if (c.alignment != 1) w->SetAlignment(Icon::UIAlignment(c.alignment), 1);
    if (c.content) {
      w->SetGraphicalContent(Icon::ImageContent, "icon.png");
      w->SetGraphicalContentDim(16, 16, 16);  // style 4 has no default size
    }
    if (c.title) w->SetTitle("Hello");
    if (c.minWidth > 0) w->SetMinWidth(c.minWidth);
    // Asked for last, when the parts are in place; the plate must still come out at the full size.
    EXPECT_EQ(w->SetBackgroundVisibility(1), S_OK) << c.name;
    if (c.title) {
      EXPECT_NEAR(w->Part("TitleManipulatorKey")->LayoutWidth(), 36, 1e-4);
      EXPECT_NEAR(w->Part("TitleManipulatorKey")->LayoutHeight(), 12, 1e-4);
      ExpectAt(w->Part("TitleManipulatorKey"), c.tx, c.ty, std::string(c.name) + " title");
    }
    if (c.content) ExpectAt(w->Part("GraphicalContentManipulatorKey"), c.cx, c.cy, std::string(c.name) + " icon");
    // The plate fills z from -7 to -5. Its bottom is the widget's bottom in every style, even
    // where it covers only the title band.
    ExpectBox(w->Part("backgroundManipulatorKey")->GeometricalArea(0)->LayoutingBoundingBox(),
              Slab(c.px, c.oy - c.H, -7, c.pw, c.ph, 2), std::string(c.name) + " plate");
    ExpectBox(w->GeometricalArea(0)->LayoutingBoundingBox(), Slab(c.ox, c.oy - c.H, 5, c.W, c.H, 10),
              std::string(c.name) + " area");
    w->Release();
  }
  ExpectNothingLeft();
}

TEST_F(IconTest, IconOnlyPlacesTheContentAndNeedsIt) {
  {
    auto* none = new OpenIcon(Icon::IconOnly, "N", 0);
    // Without content this style has nothing to place, so the layout reports failure.
    EXPECT_EQ(none->UpdateLayout(), E_FAIL);
    none->Release();
  }
  auto* w = new OpenIcon(Icon::IconOnly, "W", 0);
  w->SetGraphicalContent(Icon::ImageContent, "icon.png");
  // This style adds no margin: its default content measures 11, so the centre lies 5.5 in from the
  // top-left corner.
  ExpectAt(w->Part("GraphicalContentManipulatorKey"), 5.5, -5.5, "top-left");
  EXPECT_EQ(w->SetAlignment(Icon::Centered, 1), S_OK);
  ExpectAt(w->Part("GraphicalContentManipulatorKey"), 0, 0, "centred");
  ExpectBox(w->GeometricalArea(0)->LayoutingBoundingBox(), Slab(-5.5, -5.5, -5.5, 11, 11, 11), "centred area");
  w->Release();
  ExpectNothingLeft();
}

TEST_F(IconTest, SettersAnswerUnchangedValuesAsFixed) {
  auto* w = new OpenIcon(Icon::Horizontal, "W", 0);
  // One setter call and the result it must give. The calls are wrapped in functions so that they
  // run in the loop below and not while the table is built.
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    HRESULT want;
  };
  const Case cases[] = {
      {"alignment unchanged", [&] { return w->SetAlignment(Icon::TopLeft, 1); }, E_FAIL},
      {"title colour unchanged", [&] { return w->SetTitleColor(255, 255, 255, 255); }, E_FAIL},
      {"title height unchanged", [&] { return w->SetTitleHeight(12.0f); }, S_FALSE},
      {"title visibility without title", [&] { return w->SetTitleVisibility(1); }, E_FAIL},
      {"content visibility without content", [&] { return w->SetGraphicalContentVisibility(0); }, E_FAIL},
      {"background hidden while missing", [&] { return w->SetBackgroundVisibility(0); }, E_FAIL},
      {"background colour unchanged", [&] { return w->SetBackgroundColor(20, 20, 20, 255); }, E_FAIL},
      {"dims below 1", [&] { return w->SetGraphicalContentDim(0, 10, 10); }, S_OK},
      {"dims unchanged", [&] { return w->SetGraphicalContentDim(16, 16, 16); }, S_OK},
      {"view mode unchanged", [&] { return w->SetGraphicalContentViewMode(8); }, S_OK},
      {"transparency unchanged", [&] { return w->SetGraphicalContentTransparency(0.0f); }, E_FAIL},
      {"transparency above 1", [&] { return w->SetGraphicalContentTransparency(1.5f); }, E_FAIL},
      {"transparency NaN", [&] { return w->SetGraphicalContentTransparency(NAN); }, E_FAIL},
      {"transparency", [&] { return w->SetGraphicalContentTransparency(0.5f); }, S_OK},
      {"min dims not above 0", [&] { return w->SetMinDim(-1, 5); }, E_FAIL},
      {"min dims", [&] { return w->SetMinDim(50, 30); }, S_OK},
      {"min height alone", [&] { return w->SetMinDim(50, 40); }, S_OK},
      {"min width alone", [&] { return w->SetMinDim(60, 40); }, S_OK},
      {"min dims unchanged", [&] { return w->SetMinDim(60, 40); }, E_FAIL},
      {"min width unchanged", [&] { return w->SetMinWidth(60); }, E_FAIL},
      {"min width 0", [&] { return w->SetMinWidth(0); }, E_FAIL},
      {"style unchanged", [&] { return w->SetStyle(Icon::Horizontal); }, E_FAIL},
  };
  // The order of the rows matters, since they all act on the same widget. For example, "min dims
  // unchanged" and "min width unchanged" fail only because an earlier row has already stored 60 by
  // 40.
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.want) << c.what;
  int dims[3];
  w->GetGraphicalContentDim(dims[0], dims[1], dims[2]);
  // The call with a 0 among its sizes answered S_OK but stored nothing, so the default of 16 is
  // still there.
  EXPECT_EQ(dims[0], 16);
  EXPECT_EQ(w->GraphicalContentTransparency(), 0.5f);
  // The minimum height counts: 16 + 6 would be 22.
  EXPECT_NEAR(VekQoBounds(w->GeometricalArea(0)->LayoutingBoundingBox()).v[3], 60, 1e-6);
  // The top edge is at y = 0, so the lower y bound with its sign turned is the height.
  EXPECT_NEAR(-VekQoBounds(w->GeometricalArea(0)->LayoutingBoundingBox()).v[1], 40, 1e-6);
  w->Release();
  ExpectNothingLeft();
}

TEST_F(IconTest, TheContentKindIsFixedOnceSet) {
  auto* w = new OpenIcon(Icon::Horizontal, "W", 0);
  EXPECT_EQ(w->SetGraphicalContent(Icon::ImageContent, "a.png"), S_OK);
  // The content part has to be a rep manipulator for this cast; its image rep is stored under the
  // same key as the part itself.
  auto* content = static_cast<VekQoRepManipulator*>(w->Part("GraphicalContentManipulatorKey"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(w->SetGraphicalContent(Icon::KvxContent, "m.kvx"), E_FAIL);
  EXPECT_EQ(w->SetGraphicalContent(Icon::KvxContent, "a.png"), S_FALSE);  // the same path first
  // A new path of the same kind is accepted, and the rep inside the existing part changes its
  // image.
  EXPECT_EQ(w->SetGraphicalContent(Icon::ImageContent, "b.png"), S_OK);
  auto* image = static_cast<VekSUIImageRep*>(content->Rep("GraphicalContentManipulatorKey"));
  ASSERT_TRUE(image && image->IsAKindOf("VekSUIImageRep"));
  EXPECT_EQ(image->ImagePath(), VekUnicodeString("b.png"));
  EXPECT_EQ(w->SetGraphicalContent(Icon::NoContent, "c.png"), S_OK);
  EXPECT_EQ(w->GetGraphicalContentType(), Icon::ImageContent);  // 0 does not unlock the kind
  EXPECT_EQ(w->SetGraphicalContent(Icon::KvxContent, "d.kvx"), E_FAIL);
  w->Release();

  // Type 1 makes no content but fixes the kind all the same.
  auto* one = new OpenIcon(Icon::Horizontal, "O", 0);
  // The type is stored even though no part is made, so the image request that follows counts as a
  // change of kind and fails.
  EXPECT_EQ(one->SetGraphicalContent(Icon::GraphicalContentType(1), "x"), S_OK);
  EXPECT_EQ(one->Part("GraphicalContentManipulatorKey"), nullptr);
  EXPECT_EQ(one->SetGraphicalContent(Icon::ImageContent, "y.png"), E_FAIL);
  one->Release();
  ExpectNothingLeft();
}

TEST_F(IconTest, IconOnTopBuildsItsContentBeforeItsSizeIsSet) {
  for (Icon::GraphicalContentType type : {Icon::ImageContent, Icon::KvxContent}) {
    auto* w = new OpenIcon(Icon::IconOnTop, "W", 0);
    int dims[3];
    w->GetGraphicalContentDim(dims[0], dims[1], dims[2]);
    // -1 marks a size that has not been set. The content must still be created in that condition,
    // for images and for models.
    EXPECT_EQ(dims[0], -1);
    EXPECT_EQ(dims[2], -1);
    EXPECT_EQ(w->SetGraphicalContent(type, type == Icon::KvxContent ? "none.kvx" : "none.png"), S_OK);
    EXPECT_NE(w->Part("GraphicalContentManipulatorKey"), nullptr);
    w->SetTitle("Hi");
    EXPECT_EQ(w->UpdateLayout(), S_OK);
    EXPECT_EQ(w->SetGraphicalContentDim(8, 8, 8), S_OK);
    // The title is 0.6 x 12 x 2 = 14.4 wide, so with a margin of 1 the centre is at x = 8.2. The
    // icon of 8 starts 1 below the top, which puts its centre at y = -5.
    ExpectAt(w->Part("GraphicalContentManipulatorKey"), 0.6 * 12 * 2 / 2 + 1, -5, "sized");
    w->Release();
  }
  ExpectNothingLeft();
}

TEST_F(IconTest, ConstructorStyleZeroLaysNothingOut) {
  auto* w = new OpenIcon(Icon::UIStyle(0), "W", 0);
  EXPECT_EQ(w->SetStyle(Icon::UIStyle(0)), E_FAIL);  // stored as 0
  // Style 0 has no layout, so the call fails and no area comes into being.
  EXPECT_EQ(w->UpdateLayout(), E_FAIL);
  EXPECT_EQ(w->GeometricalArea(0), nullptr);
  EXPECT_EQ(w->State(), VekQoManipulatorSleeping);
  // Setting a real style lays the widget out at once; the area exists without a separate
  // UpdateLayout call.
  EXPECT_EQ(w->SetStyle(Icon::Vertical), S_OK);
  EXPECT_NE(w->GeometricalArea(0), nullptr);
  w->Release();
  ExpectNothingLeft();
}

TEST_F(IconTest, ALayoutInProgressStartsNoOther) {
  auto* w = new OpenIcon(Icon::Horizontal, "W", 0);
  w->SetGraphicalContent(Icon::ImageContent, "a.png");
  w->SetTitle("Hello");
  w->SetTitleHeight(20.0f);  // every child's area changes during the layout
  w->SetGraphicalContentDim(30, 30, 30);
  // Title height and content size changed child areas while a layout was running, and none of
  // those changes started a nested one.
  EXPECT_EQ(w->deepest, 1);
  // A change of a child's area from outside lays out again; the layout refreshes the
  // title from the widget's own, and ends.
  const int before = w->layouts;
  // Goes to the child directly, past the widget, so the widget still holds "Hello" and its layout
  // writes that back.
  static_cast<VekQoLabel*>(w->Part("TitleManipulatorKey"))->SetTitle("Longer title", 1);
  EXPECT_GT(w->layouts, before);
  EXPECT_EQ(w->deepest, 1);
  // The sum is 98, with 60 for "Hello" at height 20. The twelve letters of "Longer title" would
  // have taken 144 instead of 60.
  EXPECT_NEAR(VekQoBounds(w->GeometricalArea(0)->LayoutingBoundingBox()).v[3], 3 + 30 + 2 + 0.6 * 20 * 5 + 3,
              1e-3);
  w->Release();
  ExpectNothingLeft();
}

TEST_F(IconTest, TheFirstBackgroundRequestSizesThePlateAtOnce) {
  auto* w = new OpenIcon(Icon::Horizontal, "W", 0);
  w->SetGraphicalContent(Icon::ImageContent, "a.png");
  // No plate exists before the first request, and the widget answers 0 for it.
  EXPECT_EQ(w->BackgroundVisibility(), 0);
  EXPECT_EQ(w->SetBackgroundVisibility(1), S_OK);
  EXPECT_EQ(w->BackgroundVisibility(), 1);
  // The gap of 2 is counted even without a title, so the width is 24; the height is 16 + 6 = 22.
  ExpectBox(w->Part("backgroundManipulatorKey")->GeometricalArea(0)->LayoutingBoundingBox(),
            Slab(0, -22, -7, 3 + 16 + 2 + 3, 22, 2), "plate");
  EXPECT_EQ(w->SetBackgroundVisibility(1), E_FAIL);  // already shown
  EXPECT_EQ(w->SetBackgroundVisibility(0), S_OK);
  EXPECT_EQ(w->BackgroundVisibility(), 0);
  EXPECT_EQ(w->SetGraphicalContentVisibility(0), S_OK);
  EXPECT_EQ(w->GraphicalContentVisibility(), 0);
  // Hiding what is already hidden is an unchanged value and fails, as it does for the plate.
  EXPECT_EQ(w->SetGraphicalContentVisibility(0), E_FAIL);
  // Without a shown icon the widget shrinks to its margins.
  EXPECT_NEAR(VekQoBounds(w->GeometricalArea(0)->LayoutingBoundingBox()).v[3], 3 + 2 + 3, 1e-6);
  w->Release();
  ExpectNothingLeft();
}
