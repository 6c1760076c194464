/*
 * Checks how a base command creates, wires, reuses and destroys its gesture recognizers and helper
 * objects. Tests on the fixture press buttons and move hands on a simulated rig; the recognizers
 * answer with notifications that call back into the test command, which logs them for Take to
 * read. The other tests build a bare application to see what happens while the router or the
 * session controller does not exist yet. Destruction is delayed, so idle passes have to run before
 * an object can be expected to be gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GestureTestSupport.h"
#include "VekFillDictionary.h"
#include "VekIVBaseCmd.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVInteractiveContextController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialCutGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoLinkedRig.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoSceneController.h"

namespace {

// A click recognizer that counts its activations.
class CountingClick : public VekIVButtonClickGestureRecognizer {
public:
  explicit CountingClick(VekCommand* father) : VekIVButtonClickGestureRecognizer(father) {}
  HRESULT ActivateInternal() override {
    // Counted on entry, whatever the base class then answers.
    ++activations;
    return VekIVButtonClickGestureRecognizer::ActivateInternal();
  }
  int activations = 0;
};

// A base command that shows its protected parts and logs the callbacks and
// text hooks it overrides.
class TestBaseCmd : public VekIVBaseCmd {
public:
  TestBaseCmd() : VekIVBaseCmd(VekString("TestBaseCmd"), 0, 0) {}
  using VekIVBaseCmd::CreateButtonGestureRecognizerCB;
  using VekIVBaseCmd::CreateMoveGestureRecognizerCB;
  using VekIVBaseCmd::CreatePinchGestureRecognizerCB;
  using VekIVBaseCmd::CreateSecMoveGestureRecognizerCB;
  using VekIVBaseCmd::DestroyButtonGestureRecognizer;
  using VekIVBaseCmd::DestroyDragGestureRecognizer;
  using VekIVBaseCmd::GetButton2GestureRecognizer;
  using VekIVBaseCmd::GetButtonGestureRecognizer;
  using VekIVBaseCmd::GetCutGestureRecognizer;
  using VekIVBaseCmd::GetDragGestureRecognizer;
  using VekIVBaseCmd::GetMoveGestureRecognizer;
  using VekIVBaseCmd::GetMultiDirectionalGestureRecognizer;
  using VekIVBaseCmd::GetPinchGestureRecognizer;
  using VekIVBaseCmd::GetSecMoveGestureRecognizer;
  using VekIVBaseCmd::GetSecoundaryDragGestureRecognizer;
  using VekIVBaseCmd::GetTrackerUIController;
  using VekIVBaseCmd::InteractiveContextController;
  using VekIVBaseCmd::IVUIController;
  using VekIVBaseCmd::DestroyInteractiveContextController;
  using VekIVBaseCmd::PhysicsWorld;
  using VekIVBaseCmd::RemoveAndDestroyGestureReco;
  using VekIVBaseCmd::DestroyRepDisplayer;
  using VekIVBaseCmd::RepDisplayer;

  // Every family's getter.
  void GetAll() {
    // Seventeen getters in all, the number EveryFamilyIsDestroyedWithTheCommand expects as
    // children; a new family has to be added in both places.
    GetDragGestureRecognizer();
    GetSecoundaryDragGestureRecognizer();
    GetMoveGestureRecognizer();
    GetSecMoveGestureRecognizer();
    GetAnalogGestureRecognizer();
    GetSecondaryAnalogGestureRecognizer();
    GetAnalogDragGestureRecognizer();
    GetSecondaryAnalogDragGestureRecognizer();
    GetAnalogMoveOverGestureRecognizer();
    GetSecondaryAnalogMoveOverGestureRecognizer();
    GetButtonGestureRecognizer();
    GetButton2GestureRecognizer();
    GetPinchGestureRecognizer();
    GetRotateGestureRecognizer();
    GetPanGestureRecognizer();
    GetCutGestureRecognizer();
    GetMultiDirectionalGestureRecognizer();
  }

  // Lets a test swap in the counting recognizer. The getter calls this when it holds none, so
  // countingButton must be set before the first GetButtonGestureRecognizer.
  VekIVButtonGestureRecognizer* CreateButtonGestureRecognizer() override {
    if (!countingButton) return VekIVBaseCmd::CreateButtonGestureRecognizer();
    auto* r = new CountingClick(this);
    // The base version is bypassed on this path, so the trigger has to be set here.
    r->SetTriggerAtomicID(VekImmersiveServices::RightTriggerButton());
    return r;
  }
  void ButtonOnPress(VekCommand* sender, VekNotification*, void* data) override {
    // The notification carries the recognizer as its data, so equal pointers show that the sender
    // is that same recognizer.
    log.push_back(std::string("ButtonOnPress") + (sender == data ? " from its recognizer" : " from elsewhere"));
  }
  void MoveCB(VekCommand* sender, VekNotification*, void* data) override {
    // Both move families arrive at this one callback, so the data pointer is what tells them
    // apart.
    const char* who = data == GetMoveGestureRecognizer()      ? "primary"
                      : data == GetSecMoveGestureRecognizer() ? "secondary"
                                                              : "?";
    log.push_back(std::string("MoveCB ") + who + (sender == data ? "" : " (sender differs)"));
  }
  void PinchPossibleCB(VekCommand*, VekNotification*, void*) override { log.push_back("PinchPossibleCB"); }
  void PinchBeganCB(VekCommand*, VekNotification*, void*) override { log.push_back("PinchBeganCB"); }
  void PinchEndedCB(VekCommand*, VekNotification*, void*) override { log.push_back("PinchEndedCB"); }
  void PinchCanceledCB(VekCommand*, VekNotification*, void*) override { log.push_back("PinchCanceledCB"); }
  VekUnicodeString TriggerActivatedText(unsigned int hand, VekUnicodeString text) override {
    log.push_back("activated " + std::to_string(hand) + " " + text.ConvertToChar());
    return text;
  }
  VekUnicodeString TriggerDeActivatedText(unsigned int hand, VekUnicodeString text) override {
    log.push_back("deactivated " + std::to_string(hand) + " " + text.ConvertToChar());
    // Returns an empty text, unlike the activated hook, but the log already holds the text that
    // came in.
    return VekUnicodeString();
  }

  bool countingButton = false;
  std::vector<std::string> log;
};

// Joins the entries with ", " and empties the log, so the next call shows only what happened
// since. Entries "a" and "b" give "a, b"; an empty log gives "".
std::string Take(std::vector<std::string>& log) {
  std::string joined;
  for (const std::string& e : log) joined += (joined.empty() ? "" : ", ") + e;
  log.clear();
  return joined;
}

// A UI controller that logs which hand UI it is asked to show.
class TestUIController : public VekIVUIController {
public:
  explicit TestUIController(std::vector<std::string>* l) : VekIVUIController(nullptr, "TestUIController"), log(l) {}
  HRESULT HideUI() override {
    log->push_back("HideUI");
    return S_OK;
  }
  HRESULT DisplayUI() override {
    log->push_back("DisplayUI");
    return S_OK;
  }
  // Borrowed from the command under test, so this controller must not be used after that command
  // is destroyed.
  std::vector<std::string>* log;
};

// The base command on the linked rig; released and let die at the end.
struct BaseCmdTest : testing::Test {
  // Declared before the command, so the rig exists when the command is built and still stands
  // while the destructor lets it die.
  VekQoLinkedRig linked;
  TestBaseCmd* cmd = new TestBaseCmd();
  ~BaseCmdTest() override {
    cmd->Release();
    // Release alone does not destroy the command; the idle pass does.
    linked.app->RunIdle();
  }
  void Click(unsigned int button) {
    linked.rig.PressButton(button);
    linked.rig.ReleaseButton(button);
  }
};

}  // namespace

TEST(BaseCmd, AGetterMakesNothingWithoutRouterAndRegistersAndActivatesOnceWithOne) {
  VekApplication* app = new VekApplication("App");
  auto* cmd = new TestBaseCmd();
  cmd->countingButton = true;
  long live = VekBaseUnknown::LiveObjectCount();
  // A failed request is not remembered: the same getter succeeds below as soon as a router exists.
  EXPECT_EQ(cmd->GetButtonGestureRecognizer(), nullptr);
  cmd->CreateButtonGestureRecognizerCB();  // nothing to wire
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(cmd->GetAnalyseNotificationCBCount(), 0);

  VekImmersiveNotificationRouter* router = Router();
  auto* button = static_cast<CountingClick*>(cmd->GetButtonGestureRecognizer());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(cmd->GetButtonGestureRecognizer(), button);  // kept
  EXPECT_EQ(button->GetFather(), cmd);
  EXPECT_EQ(button->activations, 1);
  EXPECT_EQ(button->Activity(), 1);
  // The router refuses a duplicate, which shows that the getter had already registered the button.
  // The refused call must not activate it again either, so the count stays at 1.
  EXPECT_EQ(router->AddGestureRecognizer(button, 1), E_FAIL);  // registered already
  EXPECT_EQ(button->activations, 1);

  Watch watch(button);
  cmd->Release();
  app->RunIdle();  // the command dies and hands its recognizer to the router
  EXPECT_TRUE(watch.Alive());
  // The first pass only destroyed the command and queued the button, so the button needs this
  // second pass.
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  app->Release();
}

TEST(BaseCmd, ACommandThatNeverAskedCreatesNothing) {
  VekApplication* app = new VekApplication("App");
  // Taken before the command is made, so the count after its death must come back to exactly this
  // number.
  long live = VekBaseUnknown::LiveObjectCount();
  auto* cmd = new TestBaseCmd();
  EXPECT_EQ(cmd->Release(), 1u);  // delayed destruction
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  EXPECT_EQ(ExistingRouter(), nullptr);  // no destroyer made the router for nothing
  app->Release();
}

TEST(BaseCmd, IsMadeByClassNameWithItsDefaults) {
  VekApplication* app = new VekApplication("App");
  VekBaseUnknown* made = VekCreateObjectByName("VekIVBaseCmd", nullptr);
  ASSERT_NE(made, nullptr);
  auto* cmd = static_cast<VekIVBaseCmd*>(made);
  EXPECT_STREQ(cmd->IsA(), "VekIVBaseCmd");
  EXPECT_TRUE(cmd->IsAKindOf("VekQoBaseStateCmd"));
  EXPECT_STREQ(VekIVBaseCmd::MetaObject()->GetBase()->GetName(), "VekQoBaseStateCmd");
  EXPECT_STREQ(VekIVBaseCmd::MetaObject()->GetFramework(), "VekQoToolkit");
  // CreateItself yields null even though creation by class name works, so code that needs an
  // instance has to go by name.
  EXPECT_EQ(cmd->CreateItself(), nullptr);
  EXPECT_EQ(cmd->GetName(), VekString("VekIVBaseCmd"));
  EXPECT_EQ(cmd->GetCommandMode(), 0);
  cmd->Release();
  app->RunIdle();
  app->Release();
}

TEST_F(BaseCmdTest, BothMoveFamiliesReachMoveCBWithTheirRecognizerAsData) {
  cmd->CreateMoveGestureRecognizerCB();
  cmd->CreateSecMoveGestureRecognizerCB();
  ASSERT_NE(cmd->GetMoveGestureRecognizer(), nullptr);
  EXPECT_EQ(cmd->GetMoveGestureRecognizer()->HandAtomicID(), 1u);
  EXPECT_EQ(cmd->GetSecMoveGestureRecognizer()->HandAtomicID(), 2u);
  // Drops anything logged while the recognizers were made, so that only the poses below are seen.
  Take(cmd->log);
  // Hand 1 belongs to the primary recognizer, so the secondary one, bound to hand 2, stays silent.
  linked.Pose(1, 0.1, 0, 0);
  EXPECT_EQ(Take(cmd->log), "MoveCB primary");
  linked.Pose(2, 0.2, 0, 0);
  EXPECT_EQ(Take(cmd->log), "MoveCB secondary");
}

TEST_F(BaseCmdTest, WiringReachesTheSubclassAndWiringTwiceCallsTwice) {
  cmd->CreateButtonGestureRecognizerCB();
  Click(4);
  EXPECT_EQ(Take(cmd->log), "ButtonOnPress from its recognizer");
  // The getter returns the recognizer it already has, and this adds a second callback to it. One
  // click therefore logs two entries, so a command should wire each family once.
  cmd->CreateButtonGestureRecognizerCB();
  Click(4);
  EXPECT_EQ(Take(cmd->log), "ButtonOnPress from its recognizer, ButtonOnPress from its recognizer");
  Click(12);  // the button 2 family is not wired
  EXPECT_EQ(Take(cmd->log), "");
  // The destroyer takes every callback of the family away, then the recognizer.
  cmd->DestroyButtonGestureRecognizer();
  EXPECT_EQ(cmd->GetAnalyseNotificationCBCount(), 0);
}

TEST_F(BaseCmdTest, PinchCallbacksInTheirStates) {
  cmd->CreatePinchGestureRecognizerCB();
  EXPECT_EQ(Take(cmd->log), "");  // its Possible at construction came before the wiring
  // With both buttons down the pinch reaches Began and then Ended. Button 4 pressed alone
  // afterwards never reaches Began and finishes as canceled.
  linked.rig.PressButton(4);
  linked.rig.PressButton(12);
  linked.rig.ReleaseButton(12);
  linked.rig.ReleaseButton(4);
  linked.rig.PressButton(4);
  linked.rig.ReleaseButton(4);
  EXPECT_EQ(Take(cmd->log),
            "PinchPossibleCB, PinchBeganCB, PinchEndedCB, PinchPossibleCB, PinchCanceledCB");
}

TEST_F(BaseCmdTest, WithTheStylusAsPrimaryHandTheDragTakesItsTriggerWhileTheButtonsKeepTheRightOne) {
  // The stylus is connected before its mapping is switched on, and the assertion below makes sure
  // it really became the primary hand before any recognizer is made.
  linked.rig.Connect(5);
  VekImmersiveServices::UseStylusDefaultMapping(1);
  ASSERT_EQ(VekImmersiveServices::PrimaryHandID(), 5u);
  VekIVSpatialDragGestureRecognizer* drag = cmd->GetDragGestureRecognizer();
  VekIVSpatialDragGestureRecognizer* secondary = cmd->GetSecoundaryDragGestureRecognizer();
  ASSERT_NE(drag, nullptr);
  // The primary drag takes both hand and trigger from the stylus, 5 and 21, while the secondary
  // drag stays with hand 2 and button 12.
  EXPECT_EQ(drag->HandAtomicID(), 5u);
  EXPECT_EQ(drag->TriggerAtomicID(), 21u);
  EXPECT_EQ(secondary->HandAtomicID(), 2u);
  EXPECT_EQ(secondary->TriggerAtomicID(), 12u);
  EXPECT_EQ(cmd->GetButtonGestureRecognizer()->TriggerAtomicID(), 4u);
  EXPECT_EQ(cmd->GetButton2GestureRecognizer()->TriggerAtomicID(), 12u);
  // The cut and multi-directional recognizers are split: their hand follows the stylus (5), but
  // their trigger stays the right one (4).
  EXPECT_EQ(cmd->GetCutGestureRecognizer()->HandAtomicID(), 5u);
  EXPECT_EQ(cmd->GetCutGestureRecognizer()->TriggerAtomicID(), 4u);
  EXPECT_EQ(cmd->GetMultiDirectionalGestureRecognizer()->HandAtomicID(), 5u);
  EXPECT_EQ(cmd->GetMultiDirectionalGestureRecognizer()->TriggerAtomicID(), 4u);
  EXPECT_EQ(cmd->GetMoveGestureRecognizer()->HandAtomicID(), 5u);
  // The mapping is set by a static call and is not part of the fixture, so it is put back for the
  // tests that follow.
  VekImmersiveServices::UseStylusDefaultMapping(0);
}

TEST_F(BaseCmdTest, ADestroyerQueuesForTheIdlePassAndTheNextGetterMakesAFreshOne) {
  // Counted before the recognizer exists, so its destruction must bring the number back here.
  long live = VekBaseUnknown::LiveObjectCount();
  VekIVSpatialDragGestureRecognizer* secondary = cmd->GetSecoundaryDragGestureRecognizer();
  ASSERT_NE(secondary, nullptr);
  Watch watch(secondary);
  // Only the secondary recognizer exists: the destroyer hands that one over.
  cmd->DestroyDragGestureRecognizer();
  EXPECT_TRUE(watch.Alive());
  // Being queued does not detach it: it remains a child of the command until the idle pass.
  EXPECT_EQ(secondary->GetFather(), cmd);
  linked.app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // nothing made for the primary member
  VekIVSpatialDragGestureRecognizer* again = cmd->GetSecoundaryDragGestureRecognizer();
  ASSERT_NE(again, nullptr);
  // The state shows that this one is new. Its address could not, since a new object may take the
  // place of the freed one.
  EXPECT_EQ(again->State(), IVGestureRecognizerStateUnknown);
}

TEST_F(BaseCmdTest, EveryFamilyIsDestroyedWithTheCommand) {
  // The gesture UI events are made on first use and kept for the process.
  for (VekSYPEvent* e : {VekIVGestureRecognizer::GesturePossibleEvent(), VekIVGestureRecognizer::GestureBeganEvent(),
                         VekIVGestureRecognizer::GesturePerformedEvent(), VekIVGestureRecognizer::GestureEndedEvent(),
                         VekIVGestureRecognizer::GestureCancelledEvent()})
    ASSERT_NE(e, nullptr);
  // Taken once the events exist, so their one-time creation is not mistaken for a leak.
  long live = VekBaseUnknown::LiveObjectCount();
  // A command of its own, because the fixture's command lives until teardown and could not show
  // the count returning.
  auto* all = new TestBaseCmd();
  all->GetAll();
  // Each getter made a separate recognizer with the command as its father.
  EXPECT_EQ(all->GetChildCount(), 17);
  all->Release();
  linked.app->RunIdle();  // the command, then its recognizers on the router's pass
  linked.app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(BaseCmdTest, RemoveAndDestroyGestureRecoHandsARecognizerOfItsOwnToTheRouter) {
  // Null is accepted as nothing to do. The router's RemoveGestureRecognizer is stricter: it
  // answers E_FAIL for null and for a recognizer queued already.
  EXPECT_EQ(cmd->RemoveAndDestroyGestureReco(nullptr), S_OK);
  auto* own = new VekIVSpatialPinchGestureRecognizer(cmd);
  linked.router->AddGestureRecognizer(own, 1);
  Watch watch(own);
  EXPECT_EQ(cmd->RemoveAndDestroyGestureReco(own), S_OK);
  EXPECT_EQ(cmd->RemoveAndDestroyGestureReco(own), S_OK);  // already queued: still S_OK
  linked.app->RunIdle();
  EXPECT_FALSE(watch.Alive());
}

TEST(BaseCmd, RemoveAndDestroyGestureRecoMakesTheRouterWhenMissing) {
  VekApplication* app = new VekApplication("App");
  auto* cmd = new TestBaseCmd();
  // Never registered, and no router exists yet. The command has to make one, because it is the
  // router's idle pass that carries out the destruction.
  auto* own = new VekIVSpatialPinchGestureRecognizer(cmd);
  Watch watch(own);
  EXPECT_EQ(cmd->RemoveAndDestroyGestureReco(own), S_OK);
  EXPECT_NE(ExistingRouter(), nullptr);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  cmd->Release();
  app->RunIdle();
  app->Release();
}

TEST(BaseCmd, RepDisplayerAndInteractiveContextControllerAreMadeOnDemandAndReleasedWithTheCommand) {
  VekApplication* app = new VekApplication("App");
  long live = VekBaseUnknown::LiveObjectCount();
  auto* cmd = new TestBaseCmd();
  VekIVInteractiveContextController* context = cmd->InteractiveContextController();
  VekIVRepDisplayer* displayer = cmd->RepDisplayer();
  ASSERT_NE(context, nullptr);
  ASSERT_NE(displayer, nullptr);
  EXPECT_EQ(cmd->InteractiveContextController(), context);
  EXPECT_EQ(cmd->RepDisplayer(), displayer);
  // A count of 1 means the command holds the only reference and the getters add none for the
  // caller, who must not release what they return.
  EXPECT_EQ(context->GetRefCount(), 1u);
  EXPECT_EQ(displayer->GetRefCount(), 1u);
  for (int twice = 0; twice < 2; ++twice) {  // the second time there is nothing left to release
    // These release at once: no idle pass runs before the count is checked below.
    cmd->DestroyInteractiveContextController();
    cmd->DestroyRepDisplayer();
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live + 1);  // the command alone
  EXPECT_NE(cmd->InteractiveContextController(), nullptr);  // new ones, released by the destructor
  EXPECT_NE(cmd->RepDisplayer(), nullptr);
  cmd->Release();
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  app->Release();
}

TEST(BaseCmd, PhysicsWorldIsTheSceneControllersWithoutAReference) {
  VekApplication* app = new VekApplication("App");
  auto* cmd = new TestBaseCmd();
  EXPECT_EQ(cmd->PhysicsWorld(), nullptr);  // no session controller, none made
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  // With 1 the session controller is made, and the scene controller and its physics world can then
  // be reached through it.
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  VekQoPhysicsWorld* world = cmd->PhysicsWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world, session->SceneController()->PhysicsWorld());
  // Still 1 after two lookups, so PhysicsWorld returns a borrowed pointer that callers must not
  // release.
  EXPECT_EQ(world->GetRefCount(), 1u);
  cmd->Release();
  app->RunIdle();
  app->Release();
}

TEST(BaseCmd, TriggerMessagesGoThroughTheSessionsUIController) {
  VekApplication* app = new VekApplication("App");
  auto* cmd = new TestBaseCmd();
  EXPECT_EQ(cmd->DisplayTriggerMsg(1, 1, "Grab"), E_FAIL);  // no session controller
  EXPECT_EQ(cmd->HideTriggerMsg(), E_FAIL);
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  // A session controller alone is not enough: without a UI controller the message fails, and the
  // next check shows that none was made on the way.
  EXPECT_EQ(cmd->DisplayTriggerMsg(1, 1, "Grab"), E_FAIL);  // no UI controller, none made
  EXPECT_EQ(session->UIController(0), nullptr);
  EXPECT_EQ(Take(cmd->log), "");

  // It writes into the command's own log, so the expected strings also fix the order: the UI call
  // comes first, then the text hook for hand 1, then the one for hand 2.
  auto* ui = new TestUIController(&cmd->log);
  VekImmersiveSessionControllerTestPeer::SetUIController(session, ui);
  // The hand UI is shown only when both flags are 0; any other value hides it. For {1, 0} this
  // gives HideUI, then the activated text for hand 1 and the deactivated text for hand 2.
  struct Case {
    unsigned char primary, secondary;
    const char* expected;
  } cases[] = {
      {0, 0, "DisplayUI, deactivated 1 Grab, deactivated 2 Grab"},
      {1, 0, "HideUI, activated 1 Grab, deactivated 2 Grab"},
      // The primary flag counts only when it is 1, the secondary whenever it is not 0.
      {2, 0, "HideUI, deactivated 1 Grab, deactivated 2 Grab"},
      {0, 2, "HideUI, deactivated 1 Grab, activated 2 Grab"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(cmd->DisplayTriggerMsg(k.primary, k.secondary, "Grab"), S_OK);
    EXPECT_EQ(Take(cmd->log), k.expected) << int(k.primary) << "," << int(k.secondary);
  }
  // Hiding the message brings the hand UI back and calls neither text hook.
  EXPECT_EQ(cmd->HideTriggerMsg(), S_OK);
  EXPECT_EQ(Take(cmd->log), "DisplayUI");
  EXPECT_EQ(cmd->IVUIController(), ui);
  EXPECT_EQ(cmd->GetTrackerUIController(), nullptr);  // none built, none made
  // Taken out of the session before the test gives up its reference. The UI controller also goes
  // before the command, whose log it points to.
  VekImmersiveSessionControllerTestPeer::SetUIController(session, nullptr);
  ui->Release();
  cmd->Release();
  app->RunIdle();
  app->Release();
}

// A recognizer that never sent Recognized has no such notification yet; when
// the destroyer cannot make it, nothing is to be removed for it, and the
// sender's callbacks by class stay.
TEST_F(BaseCmdTest, ADestroyerThatCannotMakeANotificationLeavesTheSendersClassCallbacks) {
  VekIVButtonGestureRecognizer* button = cmd->GetButtonGestureRecognizer();
  ASSERT_NE(button, nullptr);
  // Registered for the class VekNotification rather than for one particular notification, which
  // makes it a callback the destroyer must not sweep away by mistake. The cast is needed because
  // the method belongs to a class derived from the command.
  cmd->AddAnalyseNotificationCB(button, "VekNotification", static_cast<VekCommandMethod>(&TestBaseCmd::MoveCB),
                                nullptr);
  // Makes the next allocation fail, which is the one the destroyer needs for the missing
  // notification.
  VekBaseUnknown::FailNextAllocations(1);
  cmd->DestroyButtonGestureRecognizer();
  // Switched off again, so that the teardown can allocate normally.
  VekBaseUnknown::FailNextAllocations(0);
  // The one callback left is the class callback added above.
  EXPECT_EQ(cmd->GetAnalyseNotificationCBCount(), 1);
}
