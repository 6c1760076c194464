// The bundled walkthroughs played line by line in a simulated host, with what
// each step must leave asserted on the live objects: first that the script's
// hand poses land where the live boxes are, then the steps themselves, then
// variants of the scripts made in code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "IVIOpenVRHandle.h"
#include "IVISUINavigationBehaviour.h"
#include "IVISUIScenarioMultipipe.h"
#include "VekCommandHeader.h"
#include "VekIQoSkillSet.h"
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoAbstractAnalogToolbar.h"
#include "VekQoController.h"
#include "VekQoControllerButton.h"
#include "VekQoGeometricalArea.h"
#include "VekQoMathServices.h"
#include "VekQoSimHost.h"
#include "VekQoSimScript.h"
#include "VekQoSimUIController.h"
#include "VekQoSimVerbs.h"
#include "VekQoSmartMenu.h"
#include "VekQoSpatialRadialGestureMenu.h"
#include "VekQoUIControl.h"
#include "VekXrSimRig.h"

namespace {

// Rebuilds the text of a parsed line from its words. Prefixes are matched against this form and
// failure messages quote it, so a prefix has to follow the joined words, not the spacing of the
// script file.
std::string Line(const VekQoSimLine& line) { return VekQoSimText::Joined(line.words, 0); }

// Fixture that plays a script piecemeal. Load fills _lines and creates the host; Through plays
// lines in order and moves _next; Find, Ahead and Replace look only at what lies from _next on, so
// a test can inspect or change a step before it happens. Run slips in a line of its own without
// moving _next. The static helpers look the live objects up afresh on each call, because the menu
// and the UI controller come and go between steps.
class Walkthrough : public ::testing::Test {
protected:
  // Also runs when Load failed before creating the host, hence the null check.
  void TearDown() override {
    if (_host) _host->Shutdown();
    _host.reset();
  }

  // Called from SetUp, where a failed ASSERT keeps the test body from running. In the helpers
  // called from a body, a failed ASSERT ends only the helper and the test goes on.
  void Load(const char* example) {
    std::string error;
    ASSERT_TRUE(VekQoReadSimScript(std::string(VEK_SOURCE_DIR) + "/examples/" + example, _lines, error)) << error;
    _host = std::make_unique<VekQoSimHost>(_trace);
  }

