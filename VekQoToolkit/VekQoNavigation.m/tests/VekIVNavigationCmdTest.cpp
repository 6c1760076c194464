/*
 * Checks the commands that change how the user moves: three that switch the mode of the scenario's
 * navigation behaviour, and one that drags the scene by the hand's ray. For the first three a
 * fixture gives the session controller a scenario, and the tests read the mode and the active flag
 * from its behaviour after the commands are activated, ended or mixed. For the drag, poses and
 * trigger presses go through a linked rig, and the results are the context's transformation and a
 * log of ray calls. Commands are made by class name and released by hand before the idle loop runs
 * and the session is taken down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekFrmLayout.h"
#include "VekIVNavigationModeCmd.h"
#include "VekIVSceneGrabCmd.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekMathConstants.h"
#include "VekQoLinkedRig.h"
#include "VekQoMathServices.h"
#include "VekVizViewer.h"
#include "VekXrSimNavigationBehaviour.h"
#include "VisStylusDevice.h"

typedef VekImmersiveSessionControllerTestPeer Peer;

namespace {

// The cast is unchecked, so a class name passed here has to belong to a command derived from
// VekStateCommand. An unknown name records a failure but still returns null, so callers that go on
// to use the command need a check of their own.
VekStateCommand* Make(const char* className) {
  VekBaseUnknown* made = VekCreateObjectByName(className, nullptr);
  EXPECT_NE(made, nullptr) << className;
  return static_cast<VekStateCommand*>(made);
}

// A session controller holding a scenario with the platform's navigation behaviour.
struct ModeCmdTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  // With 1 the call makes the controller if there is none. With 0 it just looks, which a later
  // test uses to show that none exists.
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  // Fetched from the scenario and not released here, so it must not be used once the scenario is
  // gone.
  VekXrSimNavigationBehaviour* navigation =
      static_cast<VekXrSimNavigationBehaviour*>(scenario->GetBehaviour("IVSUINavigationBehaviour"));
  ModeCmdTest() { EXPECT_EQ(Peer::SetScenario(controller, scenario), S_OK); }
  // The controller lets go of the scenario before the fixture drops its own reference, and the
  // idle loop has to run while the application still exists.
  ~ModeCmdTest() override {
    Peer::ReleaseScenario(controller);
    scenario->Release();
    app->RunIdle();
    app->Release();
  }
};

}  // namespace

TEST_F(ModeCmdTest, EachCommandSwitchesItsModeAndOnlyFlySwitchesNavigationOff) {
  struct Case {
    const char* className;
    const char* mode;
    int ending;  // 0 Desactivate, 1 Cancel
    bool onAfter;
  };
  const Case cases[] = {
      {"VekIVFlyCmd", "Fly", 0, false},        {"VekIVFlyCmd", "Fly", 1, false},
      {"VekIVWalkCmd", "Walk", 0, true},       {"VekIVWalkCmd", "Walk", 1, true},
      {"VekIVTeleportCmd", "Teleport", 0, true}, {"VekIVTeleportCmd", "Teleport", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + (c.ending ? " Cancel" : " Desactivate"));
    // Walk and Teleport leave navigation on, so it is switched off here. Otherwise the check that
    // creation alone activates nothing would fail in the next round.
    navigation->Deactivate();
    VekStateCommand* cmd = Make(c.className);
    ASSERT_NE(cmd, nullptr);
    EXPECT_STREQ(cmd->IsA(), c.className);
    EXPECT_EQ(cmd->GetName(), VekString(c.className));
    EXPECT_EQ(cmd->GetRequestedStatus(), 1);
    ASSERT_NE(cmd->GetCurrentState(), nullptr);
    EXPECT_EQ(cmd->GetCurrentState()->GetName(), VekString("InitialState"));
    EXPECT_FALSE(navigation->IsActivated());  // nothing before the activation

    EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
    EXPECT_TRUE(navigation->IsActivated());
    EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString(c.mode));
    // Both ways of ending have to answer S_OK and lead to the same state, so each command has one
    // row for each.
    EXPECT_EQ(c.ending ? cmd->Cancel(nullptr, nullptr) : cmd->Desactivate(nullptr, nullptr), S_OK);
    EXPECT_FALSE(cmd->IsActivated());
    EXPECT_EQ(navigation->IsActivated(), c.onAfter);
    // The mode's name outlives the command, even for Fly, which switches navigation off. The name
    // alone therefore does not tell whether navigation is active.
    EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString(c.mode));
    cmd->Release();
  }
}

TEST_F(ModeCmdTest, FlyTakesOverAnActiveNavigationAndSwitchesItOffAfterWalkChangedTheMode) {
  VekStateCommand* walk = Make("VekIVWalkCmd");
  VekStateCommand* fly = Make("VekIVFlyCmd");
  walk->Activate(nullptr, nullptr);
  fly->Activate(nullptr, nullptr);
  EXPECT_TRUE(navigation->IsActivated());
  EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString("Fly"));
  // Walk is activated a second time without having been ended, and it still sets its mode again.
  walk->Activate(nullptr, nullptr);  // again: walk's mode now
  EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString("Walk"));
  // Fly switches navigation off although the mode is now Walk: it does not look whether the mode
  // is still its own.
  fly->Desactivate(nullptr, nullptr);
  EXPECT_FALSE(navigation->IsActivated());
  walk->Release();
  fly->Release();
}

// Uses no fixture, because ModeCmdTest would make the controller that has to be missing here.
TEST(ModeCmd, WithoutSessionControllerTheCommandsStillActivateAndMakeNone) {
  VekApplication* app = new VekApplication("App");
  for (const char* name : {"VekIVFlyCmd", "VekIVWalkCmd", "VekIVTeleportCmd"}) {
    SCOPED_TRACE(name);
    VekStateCommand* cmd = Make(name);
    EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
    EXPECT_TRUE(cmd->IsActivated());
    EXPECT_EQ(cmd->Desactivate(nullptr, nullptr), S_OK);
    // Activates the same command again, so that Cancel is tried from the active state as well as
    // Desactivate.
    EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
    EXPECT_EQ(cmd->Cancel(nullptr, nullptr), S_OK);
    EXPECT_FALSE(cmd->IsActivated());
    cmd->Release();
  }
  // Asks without creating. Null shows that the commands made no controller, and it also needs
  // earlier tests to have left none behind.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  app->RunIdle();
  app->Release();
}

TEST(NavigationCmds, AreRegisteredByNameAsInternalClassesAndNameTheirResourceFiles) {
  VekApplication* app = new VekApplication("App");
  struct Case {
    const char* className;
    const char* base;
  };
  // The scene grab has another direct base than the mode commands, but Make can still treat it as
  // a VekStateCommand.
  for (const Case& c : {Case{"VekIVFlyCmd", "VekStateCommand"}, Case{"VekIVWalkCmd", "VekStateCommand"},
                        Case{"VekIVTeleportCmd", "VekStateCommand"}, Case{"VekIVSceneGrabCmd", "VekIVBaseCmd"}}) {
    SCOPED_TRACE(c.className);
    VekStateCommand* cmd = Make(c.className);
    ASSERT_NE(cmd, nullptr);
    EXPECT_STREQ(cmd->GetMetaObject()->GetBase()->GetName(), c.base);
    EXPECT_STREQ(cmd->GetMetaObject()->GetFramework(), "VekQoToolkit");
    EXPECT_EQ(cmd->GetResourceFilename(0), VekString(c.className));
    EXPECT_EQ(cmd->GetResourceFilename(1), VekString(""));  // the bases have none
    cmd->Release();
  }
  app->RunIdle();
  app->Release();
}

namespace {

// Records the ray calls it gets, as "Call hand [x y z]".
class RayLog : public VekIVUIController {
public:
  RayLog() : VekIVUIController(nullptr, "RayLog") {}
  HRESULT DisplayControllerRay(unsigned int hand) override { return Log("DisplayControllerRay", hand); }
  HRESULT HideControllerRay(unsigned int hand) override { return Log("HideControllerRay", hand); }
  HRESULT UnlockPoint(unsigned int hand) override { return Log("UnlockPoint", hand); }
  HRESULT LockPoint(unsigned int hand, VekMathPoint& p) override {
    char text[96];
    // Three decimals fix the text that the tests compare, so a difference well below 0.001 does
    // not normally show. A text longer than the buffer would be cut off, not written past its end.
    snprintf(text, sizeof text, " %.3f %.3f %.3f", p.GetX(), p.GetY(), p.GetZ());
    return Log("LockPoint", hand, text);
  }
  // Gives the calls since the last Take in their order and forgets them, which lets a test check
  // one action at a time.
  std::string Take() {
    std::string all;
    for (const std::string& s : calls) all += (all.empty() ? "" : ", ") + s;
    calls.clear();
    return all;
  }
  std::vector<std::string> calls;

private:
  HRESULT Log(const char* what, unsigned int hand, const char* more = "") {
    calls.push_back(std::string(what) + " " + std::to_string(hand) + more);
    return S_OK;
  }
};

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
// 0 points the stylus ray straight down, pi up.
VekMathTransformation Hand(double x, double y, double z, double turnX = 0.0) {
  return At(x, y, z) * VekMathTransformation(turnX, VekMathLine(VekMathPoint(), VekMathVector(1, 0, 0)));
}

// A linked session whose stylus picks straight down, with a UI controller that logs the ray calls.
struct SceneGrabTest : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  RayLog* ui = new RayLog();
  VekIVSceneGrabCmd* cmd = nullptr;

  // The picking direction and the ray log are set before the command is made, so it finds both
  // from the start.
  SceneGrabTest() {
    auto* stylus = new VisStylusDevice();
    stylus->SetPickingDirection(VekMathVector(0, 0, -1));
    VekImmersiveServices::GetCurrentVizViewer()->SetStylusDevice(stylus);
    stylus->Release();
    Peer::SetUIController(linked.controller, ui);
    cmd = static_cast<VekIVSceneGrabCmd*>(Make("VekIVSceneGrabCmd"));
  }
  ~SceneGrabTest() override {
    // The command can be null here: the header test releases it early and clears the pointer, so
    // that it is not released twice.
    if (cmd) cmd->Release();
    linked.app->RunIdle();
    Peer::SetUIController(linked.controller, nullptr);
    ui->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // The image of the origin, which for a context that has only been shifted is the shift itself.
  VekMathPoint ContextOrigin() {
    VekMathTransformation t;
    linked.rig.Context()->GetTransformation(t);
    return VekQoMathServices::Point(t);
  }
  VekMathTransformation ContextLocation() {
    VekMathTransformation t;
    linked.rig.Context()->GetTransformation(t);
    return t;
  }
  void Press() { linked.rig.PressButton(VekImmersiveServices::RightTriggerButton()); }
  void Release() { linked.rig.ReleaseButton(VekImmersiveServices::RightTriggerButton()); }
};

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tolerance = 1e-6) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tolerance);
  EXPECT_NEAR(a.GetY(), b.GetY(), tolerance);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tolerance);
}

}  // namespace

TEST_F(SceneGrabTest, DraggingKeepsTheGrabbedPointUnderTheRayAndAStillHandMovesNothing) {
  // There is no Activate in this test: the command made by the fixture already answers the
  // trigger.
  linked.Pose(1, 0, 0, 100);
  Press();
  for (int x = 10; x <= 50; x += 10) linked.Pose(1, x, 0, 100);
  // The hand went from 0 to 50, so the context goes to -50, and -50 + 50 brings the ray's end back
  // to the world point x = 0.
  ExpectNear(ContextOrigin(), VekMathPoint(-50, 0, 0));
  // The hand's ray in the world still ends on the point grabbed at the start.
  VekMathPoint under;
  ASSERT_EQ(VekQoMathServices::IntersectionWithGround(ContextLocation() * Hand(50, 0, 100), VekMathPlane(), under),
            S_OK);
  ExpectNear(under, VekMathPoint(0, 0, 0));

  for (int i = 0; i < 3; ++i) linked.Pose(1, 50, 0, 100);  // held still: no snapping back and forth
  ExpectNear(ContextOrigin(), VekMathPoint(-50, 0, 0));

  // A sample whose ray misses the ground (pointing up) moves nothing.
  linked.rig.SetPose(1, Hand(80, 0, 100, VekPI));
  // A hit below the hand at 80 would have moved the context to -80, so the value shows that the
  // sample was skipped. The drag itself has not been ended by it.
  ExpectNear(ContextOrigin(), VekMathPoint(-50, 0, 0));
  Release();
  linked.Pose(1, 90, 0, 100);  // no drag any more
  ExpectNear(ContextOrigin(), VekMathPoint(-50, 0, 0));
}

TEST_F(SceneGrabTest, TheRayIsShownLockedOnTheGroundWhilePointingAndLetGoWhenTheCommandEnds) {
  EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
  EXPECT_EQ(ui->Take(), "DisplayControllerRay 1");
  linked.Pose(1, 30, 40, 100);
  // The trigger is not pressed, so the lock follows from pointing alone. The ray goes straight
  // down from (30, 40, 100) and ends on the floor at the same X and Y.
  EXPECT_EQ(ui->Take(), "LockPoint 1 30.000 40.000 0.000");
  linked.rig.SetPose(1, Hand(30, 40, 100, VekPI));
  EXPECT_EQ(ui->Take(), "UnlockPoint 1");
  linked.Pose(2, 30, 40, 100);  // the secondary hand has no say
  EXPECT_EQ(ui->Take(), "");
  EXPECT_EQ(cmd->Desactivate(nullptr, nullptr), S_OK);
  // The ray had already been unlocked by pointing up, yet ending the command unlocks it again. It
  // does so without regard to the current state.
  EXPECT_EQ(ui->Take(), "HideControllerRay 1, UnlockPoint 1");
  cmd->Activate(nullptr, nullptr);
  // Discards the display call from the second activation, so that the next check shows the calls
  // from Cancel alone.
  ui->Take();
  EXPECT_EQ(cmd->Cancel(nullptr, nullptr), S_OK);
  EXPECT_EQ(ui->Take(), "HideControllerRay 1, UnlockPoint 1");
}

TEST_F(SceneGrabTest, WithoutUIControllerTheGrabStillMovesTheContext) {
  // The log is taken off the controller, so the command finds no UI controller and has to skip its
  // ray calls without giving up the drag.
  Peer::SetUIController(linked.controller, nullptr);
  EXPECT_EQ(cmd->Activate(nullptr, nullptr), S_OK);
  linked.Pose(1, 0, 0, 100);
  Press();
  linked.Pose(1, 20, 0, 100);
  Release();
  EXPECT_EQ(cmd->Desactivate(nullptr, nullptr), S_OK);
  ExpectNear(ContextOrigin(), VekMathPoint(-20, 0, 0));
  // The detached log got no call, so the command does not hold on to a controller it may have seen
  // earlier.
  EXPECT_TRUE(ui->calls.empty());
}

TEST_F(SceneGrabTest, StartedFromItsHeaderItIsActivatedAndStoppingCancelsIt) {
  // The fixture's own command goes first. Two live commands would both react, and the log could
  // then hold more than the one display call expected below.
  cmd->Release();
  cmd = nullptr;
  VekCommandHeader* header = CreateCmdHdrArgs("VekIVSceneGrabHdr", "VekQoBase", "VekIVSceneGrabCmd", nullptr, "", "", 0);
  ASSERT_NE(header, nullptr);
  // Drops calls that the release may have caused.
  ui->Take();
  VekCommand* started = header->StartCommand();
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(started->IsActivated());
  EXPECT_EQ(header->GetCmdState(), 1);
  EXPECT_EQ(ui->Take(), "DisplayControllerRay 1");
  VekCommandHeader::StopCommand(header);
  // Stopping through the header gives the same two calls as Cancel does on the command itself.
  EXPECT_EQ(ui->Take(), "HideControllerRay 1, UnlockPoint 1");
  EXPECT_EQ(header->GetCmdState(), 0);
  // The header forgets its command after the idle loop has run, so the check for null has to come
  // after this line.
  linked.app->RunIdle();
  EXPECT_EQ(header->GetCommand(), nullptr);
}
