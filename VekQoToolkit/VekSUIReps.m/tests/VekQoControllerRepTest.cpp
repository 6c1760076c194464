/*
 * Checks the controller reps, whose parts are model files kept under string keys in a bag. A part
 * may have a second rep under its key plus "_highlight", and Highlight shows one of the two and
 * hides the other. Making the controller visible builds it again, which resets the highlights
 * without loading parts twice. The tests look at hidden states, colours and child counts to follow
 * this.
 */
#include <gtest/gtest.h>

#include "VekQoLogitechInkVRControllerRep.h"
#include "VekQoModelFiles.h"
#include "VekQoViveControllerRep.h"

namespace {
// The keys are protected: read them as a derived class would.
class Vive : public VekQoViveControllerRep {
public:
  using VekQoViveControllerRep::KeyForElem;
  using VekQoViveControllerRep::KeyForHighlightedElem;
  // Returns -1 for a key without a rep, so a missing part cannot pass for a shown or a hidden one.
  int Hidden(const char* key) { return Rep(key) ? Rep(key)->IsHidden() : -1; }
  // Needs an existing key, as the rep is not checked.
  std::uint32_t Colour(const char* key) { return Rep(key)->GetGraphicAttributeSet().GetColorWord(); }
};

using ControllerRepTest = VekQoProjectModels;

// The parts that have a highlighted twin. The outlines are left out because they have none.
const char* const kTwinned[] = {"body", "logo", "analog", "trigger", "grip_Left", "grip_Right", "menu", "system"};
}  // namespace

TEST_F(ControllerRepTest, AViveControllerHasEightPartsEightHiddenTwinsAndTheOutlines) {
  auto* vive = new Vive();
  EXPECT_STREQ(vive->Name().ConvertToChar(), "VekQoViveControllerRep");
  EXPECT_TRUE(vive->IsAKindOf("VekQoControllerRep"));
  EXPECT_TRUE(vive->IsAKindOf("VekQoBagRep"));
  // Eight parts, eight twins and the outlines make 17.
  EXPECT_EQ(vive->GetChildren()->Size(), 17);
  for (const char* key : kTwinned) {
    SCOPED_TRACE(key);
    EXPECT_EQ(vive->Hidden(key), 0);
    EXPECT_EQ(vive->Hidden((std::string(key) + "_highlight").c_str()), 1);
    EXPECT_NE(vive->KvxRep(key), nullptr);  // every part model was found
  }
  EXPECT_EQ(vive->Hidden("outlines"), 0);
  EXPECT_EQ(vive->Rep("outlines_highlight"), nullptr);
  EXPECT_STREQ(Vive::KeyForElem(VekQoControllerRep::Grip_Right).ConvertToChar(), "grip_Right");
  EXPECT_STREQ(Vive::KeyForHighlightedElem(VekQoControllerRep::Menu).ConvertToChar(), "menu_highlight");
  // 10 is not the value of a known element, and the key for it is empty.
  EXPECT_STREQ(Vive::KeyForElem(static_cast<VekQoControllerRep::Controller_Elem>(10)).ConvertToChar(), "");
  vive->Destroy();
}