  // The nth line not played yet that starts with `prefix`.
  size_t Find(const std::string& prefix, int nth = 1) const {
    // nth is counted down only on a match, since the && stops at a failed prefix test: with
    // matches at 5 and 9, nth 2 gives 9. A miss fails the test and returns _lines.size(), which
    // callers must be ready for.
    for (size_t i = _next; i < _lines.size(); ++i)
      if (Line(_lines[i]).rfind(prefix, 0) == 0 && --nth == 0) return i;
    ADD_FAILURE() << "no line '" << prefix << "...' left in the script";
    return _lines.size();
  }
  // Plays one line that is not in the script, at the current point. The text must parse to exactly
  // one line.
  void Run(const std::string& text) {
    std::vector<VekQoSimLine> one;
    VekQoReadSimScriptText(text, one);
    ASSERT_EQ(one.size(), 1u);
    std::string error;
    ASSERT_TRUE(_host->Run(one[0], error)) << text << ": " << error;
  }
  // Plays the lines up to the first that starts with `prefix`, that one included.
  void Through(const std::string& prefix) {
    // The target is looked up before anything is played. If it is missing, last is _lines.size()
    // and everything left is played; the second loop condition then stops at the end. A line that
    // fails leaves _next on itself, because the ASSERT returns before the increment.
    const size_t last = Find(prefix);
    for (; _next <= last && _next < _lines.size(); ++_next) {
      std::string error;
      ASSERT_TRUE(_host->Run(_lines[_next], error)) << Line(_lines[_next]) << ": " << error;
    }
  }
  // Uses the whole text of the last line as the prefix, so that line must still be unplayed and no
  // earlier unplayed line may start with the same text.
  void Rest() {
    if (!_lines.empty()) Through(Line(_lines.back()));
  }
  // The next line that starts with `prefix`, read (not played) or replaced.
  VekQoSimLine& Ahead(const std::string& prefix, int nth = 1) {
    static VekQoSimLine none;
    const size_t at = Find(prefix, nth);
    return at < _lines.size() ? _lines[at] : none;
  }
  // Only the words change; the line keeps its place and its number. Later lookups see the new
  // text: after "pose right" is replaced by another "pose right" line, that line is still the
  // first match and the next one needs nth 2. Lines already played are out of reach.
  void Replace(const std::string& prefix, const std::string& text, int nth = 1) {
    std::vector<VekQoSimLine> one;
    VekQoReadSimScriptText(text, one);
    Ahead(prefix, nth).words = one.at(0).words;
  }
  // The world point of a `pose` line's tracker (no turn in these scripts).
  static VekMathPoint Point(const VekQoSimLine& pose) {
    // Words 0 and 1 are the verb and the hand, so the coordinates start at word 2: "pose right 200
    // 40 -252" gives (200, 40, -252). A missing coordinate stays 0.
    double c[3] = {0, 0, 0};
    for (int i = 0; i < 3 && pose.words.size() > size_t(i + 2); ++i) VekQoSimRead::Double(pose.words[i + 2], c[i]);
    return VekMathPoint(c[0], c[1], c[2]);
  }
  // Projects the offset from the box's corner on each edge direction and wants it between 0 and
  // the edge's length, with 1e-6 to spare for rounding. On an edge of length 100, 100.0000005 is
  // in and 101 is out. An edge of zero length yields t = 0 and passes, so a flat box does not
  // limit that direction. No manipulator or no area counts as outside.
  static bool Inside(VekQoManipulator* m, const VekMathPoint& p) {
    VekQoGeometricalArea* area = m ? m->GeometricalArea(0) : nullptr;
    if (!area) return false;
    const VekQoBox box = area->LayoutingBoundingBoxInWorldRef();
    const VekMathVector d = p - box.Corner();
    for (const VekMathVector& e : {box.U(), box.V(), box.W()}) {
      const double n = e.Norm();
      const double t = n > 0 ? d.Dot(e) / n : 0.0;
      if (t < -1e-6 || t > n + 1e-6) return false;
    }
    return true;
  }

  // Counts over the whole trace so far, so a step's own share is the difference between two calls.
  // The search resumes one character after each hit, which lets overlapping matches count too.
  int Count(const std::string& text) const {
    int n = 0;
    const std::string all = _trace.str();
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }
  // Counts the recorded pulses of exactly this value since the host began; compare two calls to
  // get those of one step.
  size_t Pulses(double value) const {
    size_t n = 0;
    for (const auto& pulse : _host->Rig()->Handle()->HapticPulses()) n += pulse.value == value ? 1 : 0;
    return n;
  }

