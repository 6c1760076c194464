/*
 * Checks the toolbars tied to a hand's controller: the cross and radial ones, whose buttons lie on
 * the pad, and the controller one, whose buttons sit at the physical buttons. Input goes in
 * through a simulated rig as poses, axis values and presses, and the tests read back states,
 * places and feedback text. Deprecated calls are recognised by the line they print. Each test
 * releases what it created before the closing check for leftover objects, so a missed release
 * shows up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ToolbarTestSupport.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekMathConstants.h"
#include "VekQoAnalogCheckButton.h"
#include "VekQoAnalogHeaderButton.h"
#include "VekQoChildsSelectionBehavior.h"
#include "VekQoControllerButton.h"
#include "VekQoCrossManipulatorLayout.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoRadialManipulatorLayout.h"

namespace {

// Hands and buttons are both plain unsigned numbers, and kRight and kRightMenu are both 1.
// Swapping the two arguments would therefore go unnoticed for the right menu button, but not for
// the left one, where they are 2 and 9.
constexpr unsigned int kRight = 1, kLeft = 2, kRightPad = 3, kLeftPad = 11, kRightMenu = 1, kLeftMenu = 9;
const std::string kLookup = " VekQoCrossAnalogToolbar::ItemForLayoutPosition DEPRECATED DO NOT USE \n";
using Cross = OpenToolbar<VekQoCrossAnalogToolbar>;
using Radial = OpenToolbar<VekQoRadialAnalogToolbar>;

struct AnalogToolbarTest : ToolbarScene {
  // A drawn analog button of the hand's pad, held by the caller.
  static VekQoAnalogButton* Pad(const char* name, unsigned int hand = kRight) {
    // Any hand other than the right gets the left pad's id, so hand 7 also makes a button with id
    // 11. The reference from new belongs to the caller, who must release it even after a toolbar
    // has taken the button.
    auto* b = new VekQoAnalogButton(name, hand, hand == kRight ? kRightPad : kLeftPad, 3);
    b->SetTitle(name);
    return b;
  }
  static std::vector<int> Size(VekQoAbstractButton* b) {
    int w = 0, h = 0, d = 0;
    b->GetGraphicalContentSize(2, w, h, d);
    return {w, h, d};
  }
  static VekMathPoint InFather(VekQoManipulator* m) { return VekQoMathServices::Point(m->PositionInFatherRef()); }
  static VekMathPoint InWorld(VekQoManipulator* m) { return VekQoMathServices::Point(m->Position()); }
  static double Gap(const VekMathPoint& a, const VekMathPoint& b) { return (a - b).Norm(); }
  // The thumb lands (two pad lines ignored, then the first values) and moves to (x, y).
  void Thumb(double x, double y) {
    // The resting value is 0.05 and not 0 because an axis value of 0 can count as the thumb
    // leaving, as the last step of the thumb test shows.
    for (int i = 0; i < 3; ++i) Axes(0.05, 0.05);
    Axes(x, y);
  }
  // X is written before Y, so for a moment the rig holds the new x with the old y. Tests that move
  // sideways keep y at 0.05, which makes that moment harmless.
  void Axes(double x, double y) {
    linked.rig.SetAxis(0, x);
    linked.rig.SetAxis(1, y);
  }
  // Width, height and depth, in the order Size returns them. Fitting widens the first two from 11
  // to 31 and leaves the depth at 11.
  const std::vector<int> fitted{31, 31, 11}, unfitted{11, 11, 11};
};

}  // namespace

// The test keeps its own reference to each button, so the centre button outlives its removal and
// can be added a second time.
TEST_F(AnalogToolbarTest, ACentreButtonCoversThePadWhileItIsTheOnlyItem) {
  auto* bar = new Cross("Cross", kRight, 3);
  VekQoAnalogButton* centre = Pad("Centre");
  VekQoAnalogButton* up = Pad("Up");
  auto* wrong = new VekQoControllerButton("Wrong", kRight, kRightMenu, 3);

  // Alone in the centre: fitted, and no lookup line.
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddItem(QoPosition5, centre), S_OK); }), "");
  EXPECT_EQ(Size(centre), fitted);
  // A refused add changes no size and looks nothing up.
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddItem(QoPosition1, wrong), E_FAIL); }), "");
  EXPECT_EQ(Size(centre), fitted);
  // A null item is refused like one of the wrong kind, and the place stays free for the add that
  // follows.
  EXPECT_EQ(bar->AddItem(QoPosition1, nullptr), E_FAIL);
  // Another one anywhere: the centre shrinks back.
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddItem(QoPosition1, up), S_OK); }), kLookup);
  EXPECT_EQ(Size(centre), unfitted);
  // Removals never refit.
  EXPECT_EQ(bar->RemoveItem(QoPosition1), S_OK);
  EXPECT_EQ(Size(centre), unfitted);
  // The place is empty by now, so a second removal reports failure instead of passing silently.
  EXPECT_EQ(bar->RemoveItem(QoPosition1), E_FAIL);
  // The centre removed and added again alone: fitted again.
  EXPECT_EQ(bar->RemoveItem(QoPosition5), S_OK);
  EXPECT_EQ(bar->AddItem(QoPosition5, centre), S_OK);
  EXPECT_EQ(Size(centre), fitted);
  EXPECT_EQ(bar->ItemForLayoutPosition(QoPosition5), centre);
  // The casts give the braced list one element type; with mixed pointer types the loop would not
  // compile.
  for (VekQoManipulator* m : {static_cast<VekQoManipulator*>(centre), static_cast<VekQoManipulator*>(up),
                              static_cast<VekQoManipulator*>(wrong), static_cast<VekQoManipulator*>(bar)})
    m->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheCrossToolbarsOwnButtonsFitTheCentreWhenAloneThere) {
  auto* bar = new Cross("Cross", kRight, 3);
  VekQoUIControl* centre = nullptr;
  EXPECT_EQ(Console([&] { centre = bar->AddButton(QoPosition5, "Centre", ""); }), kLookup);
  ASSERT_NE(centre, nullptr);
  EXPECT_TRUE(centre->IsAKindOf("VekQoAnalogButton"));
  auto* b = static_cast<VekQoAnalogButton*>(centre);
  // The call named neither a hand nor a button id, so both come from the toolbar: it was made for
  // hand 1, and its button answers to pad 3.
  EXPECT_EQ(b->HandID(), kRight);
  EXPECT_EQ(b->ButtonID(), kRightPad);
  EXPECT_EQ(b->Title(), VekUnicodeString("Centre"));
  EXPECT_EQ(Size(b), fitted);
  EXPECT_EQ(bar->ItemForLayoutPosition(QoPosition5), b);
  // Check and header buttons are not made here; the lookup line is written all the same.
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddCheckButton(QoPosition2, "Check", ""), nullptr); }), kLookup);
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddHeaderButton(QoPosition2, "Hdr", "Id"), nullptr); }), kLookup);
  EXPECT_EQ(bar->AddCheckButton("Check", ""), nullptr);
  EXPECT_EQ(bar->AddHeaderButton("Hdr", "Id"), nullptr);
  // A name held already: refused, and gone.
  EXPECT_EQ(bar->AddButton("Centre", ""), nullptr);
  // The refused button must not be counted, so the centre one is still the only item.
  EXPECT_EQ(bar->NbManips(), 1);
  bar->Release();  // it held the only reference to its buttons
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheDeprecatedFormsWriteTheirLineAndDoTheSame) {
  auto* bar = new Cross("Cross", kRight, 3);
  VekQoAnalogButton* a = Pad("A");
  VekQoAnalogButton* b = Pad("B");
  using L = VekQoCrossAnalogToolbar;
  const std::string add = " VekQoCrossAnalogToolbar::AddItem DEPRECATED DO NOT USE \n";
  // Both lines are compared as one string, so their order matters: the deprecated form writes its
  // own line first, then the add it forwards to writes a single lookup line.
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->AddItem(L::Position3, a), S_OK); }), add + kLookup);
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->ItemForLayoutPosition(L::Position3), a); }), kLookup);
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->SetPosition(L::Position4, a), S_OK); }),
            " VekQoCrossAnalogToolbar::SetPosition DEPRECATED DO NOT USE \n");
  EXPECT_EQ(bar->ItemForLayoutPosition(QoPosition4), a);
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->RemoveItem(L::Position4), S_OK); }),
            " VekQoCrossAnalogToolbar::RemoveItem DEPRECATED DO NOT USE \n");
  EXPECT_EQ(bar->NbManips(), 0);
  // A place outside 1 to 5 is 0: kept, never placed.
  EXPECT_EQ(bar->AddItem(QoPosition1, b), S_OK);
  // Taken before the move to place 0, so that the exact comparison below can prove the button did
  // not shift at all.
  const VekMathPoint at1 = InFather(b);
  EXPECT_EQ(Console([&] { EXPECT_EQ(bar->SetPosition(L::LayoutPosition(9), b), S_OK); }),
            " VekQoCrossAnalogToolbar::SetPosition DEPRECATED DO NOT USE \n");
  EXPECT_EQ(bar->ItemForLayoutPosition(QoPositionNone), b);
  EXPECT_EQ(Gap(InFather(b), at1), 0.0);
  // A null button has no name to give its place.
  EXPECT_EQ(bar->SetPosition(QoPosition2, static_cast<VekQoAbstractButton*>(nullptr)), E_FAIL);
  // The captured text is dropped on purpose: Console only keeps the line out of the test output
  // here, and the result code is what counts.
  Console([&] { EXPECT_EQ(bar->SetPosition(L::Position2, static_cast<VekQoAbstractButton*>(nullptr)), E_FAIL); });
  for (VekQoManipulator* m :
       {static_cast<VekQoManipulator*>(a), static_cast<VekQoManipulator*>(b), static_cast<VekQoManipulator*>(bar)})
    m->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheCrossToolbarFollowsThePadAndPlacesItsButtonsOnItsCircle) {
  auto* bar = new Cross("Cross", kRight, 3);
  auto* anchor = bar->PositionBehavior();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->GetName(), "RoughAnalogBehavior");
  EXPECT_EQ(static_cast<VekQoPositionAnchorToTrackerBehavior*>(anchor)->AtomicID(), kRight);
  const VekMathVector padOffset =
      static_cast<VekQoPositionAnchorToTrackerBehavior*>(anchor)->OffsetTransfoInLocalRef().GetVector();
  EXPECT_NEAR((padOffset - VekMathVector(0, 10, -42)).Norm(), 0.0, 1e-9);  // the rig's pad
  ASSERT_NE(bar->ManipulatorLayout(), nullptr);
  EXPECT_EQ(bar->ManipulatorLayout()->GetName(), "Cross_CrossLayout");
  auto* layout = static_cast<VekQoCrossManipulatorLayout*>(bar->ManipulatorLayout());
  EXPECT_EQ(layout->GetRadius(), 17.5);  // half the 35 of the pad
  ASSERT_NE(bar->ManipulatorSelectionBehavior(), nullptr);
  EXPECT_EQ(bar->ManipulatorSelectionBehavior()->GetName(), "Cross_ChildsSelectionBehavior");

  struct Case {
    QoPosition position;
    double x, y;
  };
  // Place 3 along Y, then a quarter turn each, the buttons' outer edges on the circle.
  const Case cases[] = {{QoPosition3, 0, 1}, {QoPosition2, 1, 0}, {QoPosition4, 0, -1}, {QoPosition1, -1, 0},
                        {QoPosition5, 0, 0}};
  for (const Case& c : cases) {
    const std::string name = "P" + std::to_string(int(c.position));
    VekQoUIControl* b = bar->AddButton(c.position, name.c_str(), "");
    ASSERT_NE(b, nullptr);
    // The button's centre lies half its larger side inside the circle, so a side of 11 would give
    // 17.5 - 5.5 = 12. The size is read after the add, when the button has its final shape. For
    // place 5 both factors are 0, so the expected point is the origin whatever r is.
    const double r = 17.5 - 0.5 * std::max(b->LayoutWidth(), b->LayoutHeight());
    EXPECT_NEAR(Gap(InFather(b), VekMathPoint(c.x * r, c.y * r, 0)), 0.0, 1e-9) << name;
    EXPECT_EQ(b->ActivationBehavior(), nullptr) << name;  // woken by the toolbar
  }
  // Without device the pad cannot be measured: radius 0, no offset.
  VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(linked.controller);
  // Must be built while the handle is gone, since the radius and offset checked here are those set
  // up during construction. The first toolbar was built earlier and has real values.
  auto* blind = new Cross("Blind", kRight, 3);
  EXPECT_EQ(static_cast<VekQoCrossManipulatorLayout*>(blind->ManipulatorLayout())->GetRadius(), 0.0);
  EXPECT_EQ(static_cast<VekQoPositionAnchorToTrackerBehavior*>(blind->PositionBehavior())
                ->OffsetTransfoInLocalRef()
                .GetVector()
                .Norm(),
            0.0);
  // The rig's handle goes back before the releases, so the rest of the test and its teardown run
  // with a device again.
  VekImmersiveSessionControllerTestPeer::SetDeviceHandle(linked.controller, linked.rig.Handle());
  blind->Release();
  bar->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheThumbWakesTheButtonUnderItAndThePadPressSelectsIt) {
  auto* bar = new Cross("Cross", kRight, 3);
  linked.Pose(kRight, 0, 0, 0);
  // The toolbar is active before it has any buttons. Buttons added to it afterwards must still
  // sleep until the thumb reaches them, which the first two state checks confirm.
  bar->Activate(1, 1);
  auto* left = static_cast<VekQoAnalogButton*>(bar->AddButton(QoPosition1, "Left", ""));
  auto* right = static_cast<VekQoAnalogButton*>(bar->AddButton(QoPosition2, "Right", ""));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(right->State(), VekQoManipulatorSleeping);

  Thumb(0.9, 0.05);  // towards +X: the right button
  EXPECT_EQ(right->State(), VekQoManipulatorPreactivated);
  EXPECT_EQ(right->GetControlState(), 10u);
  EXPECT_EQ(left->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(bar->Feedback(), "shown Right");
  EXPECT_EQ(bar->FeedbackX(), 32.0);  // right of the pad on the right hand
  // Both buttons carry pad id 3, so the press alone cannot tell them apart; the thumb's position
  // has already decided which one takes it.
  linked.rig.PressButton(kRightPad);
  EXPECT_EQ(right->State(), VekQoManipulatorActivated);
  EXPECT_EQ(right->GetControlState(), 12u);  // selected while pressed, focused
  // Letting go hides the feedback but leaves its text in place, which is why the reader reports
  // "hidden Right" and not "none".
  linked.rig.ReleaseButton(kRightPad);
  EXPECT_EQ(right->GetControlState(), 2u);
  EXPECT_EQ(bar->Feedback(), "hidden Right");
  // No new landing is needed, because the thumb has not left the pad since the first move.
  Axes(-0.9, 0.05);  // over to the left one
  EXPECT_EQ(left->State(), VekQoManipulatorPreactivated);
  EXPECT_EQ(bar->Feedback(), "shown Left");
  // Only y changes, from 0.05 to 0.0, while x stays at -0.9. That single zero is enough to end the
  // touch.
  Axes(-0.9, 0.0);  // the thumb leaves: the preselection ends
  EXPECT_EQ(left->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(bar->Feedback(), "hidden Left");
  bar->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheFeedbackStandsBesideThePadOnEachSide) {
  struct Case {
    unsigned int hand;
    int side;  // 1 right, 2 left, 0 none
  };
  // Hand 7 is neither right nor left. Its feedback must still be shown, but without any shift
  // along X.
  const Case cases[] = {{kRight, 1}, {kLeft, 2}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    auto* bar = new Cross("Cross", c.hand, 3);
    bar->Activate(1, 1);
    VekQoAnalogButton* b = Pad("A rather long title", c.hand);
    EXPECT_EQ(bar->AddItem(QoPosition1, b), S_OK);
    // Waking the button directly keeps the thumb and the rig out of this test, so it also works
    // for hand 7.
    b->Preactivate(1.0, 1);
    EXPECT_EQ(bar->Feedback(), "shown A rather long title");
    const double width = bar->TextRep()->Width();
    // With a width of 0 the left-hand case would expect just -32 and could pass even if the
    // toolbar ignored the width.
    ASSERT_GT(width, 0.0);
    // On the left hand the text moves back by its own width plus the margin, so a width of 60
    // gives -92 and the far end comes to -32, mirroring the right hand's 32.
    const double expected = c.side == 1 ? 32.0 : c.side == 2 ? -(width + 32.0) : 0.0;
    EXPECT_NEAR(bar->FeedbackX(), expected, 1e-5);
    b->Release();
    bar->Release();
  }
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, AnalogToolbarsTakeAnalogButtonsOnly) {
  auto* bar = new Radial("Radial", kRight, 3);
  // The push and controller buttons belong to the toolbar's own hand, so their refusal can only
  // come from their kind.
  auto* push = new VekQoButton("Push", kRight, 4, VekQoButton::SmallHorizontalStyle);
  auto* controller = new VekQoControllerButton("Controller", kRight, kRightMenu, 3);
  auto* check = new VekQoAnalogCheckButton("Check", kRight, kRightPad, 3);
  VekQoAnalogButton* other = Pad("OtherHand", kLeft);
  EXPECT_EQ(bar->AddItem(push), E_FAIL);
  EXPECT_EQ(bar->AddItem(controller), E_FAIL);
  EXPECT_EQ(bar->AddItem(nullptr), E_FAIL);
  EXPECT_EQ(bar->AddItem(check), S_OK);
  EXPECT_EQ(bar->AddItem(other), S_OK);  // any hand's analog button
  for (VekQoManipulator* m : {static_cast<VekQoManipulator*>(push), static_cast<VekQoManipulator*>(controller),
                              static_cast<VekQoManipulator*>(check), static_cast<VekQoManipulator*>(other),
                              static_cast<VekQoManipulator*>(bar)})
    m->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheRadialToolbarSpreadsItsButtonsOverAFullTurnWithoutPlaces) {
  auto* bar = new Radial("Radial", kRight, 3);
  ASSERT_NE(bar->ManipulatorLayout(), nullptr);
  EXPECT_EQ(bar->ManipulatorLayout()->GetName(), "RadialLayout");
  auto* layout = static_cast<VekQoRadialManipulatorLayout*>(bar->ManipulatorLayout());
  EXPECT_EQ(layout->GetRadius(), 17.5);
  EXPECT_EQ(layout->GetEndAngle(), 2.0 * VekPI);
  VekQoAnalogButton* lone = Pad("Lone");
  // The refusal has to come before anything is stored, hence the check that the toolbar is still
  // empty. The test then releases the only reference it holds.
  EXPECT_EQ(bar->AddItemInternal(QoPosition2, lone), E_FAIL);
  EXPECT_EQ(bar->NbManips(), 0);
  lone->Release();
  // Places are refused, and the positioned add adds all the same.
  std::vector<VekQoUIControl*> made;
  for (const char* name : {"A", "B", "C", "D"}) {
    // All four ask for place 3. Since this toolbar has no places, none of them pushes out another,
    // and the order of adding decides where they go.
    VekQoUIControl* b = bar->AddButton(QoPosition3, name, "");
    ASSERT_NE(b, nullptr) << name;
    // These pointers are borrowed: the toolbar owns the buttons, so they must not be used once it
    // is released.
    made.push_back(b);
  }
  EXPECT_EQ(bar->SetPosition(QoPosition1, VekUnicodeString("A")), E_FAIL);
  // A quarter turn each from Y (a full turn over four, the last not on the first).
  const double r = 17.5 - 0.5 * std::max(made[0]->LayoutWidth(), made[0]->LayoutHeight());
  // The turn is divided by the number of buttons: 360 / 4 = 90 degrees each, going from +Y to +X
  // and on. Divided by the three gaps between them it would be 120 degrees, and D would land on A.
  const VekMathPoint expected[] = {{0, r, 0}, {r, 0, 0}, {0, -r, 0}, {-r, 0, 0}};
  // Measured only after the fourth add, because the spacing depends on how many buttons there are.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Gap(InFather(made[i]), expected[i]), 0.0, 1e-9) << i;
  bar->Release();
  ExpectNothingLeft();
}

TEST_F(AnalogToolbarTest, TheControllerToolbarPutsItsHandsButtonsAtTheirPhysicalButtons) {
  auto* bar = new OpenToolbar<VekQoControllerToolbar>("Buttons", kRight, 3);
  EXPECT_EQ(bar->HandID(), kRight);
  ASSERT_NE(bar->PositionBehavior(), nullptr);
  EXPECT_EQ(bar->PositionBehavior()->GetName(), "RoughAnalogBehavior");
  EXPECT_EQ(bar->ManipulatorLayout(), nullptr);
  EXPECT_EQ(bar->ManipulatorSelectionBehavior(), nullptr);
  bar->Activate(1, 1);
  linked.Pose(kRight, 100, 0, 0);  // the toolbar sits on the tracker itself
  EXPECT_NEAR(Gap(InWorld(bar), VekMathPoint(100, 0, 0)), 0.0, 1e-9);

  // Each refused button differs from the accepted one in a single respect: this one is of the
  // right kind but for the other hand, and the pad button is for the right hand but of the wrong
  // kind.
  auto* other = new VekQoControllerButton("Left", kLeft, kLeftMenu, 3);
  auto* pad = Pad("Pad");
  auto* menu = new VekQoControllerButton("Menu", kRight, kRightMenu, 3);
  EXPECT_EQ(bar->AddItem(other), E_FAIL);
  EXPECT_EQ(bar->AddItem(pad), E_FAIL);
  EXPECT_EQ(bar->AddItem(menu), S_OK);
  // The rig's menu button, in the toolbar's frame.
  EXPECT_NEAR(Gap(InFather(menu), VekMathPoint(0, 8, -62)), 0.0, 1e-9);
  // The toolbar's position plus the button's offset: (100, 0, 0) + (0, 8, -62) = (100, 8, -62).
  EXPECT_NEAR(Gap(InWorld(menu), VekMathPoint(100, 8, -62)), 0.0, 1e-9);
  EXPECT_NE(menu->ActivationBehavior(), nullptr);  // woken by its own button
  // Moving the tracker after the add shows that the button follows it and was not fixed in the
  // world: y becomes 50 + 8 = 58, and x returns to 0.
  linked.Pose(kRight, 0, 50, 0);
  EXPECT_NEAR(Gap(InWorld(menu), VekMathPoint(0, 58, -62)), 0.0, 1e-9);
  // Its button wakes and presses it.
  linked.rig.PressButton(kRightMenu);
  // No thumb movement comes first, unlike on the pad toolbars: a single press takes the button all
  // the way to activated and selected.
  EXPECT_EQ(menu->State(), VekQoManipulatorActivated);
  EXPECT_TRUE(menu->IsSelected());
  linked.rig.ReleaseButton(kRightMenu);
  EXPECT_EQ(menu->GetControlState(), 2u);
  for (VekQoManipulator* m : {static_cast<VekQoManipulator*>(other), static_cast<VekQoManipulator*>(pad),
                              static_cast<VekQoManipulator*>(menu), static_cast<VekQoManipulator*>(bar)})
    m->Release();
  ExpectNothingLeft();
}
