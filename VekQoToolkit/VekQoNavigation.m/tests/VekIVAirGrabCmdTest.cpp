/*
 * Drives the air-grab command through simulated hand poses and grip presses, and checks how it
 * moves the scene's context, what it tells its father command and what it asks of the hand UI.
 * Poses and buttons go in through the linked rig, the command rewrites the context's
 * transformation, and the tests read that back as points or a determinant. Notifications and UI
 * calls land in two logs that grow until a test clears them, so a check on a log covers what
 * happened since the last clearing. The fixture places both hands before it makes the command, and
 * the expected distances count from those places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UserStartsAirGrabNotification.h"
#include "UserStopsAirGrabNotification.h"
#include "VekApplication.h"
#include "VekFillDictionary.h"
#include "VekFrmLayout.h"
#include "VekIVAirGrabCmd.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoLinkedRig.h"
#include "VekQoMathServices.h"
#include "VekQoRepManipulator.h"

typedef VekImmersiveSessionControllerTestPeer Peer;
typedef VekImmersiveServices S;

struct VekIVAirGrabCmdTestPeer {
  static VekQoRepManipulator* Ring(VekIVAirGrabCmd* c, unsigned int hand) { return c->Ring(hand); }
  static VekIVSpatialPinchGestureRecognizer* Pinch(VekIVAirGrabCmd* c) { return c->GetPinchGestureRecognizer(); }
  // The band is looked up by name among the displayed representations, so null here means that no
  // band is shown.
  static Vek3DBagRep* Band(VekIVAirGrabCmd* c) { return c->RepDisplayer()->Rep("elastic"); }
};

namespace {

// Records the hand-UI and grip-label calls it gets.
class UILog : public VekIVUIController {
public:
  UILog() : VekIVUIController(nullptr, "UILog") {}
  HRESULT HideUI() override { return Log("HideUI"); }
  HRESULT DisplayUI() override { return Log("DisplayUI"); }
  // A highlighted label gets " *" at its end, so an expected text without the star also checks
  // that the hint is not highlighted.
  HRESULT DisplayGripName(unsigned int hand, const VekUnicodeString& text, unsigned char highlighted) override {
    return Log("Grip " + std::to_string(hand) + " " + text.Std() + (highlighted ? " *" : ""));
  }
  HRESULT RemoveGripName(unsigned int hand) override { return Log("NoGrip " + std::to_string(hand)); }
  // Joins the calls in the order they came and empties the log, so the next check starts afresh.
  // No calls give an empty string.
  std::string Take() {
    std::string all;
    for (const std::string& s : calls) all += (all.empty() ? "" : ", ") + s;
    calls.clear();
    return all;
  }
  // Compares whole entries, so "NoGrip" would not count "NoGrip 1". Unlike Take it leaves the log
  // as it is.
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& s : calls) n += s == what;
    return n;
  }
  std::vector<std::string> calls;

private:
  // Answers S_OK whatever the call, so the command sees its UI requests succeed.
  HRESULT Log(const std::string& what) {
    calls.push_back(what);
    return S_OK;
  }
};

// What the father heard: "+" for each start, "-" for each stop notification.
class GrabFather : public VekCommand {
public:
  GrabFather() : VekCommand(nullptr, "GrabFather") {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&GrabFather::OnNotification),
                             nullptr);
  }
  // The callback is registered under the base notification name, so the kind is sorted out here.
  // Other kinds return before anything is stored, which makes heard and sent grow together, one
  // entry per start or stop.
  void OnNotification(VekCommand*, VekNotification* n, VekCommandClientData) {
    if (n->IsAKindOf("UserStartsAirGrabNotification")) heard += "+";
    else if (n->IsAKindOf("UserStopsAirGrabNotification")) heard += "-";
    else return;
    sent.push_back(n);
  }
  std::string heard;
  // Plain pointers without a reference of their own. The tests compare them with the command's
  // notification objects and do not look inside.
  std::vector<VekNotification*> sent;
};

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tolerance = 1e-6) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tolerance);
  EXPECT_NEAR(a.GetY(), b.GetY(), tolerance);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tolerance);
}

// Expands the 3x3 part and leaves out the translation in c[9] to c[11]. A rigid move gives 1 and a
// uniform scale s gives s cubed, so a world at half size gives 0.125.
double Determinant(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);  // the three columns first
  return c[0] * (c[4] * c[8] - c[5] * c[7]) - c[3] * (c[1] * c[8] - c[2] * c[7]) + c[6] * (c[1] * c[5] - c[2] * c[4]);
}

// Looks at the translation as well as the 3x3 part, so an overflow in either is noticed.
bool Finite(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  for (double v : c)
    if (!std::isfinite(v)) return false;
  return true;
}

// A linked session with a logging UI controller and the command under a logging father.
struct AirGrabTest : testing::Test {
  VekQoLinkedRig linked;
  // Needs linked.viewer, so linked has to stay declared before this member.
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  UILog* ui = new UILog();
  GrabFather* father = new GrabFather();
  VekIVAirGrabCmd* cmd = nullptr;

  // The order matters: the command is already running when it is made, so the model path, the UI
  // log and both hand poses have to be in place first. The log is cleared last, so that calls made
  // during the set-up do not show up in a test.
  AirGrabTest() {
    setenv("VekGraphicPath", VEK_SOURCE_DIR "/resources", 1);  // the rings' model
    Peer::SetUIController(linked.controller, ui);
    linked.Pose(S::PrimaryHandID(), 50, 0, 100);
    linked.Pose(S::SecondaryHandID(), -50, 0, 100);
    cmd = static_cast<VekIVAirGrabCmd*>(VekCreateObjectByName("VekIVAirGrabCmd", nullptr));
    // Creation by name can give null. The constructor goes on without a command then, and the
    // first test asserts that there is one.
    if (cmd) cmd->SetFather(father);
    ui->calls.clear();
  }
  // Takes things down from the user to the used: the command goes first, then the idle loop runs
  // while the father and the UI log still exist. The controller and the current layout are unset
  // before the objects behind them are released.
  ~AirGrabTest() override {
    if (cmd) cmd->Release();
    linked.app->RunIdle();
    father->Release();
    Peer::SetUIController(linked.controller, nullptr);
    ui->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  VekMathTransformation Context() {
    VekMathTransformation t;
    linked.rig.Context()->GetTransformation(t);
    return t;
  }
  // Takes a hand and looks up its grip button, so the tests can speak of hands alone.
  void Grip(unsigned int hand, bool down) {
    const unsigned int grip = S::GripButton(hand);
    down ? linked.rig.PressButton(grip) : linked.rig.ReleaseButton(grip);
  }
  // Both grips held, then the primary hand moved from (50, 0, 100) to (150, 0, 100): twice apart.
  void PullApart() {
    // The secondary hand stays at -50 and begins the grab. The primary hand then goes outwards in
    // ten steps, so the distance grows from 100 to 200 and the midpoint goes from x = 0 to x = 50.
    Grip(S::SecondaryHandID(), true);
    Grip(S::PrimaryHandID(), true);
    for (int x = 60; x <= 150; x += 10) linked.Pose(S::PrimaryHandID(), x, 0, 100);
  }
  // Where a hand's held point (85 ahead) is in the world now.
  VekMathPoint Held(double x, double y, double z) { return VekQoMathServices::Point(Context() * At(x, y, z + 85)); }
};

// Answers the air-grab hints from a catalog of its own.
struct AirGrabWithTextsTest : AirGrabTest {
  // Runs once, before the suite's first fixture makes its command. The variable stays set
  // afterwards; the test that expects no texts belongs to AirGrabTest, which googletest runs
  // earlier in its default order.
  static void SetUpTestSuite() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "airgrab-catalog";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the variable points to its directory.
    std::ofstream(dir / "VekIVAirGrabCmd.vekmsg") << "VekIVAirGrabCmd.SuggestNavigation.Message = Move\n"
                                                     "VekIVAirGrabCmd.SuggestRotation.Message = Turn\n";
    setenv("VekMsgCatalogPath", dir.c_str(), 1);
  }
};

}  // namespace

TEST_F(AirGrabTest, IsMadeStartedAndStartAndStopAnswerWhetherTheyHadWork) {
  ASSERT_NE(cmd, nullptr);
  EXPECT_STREQ(cmd->GetMetaObject()->GetBase()->GetName(), "VekIVBaseCmd");
  EXPECT_STREQ(cmd->GetMetaObject()->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(cmd->GetName(), VekString("VekIVAirGrabCmd"));
  EXPECT_EQ(cmd->GetResourceFilename(0), VekString("VekIVAirGrabCmd"));
  EXPECT_EQ(cmd->GetResourceFilename(1), VekString(""));  // the base has none
  EXPECT_EQ(cmd->Activity(), 1);
  EXPECT_EQ(cmd->Start(), S_FALSE);
  // Stopping a running command removes both grip names even though no hand has gripped yet. The
  // second Stop finds nothing to do, answers S_FALSE and makes no UI call.
  EXPECT_EQ(cmd->Stop(), S_OK);
  EXPECT_EQ(cmd->Activity(), 0);
  EXPECT_EQ(ui->Take(), "NoGrip 1, NoGrip 2");
  EXPECT_EQ(cmd->Stop(), S_FALSE);
  EXPECT_EQ(ui->Take(), "");
  // No grab was under way, so neither the Start nor the Stop calls sent a notification.
  EXPECT_EQ(father->heard, "");
  // Stopped, the grips move nothing.
  Grip(S::PrimaryHandID(), true);
  linked.Pose(S::PrimaryHandID(), 80, 0, 100);
  Grip(S::PrimaryHandID(), false);
  EXPECT_EQ(father->heard, "");
  ExpectNear(VekQoMathServices::Point(Context()), VekMathPoint());
  EXPECT_EQ(cmd->Start(), S_OK);
  EXPECT_EQ(cmd->Activity(), 1);
}

TEST_F(AirGrabTest, OneHandDragsTheWorldAndTheFatherHearsOneStartAndOneStop) {
  for (unsigned int hand : {S::PrimaryHandID(), S::SecondaryHandID()}) {
    SCOPED_TRACE(hand);
    const double x0 = hand == S::PrimaryHandID() ? 50 : -50;
    // Measured anew for each hand, since the second round begins with the context already shifted
    // by -10 from the first.
    const VekMathPoint before = VekQoMathServices::Point(Context());
    const VekMathPoint grabbed = VekQoMathServices::Point(Context() * At(x0, 0, 100));
    Grip(hand, true);
    EXPECT_EQ(cmd->IsUserInteracting(), 1);
    for (int i = 1; i <= 10; ++i) linked.Pose(hand, x0 + i, 0, 100);
    EXPECT_EQ(father->heard, "+");
    // The context carries hand coordinates into the world, so it moves against the hand. In the
    // first round the hand ends at 60 and 60 - 10 = 50, the world x it had when it gripped.
    ExpectNear(VekQoMathServices::Point(Context()), before + VekMathVector(-10, 0, 0));
    // The point grabbed stays under the hand.
    ExpectNear(VekQoMathServices::Point(Context() * At(x0 + 10, 0, 100)), grabbed);
    Grip(hand, false);
    EXPECT_EQ(father->heard, "+-");
    EXPECT_EQ(cmd->IsUserInteracting(), 0);
    // Ten poses of dragging still hide and redisplay the UI once per grab, not once per pose.
    EXPECT_EQ(ui->Count("HideUI"), 1);
    EXPECT_EQ(ui->Count("DisplayUI"), 1);
    // The same objects each time.
    ASSERT_EQ(father->sent.size(), 2u);
    EXPECT_EQ(father->sent[0], cmd->GetUserStartsAirGrabNotification());
    EXPECT_EQ(father->sent[1], cmd->GetUserStopsAirGrabNotification());
    linked.Pose(hand, x0, 0, 100);  // released: no move
    father->heard.clear();
    father->sent.clear();
    ui->calls.clear();
  }
}

TEST_F(AirGrabTest, StopMidGrabGivesTheHandUIBackAndSendsTheStopButLeavesTheRings) {
  Grip(S::PrimaryHandID(), true);
  linked.Pose(S::PrimaryHandID(), 60, 0, 100);
  VekQoRepManipulator* ring = VekIVAirGrabCmdTestPeer::Ring(cmd, S::PrimaryHandID());
  ASSERT_NE(ring, nullptr);
  const unsigned char shown = ring->IsVisible();
  // Drops the calls made when the grab began, so that the Take below shows what Stop alone does.
  ui->calls.clear();
  EXPECT_EQ(cmd->Stop(), S_OK);
  EXPECT_EQ(father->heard, "+-");
  EXPECT_EQ(cmd->IsUserInteracting(), 0);
  EXPECT_EQ(ui->Take(), "NoGrip 1, NoGrip 2, DisplayUI");
  EXPECT_EQ(ring->IsVisible(), shown);
  // The release that follows moves and sends nothing.
  linked.Pose(S::PrimaryHandID(), 90, 0, 100);
  Grip(S::PrimaryHandID(), false);
  EXPECT_EQ(father->heard, "+-");
  // The -10 comes from the pose at 60 before Stop. Had the drag gone on to 90, the context would
  // be at -40.
  ExpectNear(VekQoMathServices::Point(Context()), VekMathPoint(-10, 0, 0));
}

TEST_F(AirGrabTest, BothRingsAreNamedRightRingAndFollowTheirHand) {
  for (unsigned int hand : {S::PrimaryHandID(), S::SecondaryHandID()}) {
    VekQoRepManipulator* ring = VekIVAirGrabCmdTestPeer::Ring(cmd, hand);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetName(), VekString("RightRing"));
    EXPECT_EQ(VekIVAirGrabCmdTestPeer::Ring(cmd, hand), ring);  // made once
    EXPECT_NE(ring->KvxRep("torus"), nullptr);
  }
  EXPECT_NE(VekIVAirGrabCmdTestPeer::Ring(cmd, S::PrimaryHandID()),
            VekIVAirGrabCmdTestPeer::Ring(cmd, S::SecondaryHandID()));
  // A number that belongs to neither hand gives null, not a ring made on demand.
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Ring(cmd, 7), nullptr);
}

TEST_F(AirGrabTest, TheBandStretchesBetweenTheGripsWhileBothHoldAndOnlyWhenBothAreLocated) {
  Grip(S::SecondaryHandID(), true);
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);
  Grip(S::PrimaryHandID(), true);
  EXPECT_NE(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);
  // One released grip is enough to remove the band, although the secondary hand still holds.
  Grip(S::PrimaryHandID(), false);
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);
  Grip(S::SecondaryHandID(), false);

  // Stopped, the command shows both rings and the band, and Stop leaves them.
  cmd->Stop();
  // No grip is held at this point, yet the stopped command shows the band when asked to display
  // its UI.
  cmd->DisplayAndUpdateUI();
  EXPECT_NE(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Ring(cmd, S::PrimaryHandID())->IsVisible(), 1);
  cmd->Start();
  cmd->Stop();
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);  // Start's idle look took it away
  // A grip that cannot be placed in the world gives no band (rather than one to the origin).
  Peer::ReleaseDeviceHandle(linked.controller);
  cmd->DisplayAndUpdateUI();
  EXPECT_EQ(VekIVAirGrabCmdTestPeer::Band(cmd), nullptr);
  // Gives the device handle back, so that the fixture's teardown finds the session as it was
  // built.
  Peer::SetDeviceHandle(linked.controller, linked.rig.Handle());
}

TEST_F(AirGrabTest, ThePinchFollowsBothGripsSecondaryHandFirst) {
  VekIVSpatialPinchGestureRecognizer* pinch = VekIVAirGrabCmdTestPeer::Pinch(cmd);
  ASSERT_NE(pinch, nullptr);
  // The recognizer's hand 1 is the secondary hand, so the hand and button numbers have to stay
  // paired: swapping one without the other would mix the two hands.
  EXPECT_EQ(pinch->Hand1AtomicID(), S::SecondaryHandID());
  EXPECT_EQ(pinch->Button1AtomicID(), S::SecondaryGripButton());
  EXPECT_EQ(pinch->Hand2AtomicID(), S::PrimaryHandID());
  EXPECT_EQ(pinch->Button2AtomicID(), S::PrimaryGripButton());
}

TEST_F(AirGrabTest, WithoutScalingSwitchTwoHandsNeverScaleTheWorld) {
  // The switch lives in the process environment and the tests do not restore it, so each scaling
  // test sets or removes it before it pulls the hands apart.
  unsetenv("QO_AIRGRAB_SCALING");
  PullApart();
  EXPECT_NEAR(Determinant(Context()), 1.0, 1e-9);
  // Without scaling the world follows the midpoint of the hands: it went from x = 0 to x = 50, so
  // the context goes to -50.
  ExpectNear(VekQoMathServices::Point(Context()), VekMathPoint(-50, 0, 0));
}

TEST_F(AirGrabTest, ScalingSwitchZeroNeverScalesTheWorld) {
  // A "0" has to count as off, just like a missing variable; being set is not enough.
  setenv("QO_AIRGRAB_SCALING", "0", 1);
  PullApart();
  EXPECT_NEAR(Determinant(Context()), 1.0, 1e-9);
}

TEST_F(AirGrabTest, ScalingSwitchOnHalvesTheWorldAboutTheFirstMidpointWhenTheHandsGoTwiceApart) {
  setenv("QO_AIRGRAB_SCALING", "1", 1);
  PullApart();
  // Half size along three axes gives 0.5 * 0.5 * 0.5 = 0.125. Along X the context is then 0.5 * x
  // - 25, which takes 0 to -25, 150 to 50 and -50 to -50, the values expected below.
  EXPECT_NEAR(Determinant(Context()), 0.125, 1e-9);
  // Halved about the first midpoint (0, 0, 185), then shifted back by half the hands' mean move.
  ExpectNear(VekQoMathServices::Point(Context() * At(0, 0, 185)), VekMathPoint(-25, 0, 185));
  // Both held points are back where they were grabbed.
  ExpectNear(Held(150, 0, 100), VekMathPoint(50, 0, 185));
  ExpectNear(Held(-50, 0, 100), VekMathPoint(-50, 0, 185));
  // Releasing one grip ends the two-hand grab; the other hand drags on.
  Grip(S::SecondaryHandID(), false);
  const VekMathTransformation before = Context();
  linked.Pose(S::PrimaryHandID(), 160, 0, 100);
  // Checks that the remaining hand still moves the context, not by how much.
  EXPECT_FALSE(VekQoMathServices::Point(Context()) == VekQoMathServices::Point(before));
}

TEST_F(AirGrabTest, DegenerateHandPointsLeaveTheContextFinite) {
  setenv("QO_AIRGRAB_SCALING", "1", 1);
  struct Case {
    const char* name;
    VekMathPoint secondary, primaryFrom, primaryTo;
    // Set for the first case alone. In the other two the hand makes an ordinary move, so the
    // context may change as long as it stays finite.
    bool unmoved;
  };
  const Case cases[] = {
      // The primary hand flung out of any finite range: no inverse.
      {"non-finite", {-50, 0, 100}, {50, 0, 100}, {1e308, 0, 100}, true},
      // The hands on one point at the start: no direction, no distance.
      {"singular", {0, 0, 100}, {0, 0, 100}, {30, 0, 100}, false},
      // One above the other: no turn about the vertical.
      {"vertical", {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the identity, so a result cannot carry over from the case before.
    linked.rig.Context()->SetTransformation(VekMathTransformation());
    linked.Pose(S::SecondaryHandID(), c.secondary.GetX(), c.secondary.GetY(), c.secondary.GetZ());
    linked.Pose(S::PrimaryHandID(), c.primaryFrom.GetX(), c.primaryFrom.GetY(), c.primaryFrom.GetZ());
    Grip(S::SecondaryHandID(), true);
    Grip(S::PrimaryHandID(), true);
    linked.Pose(S::PrimaryHandID(), c.primaryTo.GetX(), c.primaryTo.GetY(), c.primaryTo.GetZ());
    EXPECT_TRUE(Finite(Context()));
    if (c.unmoved) ExpectNear(VekQoMathServices::Point(Context()), VekMathPoint());
    // Both grips are let go before the next case places the hands, or those poses would count as
    // dragging.
    Grip(S::PrimaryHandID(), false);
    Grip(S::SecondaryHandID(), false);
  }
}

TEST_F(AirGrabTest, WithoutTextsNoGripShowsAHint) {
  // Stop and Start make the command show its idle look again. The calls from Stop are cleared in
  // between, so an empty log means that Start found no text to show.
  cmd->Stop();
  ui->calls.clear();
  cmd->Start();
  EXPECT_EQ(ui->Take(), "");
}

TEST_F(AirGrabWithTextsTest, TheHintsFollowTheGrab) {
  cmd->Stop();
  ui->calls.clear();
  cmd->Start();
  struct Step {
    const char* what;
    unsigned int hand;
    bool down;
    const char* calls;
  };
  // The steps build on each other: each one starts from the grips the previous one left. Hand 0
  // presses nothing and checks the hints that Start gave. In the second step hand 2 grips, loses
  // its own hint, and the free hand 1 is offered the turn.
  const Step steps[] = {
      {"idle", 0, false, "Grip 1 Move, Grip 2 Move"},
      {"one hand", 2, true, "HideUI, NoGrip 2, Grip 1 Turn"},
      // Pinching: neither grip keeps a hint, whichever hand began.
      {"pinch", 1, true, "NoGrip 1, Grip 2 Turn, NoGrip 1, NoGrip 2"},
      // One grip let go ends the grab; the hints come back once the pinch ends.
      {"pinch end", 2, false, "NoGrip 1, NoGrip 2, DisplayUI, Grip 1 Move, Grip 2 Move"},
      {"other hand let go", 1, false, "Grip 1 Move, Grip 2 Move"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.hand) Grip(step.hand, step.down);
    EXPECT_EQ(ui->Take(), step.calls);
  }
  // Four button events make one grab for the father: adding the second hand and letting go one
  // after the other send no further start or stop.
  EXPECT_EQ(father->heard, "+-");
}