  // The buttons on the secondary hand's pad.
  static int PadButtons() {
    // A missing link anywhere on the way to the pad gives 0, so 0 means either no toolbar or an
    // empty one.
    VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
    VekIVTrackerUIController* tracker = session ? session->GetTrackerUIController() : nullptr;
    VekQoController* controller = tracker ? tracker->GetController(VekImmersiveServices::SecondaryHandID()) : nullptr;
    VekQoAbstractAnalogToolbar* pad = controller ? controller->AnalogToolbar() : nullptr;
    return pad ? pad->ManipList().Size() : 0;
  }
  static VekIVSkillSetUIController* UI() { return VekQoSimHeldUIController(); }
  static VekQoSmartMenu* Menu() { return VekQoSimSmartMenuOf(UI()); }
  static VekQoManipulator* Stack() { return Menu() ? Menu()->Manip("BodyManipulatorKey") : nullptr; }
  // Null unless the menu exists, holds a manipulator of that name and that manipulator is a
  // VekQoUIControl; the kind check is what makes the static_cast valid.
  static VekQoUIControl* MenuButton(const char* id) {
    VekQoManipulator* stack = Stack();
    VekQoManipulator* b = stack ? stack->Manip(id) : nullptr;
    return b && b->IsAKindOf("VekQoUIControl") ? static_cast<VekQoUIControl*>(b) : nullptr;
  }
  // Without a UI controller or an activated skill set the result is SkillSetStateInitial, the same
  // as for a set that really is in that state.
  static SkillSetState Active(std::string* name = nullptr) {
    VekIQoSkillSet* set = UI() ? UI()->ActivatedSkillSetDataSource() : nullptr;
    SkillSetState state = SkillSetStateInitial;
    if (set) set->State(state);
    if (name) {
      VekUnicodeString n;
      if (set) set->Name(n);
      *name = n.ConvertToChar() ? n.ConvertToChar() : "";
    }
    return state;
  }
  // Decided by the state, not by the menu's existence: a null menu and a menu in any state other
  // than Sleeping both count as closed.
  static bool Open(VekQoManipulator* menu) { return menu && menu->State() == VekQoManipulatorSleeping; }
  static VekCommandHeader* Header(const char* id) { return VekCommandHeader::GetHeaderFromList(id); }
  static bool Runs(const char* id) { return Header(id) && Header(id)->GetCmdState() != 0; }
  // Empty both when there is no UI controller and when no function is recorded.
  static std::string Current() {
    return UI() && UI()->CurrentFunction().ConvertToChar() ? UI()->CurrentFunction().ConvertToChar() : "";
  }

  // Declared before _host, which is constructed on it: members are destroyed in reverse order, so
  // the stream outlives the host.
  std::ostringstream _trace;
  std::unique_ptr<VekQoSimHost> _host;
  std::vector<VekQoSimLine> _lines;
  // Index of the first line not played yet; only Through advances it.
  size_t _next = 0;
};

// ---- the smart menu -------------------------------------------------------------

class SmartMenuWalkthrough : public Walkthrough {
protected:
  void SetUp() override { Load("smart-menu.vekqo"); }

  // Up to the opened menu, its poses checked against the live boxes.
  void ToOpenMenu() {
    // Leaves the script just after the left hand's move, with both "pose right" lines of the way
    // into the menu still unplayed. ExpectPosesOnTheMenu and the variants' Replace calls rely on
    // that.
    Through("scenario run");
    ASSERT_NE(UI(), nullptr);
    VekIVTrackerUIController* tracker = VekImmersiveSessionController::GetInstance(0)->GetTrackerUIController();
    ASSERT_NE(tracker, nullptr);
    for (unsigned int hand : {VekImmersiveServices::RightHandID(), VekImmersiveServices::LeftHandID()}) {
      VekQoController* controller = tracker->GetController(hand);
      EXPECT_TRUE(controller && controller->IsAKindOf("VekQoHTCController")) << VekQoSimTrackerName(hand);
    }
    EXPECT_EQ(Menu(), nullptr) << "no menu before the button opens it";
    VekQoControllerButton* button = VekQoSimSmartMenuButtonOf(UI());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IsAKindOf("VekQoControllerCheckButton"), 1);
    EXPECT_EQ(Active(), SkillSetStateInitial);
    Through("release left menu");
    ASSERT_NE(Menu(), nullptr);
    Through("pose left");  // the menu follows the hand
  }
  // The two moves into the menu land in the stack's area, nearer FuncA than FuncB.
  void ExpectPosesOnTheMenu() {
    // Must run while the menu is open and before the right hand moves: the buttons are read live,
    // the two poses are read ahead from the script.
    const VekMathPoint a = VekQoMathServices::Point(MenuButton("FuncA")->Position());
    const VekMathPoint b = VekQoMathServices::Point(MenuButton("FuncB")->Position());
    for (int nth : {1, 2}) {
      const VekQoSimLine& pose = Ahead("pose right", nth);
      const VekMathPoint p = Point(pose);
      EXPECT_TRUE(Inside(Stack(), p)) << "'" << Line(pose) << "' is not in the stack's area";
      EXPECT_LT((p - a).Norm(), (p - b).Norm()) << "'" << Line(pose) << "' is not nearer FuncA";
    }
  }
};

