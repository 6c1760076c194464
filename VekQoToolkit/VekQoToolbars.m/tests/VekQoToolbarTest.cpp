/*
 * Drives toolbars and their buttons through public calls and checks what shows outside: return
 * codes, states, child positions, feedback text and events. The fixture builds one free toolbar,
 * and a test fills it with push buttons, wakes, presses, selects or removes them, then compares
 * the outcome. Tests end with Done(), which releases the toolbar before checking that nothing is
 * left, so references a test took must be given back first. The feedback is read as one string:
 * "none", or "shown" or "hidden" followed by the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolbarTestSupport.h"
#include "VekQoCheckButton.h"
#include "VekQoHeaderButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

using Lines = std::vector<std::string>;
using Push = OpenButtonOf<VekQoButton>;
// The value of kRight serves both as the hand of a button and as the tracker id posed and compared
// further down.
constexpr unsigned int kRight = 1, kTrigger = 4;

// Logs the control events ("Control...") of the buttons it listens to, with the sender's name.
class Events : public VekBaseUnknown {
public:
  // In order of arrival; cleared just before the action whose events are to be compared.
  Lines heard;
  void Listen(VekQoUIControl* c) {
    auto* h = new VekSYPWRefMethEventHandler<Events>(this, &Events::On);
    // These are pointers to static getters, so e() below fetches the event itself.
    for (auto e : {&VekQoUIControl::ControlNormalEvent, &VekQoUIControl::ControlSelectedEvent,
                   &VekQoUIControl::ControlSelectedFocusEvent})
      c->AddHandler(e(), h, 0);
    // Gives back the creation reference: from here the handler lives by what the controls hold.
    h->Release();
  }
  // A line is the event name, a blank and the sender's name, such as "ControlSelectedEvent B".
  void On(VekBaseUnknown*, VekSYPEventArgs* args) {
    heard.push_back(args->GetEvent()->GetName().Std() + " " + VekQoManipulatorEventArgs::Name(args).Std());
  }
};

struct ToolbarTest : ToolbarScene {
  OpenToolbar<VekQoToolbar>* toolbar = nullptr;
  ToolbarTest() {
    // A free toolbar writes a layout line while it is built; Console() takes that output, and it
    // is dropped here.
    Console([&] { toolbar = new OpenToolbar<VekQoToolbar>("Bar", 3); });
  }
  ~ToolbarTest() override {
    // Done() nulls the pointer, so this releases only when a test left early, for instance on a
    // failed ASSERT.
    if (toolbar) toolbar->Release();
  }
  // A push button titled as asked, held by the toolbar only.
  Push* Added(const char* name, const char* title) {
    auto* b = new Push(name, kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
    b->SetTitle(title);
    EXPECT_EQ(toolbar->AddItem(b), S_OK) << name;
    b->Release();
    // Usable as long as the toolbar holds the button; it dangles once the item is removed or the
    // toolbar is gone.
    return b;
  }
  // The fixture's toolbar goes too: nothing is left.
  void Done() {
    toolbar->Release();
    // Keeps the destructor from releasing the toolbar a second time.
    toolbar = nullptr;
    ExpectNothingLeft();
  }
  // Relative to the father, so the difference between two buttons of one toolbar does not depend
  // on where that toolbar stands.
  static VekMathPoint At(VekQoManipulator* m) { return VekQoMathServices::Point(m->PositionInFatherRef()); }
};

}  // namespace

TEST_F(ToolbarTest, ItemsAreHeldByUniqueNamesAndAnAddWhileActivatedStartsAsleep) {
  Push* first = Added("Same", "First");
  auto* second = new Push("Same", kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
  // The name is taken: the add is refused, the lookup still gives the first button, and the test's
  // reference on the second remains to be released.
  EXPECT_EQ(toolbar->AddItem(second), E_FAIL);
  EXPECT_EQ(toolbar->Item("Same"), first);
  EXPECT_EQ(toolbar->AddItem(nullptr), E_FAIL);
  second->Release();

  toolbar->Activate(1, 1);
  auto* awake = new Push("Awake", kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
  // Activated beforehand, so the sleeping state found after the add can only come from AddItem().
  awake->Activate(1, 1);
  EXPECT_EQ(toolbar->AddItem(awake), S_OK);
  EXPECT_EQ(awake->State(), VekQoManipulatorSleeping);
  awake->Release();

  // Removal: by name, by button; unknown names and null fail.
  EXPECT_EQ(toolbar->RemoveItem(VekUnicodeString("Nobody")), E_FAIL);
  EXPECT_EQ(toolbar->RemoveItem(static_cast<VekQoAbstractButton*>(nullptr)), E_FAIL);
  // The toolbar held the only reference to this button, so "first" must not be used after this
  // call.
  EXPECT_EQ(toolbar->RemoveButton("Same"), S_OK);
  EXPECT_EQ(toolbar->Item("Same"), nullptr);
  // Two buttons got in, "Same" and "Awake", and one went out.
  EXPECT_EQ(toolbar->NbManips(), 1);
  Done();
}

TEST_F(ToolbarTest, TheFatherHearsOnlyThatTheToolbarWasActivated) {
  ManipLog log;
  auto* father = new LoggingFather(&log);
  toolbar->SetFather(father);
  Push* b = Added("B", "B");
  toolbar->Activate(1, 1);
  toolbar->Preactivate(0.5, 1);
  toolbar->Sleep(1, 1);
  toolbar->Activate(1, 1);
  toolbar->Desactivate(1, 1);
  // Two lines for the two Activate() calls; Preactivate(), Sleep() and Desactivate() add none.
  EXPECT_EQ(log.lines, (Lines{"father: VekQoManipulatorActivatedNotification Bar",
                              "father: VekQoManipulatorActivatedNotification Bar"}));
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);  // put to sleep at each activation, not deactivated with it
  father->Release();
  Done();
}

TEST_F(ToolbarTest, TheFeedbackShowsTheTitleOfTheFocusedButton) {
  Push* a = Added("A", "Alpha");
  Push* b = Added("B", "Beta");
  toolbar->Activate(1, 1);
  EXPECT_EQ(toolbar->Feedback(), "none");  // made by the first feedback

  struct Step {
    const char* what;
    Push* button;
    const char* action;
    const char* feedback;
  };
  // The steps build on each other: each starts from the state the previous one left, so their
  // order matters. The third is the delicate one: A going to sleep after B took the focus must not
  // hide B's text.
  const Step steps[] = {
      {"A focused", a, "wake", "shown Alpha"},
      {"B focused before A loses focus", b, "wake", "shown Beta"},
      {"then A asleep: B still has focus", a, "sleep", "shown Beta"},
      {"B loses focus first", b, "sleep", "hidden Beta"},
      {"then A focused", a, "wake", "shown Alpha"},
      {"a press drops the focus", a, "press", "hidden Alpha"},
      {"asleep", a, "sleep", "hidden Alpha"},
      {"back on the same button", a, "wake", "shown Alpha"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A std::string makes the comparisons below compare text and not pointers.
    const std::string action = s.action;
    if (action == "wake") s.button->Activate(1, 1);
    if (action == "sleep") s.button->Sleep(1, 1);
    if (action == "press") s.button->Press();
    // Hiding keeps the text, so a hidden feedback still tells which title it showed last.
    EXPECT_EQ(toolbar->Feedback(), s.feedback);
  }
  // The last step woke A; the answer is the item's name, not its title "Alpha".
  EXPECT_EQ(toolbar->FocusedItem(), VekUnicodeString("A"));
  EXPECT_EQ(toolbar->FeedbackX(), 0.0);  // a free toolbar's text starts at its origin

  // An empty title shows as it is; the selected-item feedback falls back on the name.
  Push* untitled = Added("Untitled", "");
  a->Sleep(1, 1);
  untitled->Activate(1, 1);
  // The trailing blank is the separator, with the empty title behind it.
  EXPECT_EQ(toolbar->Feedback(), "shown ");
  EXPECT_EQ(toolbar->DisplayFeedbackForSelectedItem("Untitled"), S_OK);
  EXPECT_EQ(toolbar->Feedback(), "shown Untitled");
  EXPECT_EQ(toolbar->DisplayFeedbackForSelectedItem("Nobody"), E_FAIL);
  EXPECT_EQ(toolbar->DisplayFeedbackForPreSelecteItem("Nobody"), E_FAIL);
  Done();
}

// The toolbar's title is read back here and then kept apart from the feedback: once a button has
// had focus, the feedback carries that button's title, and a later SetTitle() on the toolbar does
// not reach it.
TEST_F(ToolbarTest, TheTitleIsTheFirstTextOfTheTextRepOnly) {
  toolbar->SetTitle("Tools");
  EXPECT_EQ(toolbar->Title(), VekUnicodeString("Tools"));
  Push* a = Added("A", "Tools");
  toolbar->Activate(1, 1);
  a->Activate(1, 1);  // the same text as the new rep's: shown all the same
  EXPECT_EQ(toolbar->Feedback(), "shown Tools");
  a->Sleep(1, 1);
  toolbar->SetTitle("Other");
  EXPECT_EQ(toolbar->Feedback(), "hidden Tools");  // the rep made keeps its text
  Done();
}

TEST_F(ToolbarTest, TheExclusiveFlagKeepsOneButtonSelected) {
  for (unsigned char exclusive : {0, 1}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "not exclusive");
    auto* events = new Events();
    toolbar->SetExclusiveFlag(exclusive);
    EXPECT_EQ(toolbar->GetExclusiveFlag(), exclusive);
    Push* a = Added("A", "A");
    Push* b = Added("B", "B");
    Push* c = Added("C", "C");
    for (Push* p : {a, b, c}) events->Listen(p);
    toolbar->Activate(1, 1);
    // Selected by its owner without focus: it stays selected.
    a->Select(1, 1);
    EXPECT_TRUE(a->IsSelected());
    // Selected with the hand on it: the others lose their selection, silently.
    c->Select(1, 1);
    // B gets the focus before it is selected: that is what separates this selection from those of
    // A and C, which leave the others alone.
    b->Activate(1, 1);
    // Drops what the setup emitted, so that only B's selection is compared.
    events->heard.clear();
    b->Select(1, 1);
    // In the first pass (flag 0) A and C both stay selected beside B; in the second (flag 1) both
    // give way.
    EXPECT_EQ(a->IsSelected(), exclusive ? 0 : 1);
    EXPECT_EQ(c->IsSelected(), exclusive ? 0 : 1);
    EXPECT_TRUE(b->IsSelected());
    // The same two lines are expected in both passes: even when A and C are deselected, neither
    // sends a ControlNormalEvent.
    EXPECT_EQ(events->heard, (Lines{"ControlSelectedEvent B", "ControlSelectedFocusEvent B"}));
    EXPECT_EQ(toolbar->Feedback(), "shown B");  // B still has focus
    // Frees the names: the second pass adds A, B and C anew, and a name still in use would be
    // refused.
    for (const char* name : {"A", "B", "C"}) toolbar->RemoveItem(VekUnicodeString(name));
    // Released after the buttons were removed, since their handlers call into this object.
    events->Release();
  }
  Done();
}

TEST_F(ToolbarTest, ARemovedButtonNoLongerDrivesTheFeedback) {
  enum Way { kByName, kButtonByName, kByButton };
  for (Way way : {kByName, kButtonByName, kByButton}) {
    SCOPED_TRACE(way);
    // Not made with Added(): the test needs a reference of its own, because the button has to
    // outlive its removal.
    auto* a = new Push("A", kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
    a->SetTitle("Alpha");
    toolbar->AddItem(a);
    toolbar->Activate(1, 1);
    HRESULT removed = E_FAIL;
    if (way == kByName) removed = toolbar->RemoveItem(VekUnicodeString("A"));
    if (way == kButtonByName) removed = toolbar->RemoveButton("A");
    if (way == kByButton) removed = toolbar->RemoveItem(a);
    EXPECT_EQ(removed, S_OK);
    // Zeroed after the removal, so that only the wake-up below could count.
    toolbar->preselections = 0;
    a->Activate(1, 1);  // the caller still holds it
    EXPECT_EQ(toolbar->preselections, 0);
    a->Sleep(1, 1);
    // Added again, it is heard once.
    EXPECT_EQ(toolbar->AddItem(a), S_OK);
    a->Activate(1, 1);
    // One and not two: a listener left over from the first add would count the same focus again.
    EXPECT_EQ(toolbar->preselections, 1);
    EXPECT_EQ(toolbar->RemoveItem(a), S_OK);
    a->Release();
    // The next pass activates the toolbar again, so it is put back to sleep here.
    toolbar->Sleep(1, 1);
  }
  Done();
}

TEST_F(ToolbarTest, TheToolbarsOwnButtonsAreSmallOnesOfThePrimaryHandHandedToTheCaller) {
  VekQoUIControl* push = toolbar->AddButton("Go", "");
  VekQoUIControl* check = toolbar->AddCheckButton("Snap", "");
  ASSERT_NE(push, nullptr);
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(push->IsAKindOf("VekQoButton"));
  EXPECT_TRUE(check->IsAKindOf("VekQoCheckButton"));
  auto* b = static_cast<VekQoButton*>(push);
  EXPECT_EQ(b->HandID(), VekImmersiveServices::PrimaryHandID());
  EXPECT_EQ(b->ButtonID(), VekImmersiveServices::PrimaryTriggerButton());
  EXPECT_EQ(b->Title(), VekUnicodeString("Go"));  // no catalog: the name
  EXPECT_EQ(b->TitleHeight(), 6.0f);               // the small look
  // A refused one is the caller's all the same.
  VekQoUIControl* again = toolbar->AddButton("Go", "");
  ASSERT_NE(again, nullptr);
  // The name still leads to the first button; the second one never got in.
  EXPECT_EQ(toolbar->Item("Go"), static_cast<VekQoAbstractButton*>(push));
  EXPECT_EQ(toolbar->AddHeaderButton("Hdr", "NoSuchHeader")->IsAKindOf("VekQoHeaderButton"), 1);
  // Gives back the reference each call handed out, the refused button's included. The header
  // button's pointer was not kept, so it is found again by name.
  for (VekQoUIControl* c : {push, check, again, static_cast<VekQoUIControl*>(toolbar->Item("Hdr"))}) c->Release();
  Done();
}

TEST_F(ToolbarTest, OnlyTheFreeToolbarWritesItsLayoutLine) {
  struct Case {
    const char* what;
    std::string written;
  };
  // Filled as a side effect while the table below is initialised. A braced list is evaluated from
  // first to last, so made[1] is the tracker toolbar.
  std::vector<VekQoManipulator*> made;
  const Case cases[] = {
      {"free", Console([&] { made.push_back(new VekQoToolbar("Free", 3)); })},
      {"tracker", Console([&] { made.push_back(new VekQoTrackerToolbar("Tracker", kRight, 0)); })},
      {"controller", Console([&] { made.push_back(new VekQoControllerToolbar("Controller", kRight, 3)); })},
      {"cross", Console([&] { made.push_back(new VekQoCrossAnalogToolbar("Cross", kRight, 3)); })},
      {"radial", Console([&] { made.push_back(new VekQoRadialAnalogToolbar("Radial", kRight, 3)); })},
  };
  // Matched to the cases by index. Two of the five write a line, and the controller toolbar's
  // bears the name of the abstract class.
  const char* expected[] = {"VekQoToolbar::InitLayout()\n", "", "VekQoAbstractToolbar::InitLayout()\n", "", ""};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cases[i].written, expected[i]) << cases[i].what;
  // Set up and asleep, whatever the mode asked for the tracker toolbar.
  for (VekQoManipulator* m : made) {
    EXPECT_EQ(m->State(), VekQoManipulatorSleeping) << m->Name().Std();
    EXPECT_EQ(m->GetShouldAutoManageChildState(), 0) << m->Name().Std();
  }
  // It was built with 0 as its last argument and reports 3 all the same.
  EXPECT_EQ(made[1]->GetCommandMode(), 3);
  for (VekQoManipulator* m : made) m->Release();
  Done();
}

TEST_F(ToolbarTest, NineButtonsMakeRowsOfSevenTwoApartAndATrackerToolbarOneRow) {
  OpenToolbar<VekQoTrackerToolbar>* tracker = new OpenToolbar<VekQoTrackerToolbar>("Tracker", kRight, 3);
  std::vector<Push*> free, onHand;
  for (int i = 0; i < 9; ++i) {
    const std::string name = "B" + std::to_string(i);
    // Equal titles, so that the size of the first button can stand for all of them.
    free.push_back(Added(name.c_str(), "Same"));
    auto* b = new Push(name.c_str(), kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
    b->SetTitle("Same");
    tracker->AddItem(b);
    b->Release();
    onHand.push_back(b);
  }
  const double w = free[0]->LayoutWidth(), h = free[0]->LayoutHeight();
  // With a zero width the tracker row check would pass even with all buttons on one spot.
  ASSERT_GT(w, 0.0);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Measured from the first button of the same toolbar. For i = 8 the free toolbar gives column
    // 8 % 7 = 1 and row 8 / 7 = 1, thus w + 2 across and h + 2 in height; the tracker toolbar
    // gives 8 * w on one line, without gaps.
    const VekMathVector p = At(free[i]) - At(free[0]), q = At(onHand[i]) - At(onHand[0]);
    EXPECT_NEAR(p.GetX(), (i % 7) * (w + 2.0), 1e-9);
    // The absolute value leaves open whether rows are stacked upwards or downwards.
    EXPECT_NEAR(std::fabs(p.GetY()), (i / 7) * (h + 2.0), 1e-9);
    EXPECT_NEAR(q.GetX(), i * w, 1e-9);
    EXPECT_NEAR(q.GetY(), 0.0, 1e-9);
  }
  tracker->Release();
  Done();
}

namespace {
// The using declaration makes SetHandID() callable from the test that changes the hand after
// construction.
struct RehandedToolbar : OpenToolbar<VekQoTrackerToolbar> {
  using OpenToolbar<VekQoTrackerToolbar>::OpenToolbar;
  using VekQoTrackerToolbar::SetHandID;
};
}  // namespace

TEST_F(ToolbarTest, ATrackerToolbarStandsBesideItsHandAndTakesAnyButton) {
  auto* tracker = new RehandedToolbar("Tracker", kRight, 3);
  auto* anchor = tracker->PositionBehavior();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->GetName(), "RoughTrackerBehavior");
  EXPECT_EQ(static_cast<VekQoPositionAnchorToTrackerBehavior*>(anchor)->AtomicID(), kRight);
  EXPECT_EQ(tracker->HandID(), kRight);
  tracker->Activate(1, 1);
  linked.Pose(kRight, 100, 0, 0);
  const VekMathTransformation pose = tracker->Position();
  const VekMathPoint origin = VekQoMathServices::Point(pose);
  // With the hand posed at X = 100, the toolbar's origin lies 40 further along X and 15 along Y.
  EXPECT_NEAR(origin.GetX(), 140.0, 1e-9);
  EXPECT_NEAR(origin.GetY(), 15.0, 1e-9);
  const VekMathVector y = pose * VekMathVector(0, 1, 0);  // its Y turned back onto -Z
  EXPECT_NEAR(y.GetZ(), -1.0, 1e-9);
  // Null is refused, while an analog button is accepted just below and a push button is added
  // further down.
  EXPECT_EQ(tracker->ShouldAddItemInternal(nullptr), 0);
  auto* pad = new VekQoAnalogButton("Pad", kRight, 3, 3);
  EXPECT_EQ(tracker->ShouldAddItemInternal(pad), 1);
  pad->Release();
  // Its feedback starts 32 right of the tracker on the right hand.
  Push* b = new Push("B", kRight, kTrigger, VekQoButton::SmallHorizontalStyle);
  b->SetTitle("Beta");
  tracker->AddItem(b);
  b->Activate(1, 1);
  EXPECT_EQ(tracker->Feedback(), "shown Beta");
  EXPECT_EQ(tracker->FeedbackX(), 32.0);
  // Another hand is only recorded: the anchor made keeps its own.
  EXPECT_EQ(tracker->SetHandID(2), S_OK);
  EXPECT_EQ(tracker->HandID(), 2u);
  EXPECT_EQ(static_cast<VekQoPositionAnchorToTrackerBehavior*>(anchor)->AtomicID(), kRight);
  // The test's own reference, held since the creation; the toolbar's goes with the next line.
  b->Release();
  tracker->Release();
  Done();
}

