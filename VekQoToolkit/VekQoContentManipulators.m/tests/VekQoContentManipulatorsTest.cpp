/*
 * Tests the label, image and header manipulators inside a widget scene. Small derived structs open
 * up protected members, so the tests can look at the reps behind the public calls. A test creates
 * its manipulator with new, drives it through setters and state changes, and compares the
 * resulting reps and layout boxes. It gives up its reference with Release before the closing
 * checks, because those look for objects left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VekCommandHeader.h"
#include "VekIVRepDisplayer.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHeaderManipulator.h"
#include "VekQoImageManipulator.h"
#include "VekQoLabel.h"
#include "VekQoTestWatch.h"
#include "VekQoWidgetScene.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

namespace {
// The using declarations sit in a struct and are therefore public, which lets the tests reach
// TextRep.
struct OpenLabel : VekQoLabel {
  using VekQoLabel::VekQoLabel;
  using VekQoLabel::TextRep;
};

// Mirrors the box the label computes: from y = -h up to 0, with a depth equal to the height.
VekQoBox LabelBox(double w, double h) {
  return VekQoBox(VekMathPoint(0, -h, 0), VekMathVector(w, 0, 0), VekMathVector(0, h, 0), VekMathVector(0, 0, h));
}

struct ContentTest : VekQoWidgetScene {};
}  // namespace

TEST_F(ContentTest, LabelAreaIsTheMeasuredTextFromTheOriginDownward) {
  auto* label = new OpenLabel("L", 0);
  label->SetTitle("Hello", 1);
  VekSUI2DTextRep* rep = label->TextRep();
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(rep->PrimaryText(), VekUnicodeString("Hello"));  // the first title shows
  EXPECT_FLOAT_EQ(rep->Width(), 0.6f * 12 * 5);              // the stand-in's metrics: 0.6 x height a letter
  EXPECT_FLOAT_EQ(rep->Height(), 12);
  EXPECT_EQ(label->GeometricalArea(0)->LayoutingBoundingBox(), LabelBox(36, 12));

  // An unchanged title, or a height not above 0, changes nothing and recomputes nothing.
  label->GeometricalArea(0)->SetLayoutingBoundingBox(LabelBox(1, 1));
  // The 1 by 1 box set just before is a marker: had one of these three calls recomputed the area,
  // it would be 36 by 12 again.
  label->SetTitle("Hello", 1);
  label->SetTitleHeight(0.0f, 1);
  label->SetTitleHeight(-3.0f, 1);
  EXPECT_EQ(label->TitleHeight(), 12.0f);
  EXPECT_EQ(rep->PrimaryTextheight(), 12.0f);
  EXPECT_EQ(label->GeometricalArea(0)->LayoutingBoundingBox(), LabelBox(1, 1));

  // 0.6 x 20 x 5 letters gives a width of 60.
  label->SetTitleHeight(20.0f, 1);
  EXPECT_EQ(label->GeometricalArea(0)->LayoutingBoundingBox(), LabelBox(60, 20));
  EXPECT_EQ(label->DisplayBackground(), 0);
  label->Release();
  ExpectNothingLeft();
}

TEST_F(ContentTest, LabelTextPositionsMapOnlyTwoAndFive) {
  auto* label = new OpenLabel("L", 0);
  label->SetTitle("Hi", 1);
  VekSUI2DTextRep* rep = label->TextRep();
  // Reads the rep again at each call, so it reflects the last position set. The checks use entries
  // 0 and 2 as x values and entry 1 as a y value.
  auto box = [&] {
    float b[8];
    rep->BoundingBox(b);
    return std::vector<float>(b, b + 8);
  };
  // Horizontal: 2 starts the text at the anchor, every other value ends it there.
  label->SetTextHPosition(QoPosition(2), 1);
  const auto starts = box();
  EXPECT_FLOAT_EQ(starts[0], 0);
  for (int p : {1, 3, 4, 5}) {
    label->SetTextHPosition(QoPosition(p), 1);
    EXPECT_FLOAT_EQ(box()[2], 0) << "position " << p;
  }
  // Vertical: 5 leaves the text unshifted, every other value centres it.
  label->SetTextVPosition(QoPosition(5), 1);
  EXPECT_FLOAT_EQ(box()[1], 0);
  for (int p : {1, 2, 3, 4}) {
    label->SetTextVPosition(QoPosition(p), 1);
    // Half of the default text height of 12.
    EXPECT_FLOAT_EQ(box()[1], -6) << "position " << p;
  }
  // The area does not follow the positions.
  EXPECT_EQ(label->GeometricalArea(0)->LayoutingBoundingBox(), LabelBox(rep->Width(), 12));
  label->Release();
  ExpectNothingLeft();
}

namespace {
struct OpenImage : VekQoImageManipulator {
  using VekQoImageManipulator::VekQoImageManipulator;
  using VekIVBaseCmd::RepDisplayer;
  // The key must match the one the manipulator registers under. The cast is unchecked, and a
  // missing rep comes back as null, which the first case below relies on.
  VekSUIImageRep* Image() { return static_cast<VekSUIImageRep*>(RepDisplayer()->Rep("ImagePathRep")); }
};
}  // namespace

TEST_F(ContentTest, ImageManipulatorShowsTheFileOfEachState) {
  {
    auto* only = new OpenImage("A", 0);
    only->SetActivateImagePath("a.png", 1);
    // Activation sets the current path, but Update returns before building a rep because the sleep
    // path is null.
    only->Activate(0, 0);
    EXPECT_EQ(only->Image(), nullptr);  // no sleep image: nothing shows
    only->Release();
  }
  auto* m = new OpenImage("I", 0);
  // Update is 0 here, so the paths are only stored and the rep is first built on entering a state.
  m->SetSleepImagePath("s.png", 0);
  m->SetPreactivateImagePath("p.png", 0);
  m->SetActivateImagePath("a.png", 0);
  struct Step {
    const char* state;
    const char* file;
  };
  // Sleep is entered again at the end, so the reused rep has to go back from a.png to s.png.
  for (const Step& s : {Step{"sleep", "s.png"}, Step{"preactivate", "p.png"}, Step{"activate", "a.png"},
                        Step{"sleep", "s.png"}}) {
    // Leaves the state of the previous pass before the next one is entered.
    m->Desactivate(0, 0);
    const std::string state = s.state;
    if (state == "sleep") m->Sleep(0, 0);
    if (state == "preactivate") m->Preactivate(0.5, 0);
    if (state == "activate") m->Activate(0, 0);
    ASSERT_NE(m->Image(), nullptr);
    EXPECT_EQ(m->Image()->ImagePath(), VekUnicodeString(s.file)) << s.state;
  }
  // The size in force when the area is made stays; a later size changes neither area nor rep.
  {
    const VekQoBox area = m->GeometricalArea(1)->LayoutingBoundingBox();
    // Entry 3 is the upper x bound: half of the default size of 12.
    EXPECT_EQ(VekQoBounds(area).v[3], 6);
    Vek3DBagRep* rep = m->Image();
    // Update finds the existing rep and only sets its path again, so the new size has no effect on
    // it.
    EXPECT_EQ(m->SetImageSize(40, 1), S_OK);
    EXPECT_EQ(m->GeometricalArea(0)->LayoutingBoundingBox(), area);
    EXPECT_EQ(m->Image(), rep);
  }
  m->Release();
  ExpectNothingLeft();
}

namespace {
struct OpenHeader : VekQoHeaderManipulator {
  using VekQoHeaderManipulator::VekQoHeaderManipulator;
  using VekQoHeaderManipulator::ActivateInternal;
  using VekIVBaseCmd::RepDisplayer;
  VekSUIImageRep* Icon() { return static_cast<VekSUIImageRep*>(RepDisplayer()->Rep("HeaderRep")); }
  unsigned char IconShown() {
    // Starts at 0, so an icon whose visibility cannot be read counts as hidden.
    unsigned char v = 0;
    RepDisplayer()->GetRepVisibility("HeaderRep", v);
    return v;
  }
};

// The command class named here need not exist: these tests use only the header's id and icon name.
VekCommandHeader* Declare(const char* id, const char* icon) {
  VekCommandHeader* h = CreateCmdHdrArgs(id, "", "NoSuchCommandClass", nullptr, "", "", 0);
  if (h) h->SetIconName(icon);
  return h;
}
}  // namespace

TEST_F(ContentTest, HeaderManipulatorShowsTheHeaderIconAndActiveWhileActivated) {
  ASSERT_NE(Declare("HdrNew", "I_New"), nullptr);
  auto* m = new OpenHeader("H", 0);
  Watch alive(m);
  EXPECT_EQ(m->SetHeader("HdrNew", 1), S_OK);
  ASSERT_NE(m->Icon(), nullptr);
  // The image path is the icon name plus ".png"; activation puts "_Active" before the extension.
  EXPECT_EQ(m->Icon()->ImagePath(), VekUnicodeString("I_New.png"));
  m->Activate(0, 0);
  EXPECT_EQ(m->Icon()->ImagePath(), VekUnicodeString("I_New_Active.png"));
  m->Desactivate(0, 0);
  m->Preactivate(0.5, 0);
  EXPECT_EQ(m->Icon()->ImagePath(), VekUnicodeString("I_New.png"));
  m->Desactivate(0, 0);
  m->Sleep(0, 0);
  EXPECT_EQ(m->Icon()->ImagePath(), VekUnicodeString("I_New.png"));
  EXPECT_EQ(m->GeometricalArea(1)->LayoutingBoundingBox(),
            VekQoBox(VekMathPoint(-6, -6, -6), VekMathVector(12, 0, 0), VekMathVector(0, 12, 0),
                     VekMathVector(0, 0, 12)));
  m->Release();
  // Idle runs before the check, so a destruction that is not immediate has its chance to happen.
  Idle();
  EXPECT_FALSE(alive.Alive());
}

TEST_F(ContentTest, HeaderManipulatorWithAnUnknownIdShowsNoStaleIcon) {
  ASSERT_NE(Declare("HdrOld", "I_Old"), nullptr);
  ASSERT_NE(Declare("HdrNext", "I_Next"), nullptr);
  auto* m = new OpenHeader("H", 0);
  // Sleeping first means the manipulator is already displayed when the header arrives, so the icon
  // shows without another state change.
  m->Sleep(0, 0);
  m->SetHeader("HdrOld", 1);
  EXPECT_EQ(m->IconShown(), 1);

  m->SetHeader("NoSuchHeader", 1);
  EXPECT_EQ(m->IconShown(), 0);
  unsigned char notify = 1;
  // The internal method is called directly to see its own result.
  EXPECT_EQ(m->ActivateInternal(0, notify), E_FAIL);
  EXPECT_EQ(m->IconShown(), 0);  // showing the reps does not bring the old icon back
  m->Desactivate(0, 0);
  m->Sleep(0, 0);
  EXPECT_EQ(m->IconShown(), 0);

  m->SetHeader("HdrNext", 1);
  // A known header brings the icon back by itself, with no new state request.
  EXPECT_EQ(m->IconShown(), 1);
  EXPECT_EQ(m->Icon()->ImagePath(), VekUnicodeString("I_Next.png"));
  m->Release();
  Idle();
}