TEST_F(SmartMenuWalkthrough, OneRequestStepByStep) {
  ToOpenMenu();
  ExpectPosesOnTheMenu();
  // (1) open, the skill set paused, a header button per function in order.
  EXPECT_TRUE(Open(Menu()));
  EXPECT_EQ(Active(), SkillSetStatePaused);
  const VekListPtrVekQoManipulator buttons = Stack()->ManipList();
  // These lists are indexed from 1, so the two buttons are [1] and [2].
  ASSERT_EQ(buttons.Size(), 2);
  EXPECT_EQ(buttons[1]->Name(), VekUnicodeString("FuncA"));
  EXPECT_EQ(buttons[2]->Name(), VekUnicodeString("FuncB"));
  EXPECT_EQ(buttons[1]->IsAKindOf("VekQoHeaderButton"), 1);

  // (2) the stack activated by the hand in its area.
  Through("pose right");
  EXPECT_EQ(Stack()->State(), VekQoManipulatorActivated);
  // (3) the closest button activated and focused, one level-1 pulse.
  const size_t before = Pulses(0.2);
  Through("pose right");
  EXPECT_EQ(MenuButton("FuncA")->State(), VekQoManipulatorActivated);
  EXPECT_EQ(MenuButton("FuncB")->State(), VekQoManipulatorSleeping);
  // Tests one bit, here and at the press below, so other flags in the control state may be set as
  // well.
  EXPECT_TRUE(MenuButton("FuncA")->GetControlState() & 8u);
  // Compared with the count taken just before the move, so earlier pulses of the same value do not
  // matter.
  EXPECT_EQ(Pulses(0.2) - before, 1u);
  // (4) highlighted at the press.
  Through("press right trigger");
  EXPECT_TRUE(MenuButton("FuncA")->GetControlState() & 16u);
  // (5) selected at the release, FuncA's header started once.
  Through("release right trigger");
  EXPECT_EQ(Header("FuncA")->GetStartCount(), 1);
  EXPECT_EQ(Header("FuncB")->GetStartCount(), 0);
  // (6) one event, the function recorded; the menu closes, the skill set stays paused.
  EXPECT_EQ(VekQoSimUIControllerCounts().itemsActivated, 1);
  EXPECT_EQ(Count("ui: ItemActivatedEvent carrying 'FuncA'"), 1);
  EXPECT_EQ(Current(), "FuncA");
  EXPECT_FALSE(Open(Menu()));
  EXPECT_EQ(Active(), SkillSetStatePaused);
  // The command state is read after some frames have passed. With "activate now", in the last
  // variant that picks FuncA, it is already 1 at the release.
  Through("frames");
  EXPECT_EQ(Header("FuncA")->GetCmdState(), 1);

  // The end of the function gives control back: the paused skill set resumes and the recorded
  // function is cleared.
  Through("header cancel FuncA");
  EXPECT_EQ(Active(), SkillSetStateResumed);
  EXPECT_EQ(Current(), "");

  // Taken before the end of the script, so only the notifications sent while stopping are counted.
  const int stops = Count("delegate: QoApplicationWillStop");
  Rest();
  EXPECT_EQ(Count("delegate: QoApplicationWillStop") - stops, 2) << "at Stop and at destruction";
  EXPECT_EQ(UI(), nullptr);
  // The session itself may be gone by now; if it is still there, it must hold no UI controller.
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  EXPECT_TRUE(!session || !session->UIController(0));
}

TEST_F(SmartMenuWalkthrough, AHoldPicksAtTheReleaseAsAClickDoes) {
  ToOpenMenu();
  Through("press right trigger");
  Replace("wait", "wait 600");  // past the press recognizer's 500 ms
  Through("wait");
  // While the trigger is held the button stays highlighted but nothing starts; the start belongs
  // to the release, however long the hold.
  EXPECT_EQ(Header("FuncA")->GetStartCount(), 0);
  EXPECT_TRUE(MenuButton("FuncA")->GetControlState() & 16u);
  Through("release right trigger");
  EXPECT_EQ(Header("FuncA")->GetStartCount(), 1);
  EXPECT_EQ(VekQoSimUIControllerCounts().itemsActivated, 1);
  EXPECT_EQ(Current(), "FuncA");
  EXPECT_FALSE(Open(Menu()));
}