TEST_F(ControllerRepTest, HighlightSwapsAPartForItsColouredTwin) {
  auto* vive = new Vive();
  vive->Highlight(VekQoControllerRep::Trigger, 1);
  EXPECT_EQ(vive->Hidden("trigger"), 1);
  EXPECT_EQ(vive->Hidden("trigger_highlight"), 0);
  // Opaque red is the highlight colour until SetHighlightColor changes it.
  EXPECT_EQ(vive->Colour("trigger_highlight"), 0xFF0000FFu);
  vive->Highlight(VekQoControllerRep::Trigger, 0);
  EXPECT_EQ(vive->Hidden("trigger"), 0);
  EXPECT_EQ(vive->Hidden("trigger_highlight"), 1);
  // Ending the highlight hides the twin but leaves its colour on it.
  EXPECT_EQ(vive->Colour("trigger_highlight"), 0xFF0000FFu);
  // 2 hides both.
  vive->Highlight(VekQoControllerRep::Menu, 2);
  EXPECT_EQ(vive->Hidden("menu"), 1);
  EXPECT_EQ(vive->Hidden("menu_highlight"), 1);
  // A new colour takes effect at the next highlight; the outlines only hide.
  const int green[4] = {0, 255, 0, 255};
  vive->SetHighlightColor(green);
  vive->Highlight(VekQoControllerRep::Grip_Left, 1);
  // The twin is coloured while it is being highlighted, which is why the new green shows up here.
  EXPECT_EQ(vive->Colour("grip_Left_highlight"), 0x00FF00FFu);
  vive->Highlight(VekQoControllerRep::Outlines, 1);
  // Without a twin to take their place, highlighted outlines simply disappear.
  EXPECT_EQ(vive->Hidden("outlines"), 1);
  // Showing builds again: every highlight ends, the outlines stay as they are.
  EXPECT_EQ(vive->SetVisibility(static_cast<unsigned char>(1)), S_OK);
  EXPECT_EQ(vive->GetChildren()->Size(), 17);  // nothing loaded twice
  // The two keys start from different states, menu with both reps hidden and grip_Left with its
  // twin shown, and both must return to the plain part.
  for (const char* key : {"menu", "grip_Left"}) {
    EXPECT_EQ(vive->Hidden(key), 0);
    EXPECT_EQ(vive->Hidden((std::string(key) + "_highlight").c_str()), 1);
  }
  EXPECT_EQ(vive->Hidden("outlines"), 1);
  // Hiding builds nothing.
  vive->Highlight(VekQoControllerRep::Logo, 1);
  EXPECT_EQ(vive->SetVisibility(static_cast<unsigned char>(0)), S_OK);
  EXPECT_EQ(vive->IsHidden(), 1);
  // The part is still swapped out, which shows that hiding did not reset the highlight as showing
  // does.
  EXPECT_EQ(vive->Hidden("logo"), 1);
  vive->Destroy();
}

// The tint reaches the outlines as 0x0A141EFF, packed from 10, 20, 30 and 255, and leaves the
// body's colour alone.
TEST_F(ControllerRepTest, TintColoursTheViveOutlinesOnly) {
  auto* vive = new Vive();
  const int tint[4] = {10, 20, 30, 255};
  vive->ApplyTintColor(tint);
  EXPECT_EQ(vive->Colour("outlines"), 0x0A141EFFu);
  EXPECT_NE(vive->Colour("body"), 0x0A141EFFu);
  vive->Destroy();
}

TEST_F(ControllerRepTest, TheVRInkIsOneBodyThatOnlyHides) {
  auto* ink = new VekQoLogitechInkVRControllerRep();
  EXPECT_STREQ(ink->Name().ConvertToChar(), "VekQoLogitechInkVRControllerRep");
  ASSERT_EQ(ink->GetChildren()->Size(), 1);
  ASSERT_NE(ink->KvxRep("body"), nullptr);
  // A copy, so that it still holds the old attributes after the tint; for this controller the tint
  // must change nothing.
  const VekGraphicAttributeSet before = ink->Rep("body")->GetGraphicAttributeSet();
  const int tint[4] = {10, 20, 30, 255};
  ink->ApplyTintColor(tint);
  EXPECT_EQ(ink->Rep("body")->GetGraphicAttributeSet(), before);
  // The body has no twin, so highlighting hides it and adds no child.
  ink->Highlight(VekQoControllerRep::Body, 1);
  EXPECT_EQ(ink->Rep("body")->IsHidden(), 1);
  EXPECT_EQ(ink->GetChildren()->Size(), 1);
  // Showing the controller again brings the body back, the same reset that ends highlights on the
  // other controller.
  ink->SetVisibility(static_cast<unsigned char>(1));
  EXPECT_EQ(ink->Rep("body")->IsHidden(), 0);
  ink->Destroy();
}

TEST_F(ControllerRepTest, TheBaseHasNoPartsAndMissingModelsGiveEmptyParts) {
  auto* base = new VekQoControllerRep("plain");
  base->SetVisibility(static_cast<unsigned char>(1));
  EXPECT_EQ(base->GetChildren()->Size(), 0);
  base->Destroy();
  // Without this variable the model files are not found. The new controller still gets its 17
  // children, so the keys stay usable, but the parts have no model in them.
  unsetenv("VekGraphicPath");
  auto* vive = new Vive();
  EXPECT_EQ(vive->GetChildren()->Size(), 17);
  EXPECT_EQ(vive->KvxRep("body"), nullptr);
  vive->Destroy();
}