TEST_F(SmartMenuWalkthrough, TheHandNearerFuncBPicksFuncB) {
  ToOpenMenu();
  VekQoManipulator* b = MenuButton("FuncB");
  ASSERT_NE(b, nullptr);
  const VekMathPoint at = VekQoMathServices::Point(b->Position());
  const VekMathPoint enter = Point(Ahead("pose right"));
  // The same way in, level with FuncB: 40 in front of the hand is the point that chooses.
  const double dy = at.GetY() - VekQoMathServices::Point(MenuButton("FuncA")->Position()).GetY();
  // Shifts the move by the height between the buttons: with FuncA at y 60 and FuncB at y 30, dy is
  // -30 and a hand at y 40 goes to 10.
  Replace("pose right", "pose right " + VekQoSimText::Number(enter.GetX()) + " " +
                            VekQoSimText::Number(enter.GetY() + dy) + " " + VekQoSimText::Number(enter.GetZ()));
  // Nothing was played since the Replace, so this reads back the line just rewritten, and the
  // check covers the coordinates as they went through text.
  const VekQoSimLine& second = Ahead("pose right");
  EXPECT_TRUE(Inside(Stack(), Point(second))) << "'" << Line(second) << "' is not in the stack's area";
  // Playing the first move puts the script's second one next in line, where the following Ahead
  // and Replace find it.
  Through("pose right");
  const VekMathPoint next = Point(Ahead("pose right"));
  Replace("pose right", "pose right " + VekQoSimText::Number(next.GetX()) + " " +
                            VekQoSimText::Number(next.GetY() + dy) + " " + VekQoSimText::Number(next.GetZ()));
  Through("release right trigger");
  EXPECT_EQ(Header("FuncB")->GetStartCount(), 1);
  EXPECT_EQ(Header("FuncA")->GetStartCount(), 0);
  EXPECT_EQ(Current(), "FuncB");
}

TEST_F(SmartMenuWalkthrough, TheTriggerOutsideTheStackPicksNothing) {
  ToOpenMenu();
  Replace("pose right", "pose right 500 500 500");
  // The first replacement still starts with "pose right", so the script's second move is match 2.
  // Its z differs by 1 so that the hand moves again.
  Replace("pose right", "pose right 500 500 501", 2);
  // Makes sure the point really misses the stack; otherwise the test would prove nothing.
  EXPECT_FALSE(Inside(Stack(), VekMathPoint(500, 500, 500)));
  Through("release right trigger");
  EXPECT_NE(Stack()->State(), VekQoManipulatorActivated);
  EXPECT_EQ(Header("FuncA")->GetStartCount() + Header("FuncB")->GetStartCount(), 0);
  EXPECT_EQ(VekQoSimUIControllerCounts().itemsActivated, 0);
  // With nothing picked, the menu stays open and goes on holding the skill set paused.
  EXPECT_TRUE(Open(Menu()));
  EXPECT_EQ(Active(), SkillSetStatePaused);
}

TEST_F(SmartMenuWalkthrough, ASecondPickStopsTheFirst) {
  ToOpenMenu();
  Through("frames");
  ASSERT_EQ(Current(), "FuncA");
  // The menu opened again, FuncB picked while FuncA runs.
  Run("pose right 500 500 500");
  // The right hand has left the menu's place first, so that the two poses below are a fresh entry.
  Run("press left menu");
  Run("release left menu");
  ASSERT_TRUE(Open(Menu()));
  const VekMathPoint a = VekQoMathServices::Point(MenuButton("FuncA")->Position());
  const VekMathPoint b = VekQoMathServices::Point(MenuButton("FuncB")->Position());
  const double dy = b.GetY() - a.GetY();
  // Two moves are needed, as in the step-by-step test: the first activates the stack, the second
  // the button closest to the hand. Both are shifted to FuncB's height by dy.
  Run("pose right 200 " + VekQoSimText::Number(40 + dy) + " -252");
  Run("pose right 200 " + VekQoSimText::Number(40 + dy) + " -251");
  Run("press right trigger");
  Run("wait 100");
  Run("release right trigger");
  // Picking FuncB is what stops FuncA; no line of the test asks for it.
  EXPECT_EQ(Header("FuncA")->GetStopCount(), 1);
  EXPECT_EQ(Header("FuncB")->GetStartCount(), 1);
  EXPECT_EQ(Current(), "FuncB");
  // FuncA's Cancel is heard no more: the skill set stays paused under FuncB.
  Run("header cancel FuncA");
  EXPECT_EQ(Current(), "FuncB");
  EXPECT_EQ(Active(), SkillSetStatePaused);
}

TEST_F(SmartMenuWalkthrough, WithTheImmediateActivateTheMenuStaysOpen) {
  // Replaced before anything is played, so the header already has this setting when the menu
  // starts it.
  Replace("header FuncA activate", "header FuncA activate now");
  ToOpenMenu();
  Through("release right trigger");
  EXPECT_EQ(Header("FuncA")->GetCmdState(), 1);
  EXPECT_EQ(Current(), "FuncA");
  EXPECT_TRUE(Open(Menu()));
}

}  // namespace

// The session's own navigation wheel as the skill set the menu pauses: its pad
// buttons go while the menu and then the function hold the hands.
TEST_F(SmartMenuWalkthrough, TheWheelGivesItsPadButtonsUpUntilTheFunctionEnds) {
  // Both settings must be changed before "scenario run", which is where the session and its skill
  // sets come up.
  Replace("delegate skillsets", "delegate functions FuncA FuncB");
  Replace("delegate default", "delegate functions-menu on");
  Through("scenario run");
  EXPECT_EQ(PadButtons(), 3);
  Through("release left menu");
  ASSERT_TRUE(Open(Menu()));
  EXPECT_EQ(PadButtons(), 0);
  Through("frames");
  EXPECT_EQ(Current(), "FuncA");
  // The menu's pick has been made, yet the pad stays empty because the function now holds the
  // hands; the buttons return only at its Cancel.
  EXPECT_EQ(PadButtons(), 0);
  Through("header cancel FuncA");
  EXPECT_EQ(PadButtons(), 3);
  EXPECT_TRUE(Runs("VekIVFlyHdr"));
}

// ---- moving about ---------------------------------------------------------------

namespace {

class NavigationWalkthrough : public Walkthrough {
protected:
  void SetUp() override { Load("navigation.vekqo"); }

  // The rig's context transformation, which is what grabbing and turning the world change.
  VekMathTransformation Context() const {
    VekMathTransformation t;
    _host->Rig()->Context()->GetTransformation(t);
    return t;
  }
  // Triple product of the images of the three axes. Only vectors are transformed, so translation
  // plays no part. A pure turn gives 1: with x to (0,-1,0), y to (1,0,0) and z kept, only the
  // middle term counts, 1 * (1*1 - 0) = 1. Doubling every axis would give 8.
  static double Determinant(const VekMathTransformation& t) {
    const VekMathVector a = t * VekMathVector(1, 0, 0), b = t * VekMathVector(0, 1, 0), c = t * VekMathVector(0, 0, 1);
    return a.GetX() * (b.GetY() * c.GetZ() - b.GetZ() * c.GetY()) - a.GetY() * (b.GetX() * c.GetZ() - b.GetZ() * c.GetX()) +
           a.GetZ() * (b.GetX() * c.GetY() - b.GetY() * c.GetX());
  }
  // Null if the scenario has no such behaviour or it is of another type. The lookup string starts
  // with IVSUI, the class name with IVISUI.
  IVISUINavigationBehaviour* Navigation() const {
    IVISUIBehaviour* b = _host->Rig()->Scenario()->GetBehaviour("IVSUINavigationBehaviour");
    return dynamic_cast<IVISUINavigationBehaviour*>(b);
  }
  bool NavigationOn(const char* mode) const {
    IVISUINavigationBehaviour* n = Navigation();
    return n && n->IsActivated() && n->GetNavigationMode().Std() == mode;
  }
  static bool ActiveIs(const char* cls) {
    VekIQoSkillSet* set = UI() ? UI()->ActivatedSkillSetDataSource() : nullptr;
    return set && set->IsAKindOf(cls);
  }
};

TEST_F(NavigationWalkthrough, TheWheelAirGrabTheEmptySkillSetAndSceneGrab) {
  Through("frames");
  ASSERT_NE(UI(), nullptr);
  EXPECT_TRUE(ActiveIs("VekQoNavigationWheelSkillSet"));
  EXPECT_TRUE(Runs("VekIVFlyHdr"));
  EXPECT_TRUE(NavigationOn("Fly"));
  EXPECT_NE(VekQoSimChooserButtonOf(UI()), nullptr);
  EXPECT_EQ(Count("hand: right hand menu text 'Switch to EmptySkillset'"), 1);
  EXPECT_EQ(Count("hand: right hand grip text 'Grab to move'"), 1);
  EXPECT_EQ(Count("hand: left hand grip text 'Grab to move'"), 1);
  EXPECT_EQ(PadButtons(), 3);

  Through("release left pad");
  EXPECT_TRUE(Runs("VekIVWalkHdr"));
  EXPECT_TRUE(NavigationOn("Walk"));

  // One hand: the skill set and its UI give the hands up while it grabs.
  Through("press right grip");
  // Read after the grip is pressed and before the hand moves, so the difference below is the drag
  // alone.
  const VekMathVector start = Context().GetVector();
  // The name has been shown before this point; the resumed wheel must show it exactly once more.
  const int names = Count("hand: skill-set name 'Navigate'");
  Through("pose right");
  EXPECT_FALSE(Runs("VekIVWalkHdr")) << "the wheel paused";
  EXPECT_EQ(Count("hand: skill-set name gone"), 1);
  Through("release right grip");
  const VekMathVector moved = Context().GetVector() - start;
  EXPECT_NEAR(moved.GetX(), -20.0, 1e-9) << "the world follows the hand";
  EXPECT_TRUE(Runs("VekIVWalkHdr")) << "the wheel resumed";
  EXPECT_EQ(Count("hand: skill-set name 'Navigate'"), names + 1);

  // Both hands turn it.
  Through("release right grip");
  const VekMathTransformation turned = Context();
  // A determinant of 1 rules out that the two-handed grab changed the volume or mirrored the
  // world. The check on x then shows the turn: the x direction ends up along -y.
  EXPECT_NEAR(Determinant(turned), 1.0, 1e-9);
  const VekMathVector x = turned * VekMathVector(1, 0, 0);
  EXPECT_NEAR(x.GetY(), -1.0, 1e-9);

  // The other skill set and back.
  Through("release right menu");
  EXPECT_TRUE(ActiveIs("VekQoEmptySkillSet"));
  EXPECT_EQ(PadButtons(), 0);
  EXPECT_FALSE(Runs("VekIVWalkHdr"));
  // Either there is no navigation behaviour or it is switched off; both are fine under the empty
  // skill set.
  EXPECT_FALSE(Navigation() && Navigation()->IsActivated());
  Through("release right menu");
  EXPECT_TRUE(ActiveIs("VekQoNavigationWheelSkillSet"));
  EXPECT_TRUE(Runs("VekIVWalkHdr"));
  // Walk, not the Fly of the beginning: the mode chosen on the pad survives the trip to the other
  // skill set.
  EXPECT_TRUE(NavigationOn("Walk"));
  EXPECT_EQ(PadButtons(), 3);

  // Scene grab drags the ground with the trigger.
  Through("press right trigger");
  const VekMathVector before = Context().GetVector();
  Through("release right trigger");
  EXPECT_GT((Context().GetVector() - before).Norm(), 1.0);
  Rest();
  EXPECT_EQ(UI(), nullptr);
}

TEST_F(NavigationWalkthrough, AThirdSkillSetOfTheHostPickedOnTheChooser) {
  Replace("delegate minimal-navigation", "delegate skillsets VekQoSimSkillSet");
  // The line that carried this setting now registers the extra skill set, so the setting is given
  // by hand to keep both.
  Run("delegate minimal-navigation on");
  Through("release right grip");
  // The first call passes the one-handed grab, the second the two-handed one. The context is left
  // moved and turned, which is why the item's position goes through the inverse below.
  Through("release right grip");
  // Three skill sets: the menu button shows the chooser. Its radial menu hears
  // the button from the next press on, and lays its items out around the hand.
  Run("press right menu");
  Run("release right menu");
  Run("press right menu");
  Run("pose right 0 100 100");
  Run("wait 100");
  VekQoSpatialRadialGestureMenu* chooser = VekQoSimChooserMenuOf(UI());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->Items().Size(), 3);
  EXPECT_TRUE(chooser->IsVisible());
  VekQoManipulator* item = nullptr;
  for (int i = 1; i <= chooser->ManipList().Size(); ++i)
    if (chooser->ManipList()[i]->Name() == VekUnicodeString("HostSkillset")) item = chooser->ManipList()[i];
  ASSERT_NE(item, nullptr);
  // The hand out of the dead zone towards the host's item, in the context's frame.
  VekMathTransformation inverse;
  ASSERT_EQ(Context().ComputeInverse(inverse), S_OK);
  // The item's position is taken through the inverse of the context before it is written into a
  // pose line.
  const VekMathPoint there = inverse * VekQoMathServices::Point(item->Position());
  Run("pose right " + VekQoSimText::Number(there.GetX()) + " " + VekQoSimText::Number(there.GetY()) + " " +
      VekQoSimText::Number(there.GetZ()));
  // Moving towards the item only preselects it; the release of the menu button makes the choice.
  EXPECT_EQ(chooser->PreselectedItem(), VekUnicodeString("HostSkillset"));
  Run("wait 100");
  Run("release right menu");
  EXPECT_TRUE(ActiveIs("VekQoSimSkillSet"));
  EXPECT_FALSE(Runs("VekIVWalkHdr"));
  EXPECT_EQ(Count("skillset: HostSkillset activated"), 1);
}

}  // namespace

// ---- the library's own output -----------------------------------------------------

namespace {

// A trace kept on the standard output, while the library writes there too:
// every line of it is a stamped trace line, the library's among them.
TEST(SimulatorStandardOutput, TheLibrarysLinesAreTracedInTheirPlaceOnATraceOnStandardOutput) {
  // Text still buffered from earlier tests must go to the real output, not into the temporary
  // file.
  std::fflush(stdout);
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // Keeps the real standard output reachable, so that it can be put back after the run.
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(dup2(fileno(file), STDOUT_FILENO), 0);
  {
    // Lives in its own block, so the host is destroyed while the output still goes to the file.
    VekQoSimHost host(std::cout);
    std::string error;
    for (const char* text : {"delegate functions-menu on", "vr start VekQoSimDelegate", "scenario run"}) {
      std::vector<VekQoSimLine> one;
      VekQoReadSimScriptText(text, one);
      EXPECT_TRUE(host.Run(one.at(0), error)) << error;
    }
    host.Shutdown();
  }
  // Both buffers, the C++ stream's and the C library's, are emptied before the descriptor is
  // restored. Anything left in them would come out on the real output and be missing from the
  // check.
  std::cout.flush();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  // The redirected output shares the file's position, which now stands at the end of what was
  // written.
  std::rewind(file);
  std::string all;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) all += static_cast<char>(c);
  std::fclose(file);
  std::istringstream lines(all);
  int wrote = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("[", 0), 0u) << "a raw line in the trace: '" << line << "'";
    // Traced lines start with "[", so a captured line starting that way would mean the trace was
    // fed back into itself.
    EXPECT_EQ(line.find("wrote '["), std::string::npos) << "the trace's own line captured: '" << line << "'";
    // Adds 1 for a line that holds the text and 0 otherwise; the total must be exactly one,
    // neither lost nor doubled.
    wrote += line.find("host: the library wrote 'VekQoAbstractToolbar::InitLayout()'") != std::string::npos;
  }
  EXPECT_EQ(wrote, 1);
}

}  // namespace
