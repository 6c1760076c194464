/*
 * Checks a session controller that exists once per process, partly through its public calls and
 * partly through a peer class that reaches its setters and release steps. The singleton tests look
 * at creation and at the idle state, the fixture tests switch behaviours of a scenario held by the
 * controller, and the remaining tests follow scenario, device handle and options as they are taken
 * and let go. Ownership is checked with reference counts and with the number of live objects
 * before and after. Since the controller is shared state, tests rely on what it holds when they
 * start: the creation test needs a process where it has not been made yet, and the idle tests need
 * one without a scenario.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "IVIDeviceHandle.h"
#include "IVISUIManager.h"
#include "VekEnv.h"
#include "VekFillDictionary.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekImmersiveSessionController.h"
#include "VekQoDictionary.h"
#include "VekQoSceneController.h"
#include "VekViewer.h"
#include "VekXrSimBehaviour.h"
#include "VekXrSimNavigationBehaviour.h"

#include "VekImmersiveSessionControllerTestPeer.h"

typedef VekImmersiveSessionControllerTestPeer Peer;

namespace {

// Passes the create flag 1, so it works whether or not the controller exists. A failure here is
// non-fatal: the caller gets null and carries on.
VekImmersiveSessionController* Controller() {
  VekImmersiveSessionController* c = nullptr;
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(c, 1), S_OK);
  return c;
}

// A controller holding a multi-pipe scenario with the platform's standard behaviours.
struct BehaviourFixture : testing::Test {
  // Members are initialised in declaration order, so the scenario must stay above the behaviours
  // that are looked up in it.
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  VekImmersiveSessionController* controller = Controller();
  // The downcasts are unchecked: the object stored under each name must really have the type named
  // here. The pointers are borrowed, and no test releases them.
  VekXrSimBehaviour* selection = static_cast<VekXrSimBehaviour*>(scenario->GetBehaviour("IVSUISelectionBehaviour"));
  VekXrSimBehaviour* examine = static_cast<VekXrSimBehaviour*>(scenario->GetBehaviour("IVSUISelectExamineBehaviour"));
  VekXrSimNavigationBehaviour* navigation =
      static_cast<VekXrSimNavigationBehaviour*>(scenario->GetBehaviour("IVSUINavigationBehaviour"));
  // S_OK also shows that the controller held no scenario before, since a second one would be
  // refused.
  BehaviourFixture() { EXPECT_EQ(Peer::SetScenario(controller, scenario), S_OK); }
  // Gives back the creation reference only; the one taken by SetScenario belongs to the
  // controller.
  ~BehaviourFixture() override { scenario->Release(); }
};

}  // namespace

TEST(SessionControllerSingleton, OnlyCreateFlagOneMakesItAndPutsTheSwitchOnce) {
  // Removes a value inherited from the shell, which would otherwise break the checks that a
  // refused call sets nothing.
  unsetenv("IV_SELECT_BEHAVIOR");
  // A non-null marker, never dereferenced, so that finding null afterwards proves the refused call
  // wrote the output. Only the first round starts from it, because that round leaves c null for
  // the next.
  VekImmersiveSessionController* c = reinterpret_cast<VekImmersiveSessionController*>(0x1);
  // 2 and 255 tell an exact comparison with 1 from a mere test for non-zero.
  for (unsigned char flag : {0, 2, 255}) {
    EXPECT_EQ(VekImmersiveSessionController::GetInstance(c, flag), E_FAIL) << int(flag);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(VekGetEnv("IV_SELECT_BEHAVIOR"), nullptr);
  }
  // This overload returns the pointer itself instead of a result code. It has to be asked before
  // the creation below, after which flag 0 answers the object too.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  ASSERT_EQ(VekImmersiveSessionController::GetInstance(c, 1), S_OK);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(VekGetEnv("IV_SELECT_BEHAVIOR"), nullptr);
  EXPECT_STREQ(VekGetEnv("IV_SELECT_BEHAVIOR"), "1");
  // With the variable gone again, a second write by one of the later calls would show up in the
  // last check.
  unsetenv("IV_SELECT_BEHAVIOR");
  // Later calls answer the same object whatever the flag, and leave the environment alone.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(1), c);
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), c);
  EXPECT_EQ(VekGetEnv("IV_SELECT_BEHAVIOR"), nullptr);
}

TEST(SessionControllerSingleton, StartsIdleAndKeepsOneSceneController) {
  VekImmersiveSessionController* c = Controller();
  EXPECT_EQ(c->IsActive(), 0);
  EXPECT_EQ(c->IsSyncMainViewPointActive(), 0);
  EXPECT_FALSE(c->Scenario());
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  EXPECT_EQ(c->GetTrackerUIController(), nullptr);
  VekQoSceneController* scene = c->SceneController();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(c->SceneController(), scene);
  // Destruction can be repeated: the second call follows with no SceneController() in between and
  // still answers S_OK. The scene pointer is not used after this.
  EXPECT_EQ(Peer::DestroySceneController(c), S_OK);
  EXPECT_EQ(Peer::DestroySceneController(c), S_OK);
}

TEST(SessionControllerSingleton, IsRegisteredAsAnAdhesionToTheRootInterface) {
  // Starting from false makes a missing record fail just like a record with another interface
  // name. With several matching records the last one would decide.
  bool found = false;
  for (const VekRegistrationRecord& r : VekFillDictionary::Log())
    if (r.form == VekRegistrationRecord::Adhesion && r.name == "VekImmersiveSessionController")
      found = r.interfaceName == "VekBaseUnknown";
  EXPECT_TRUE(found);
  VekImmersiveSessionController* c = Controller();
  EXPECT_TRUE(c->IsAKindOf("VekBaseUnknown"));
  // The class has no creation by this route; GetInstance is how the tests get the object.
  EXPECT_EQ(VekImmersiveSessionController::CreateItself(), nullptr);
  void* out = nullptr;
  // By the COM convention a successful query hands out a reference, which the Release below
  // returns so that the shared controller's count is left as it was.
  ASSERT_EQ(c->QueryInterface(CLSID_VekBaseUnknown, &out), S_OK);
  static_cast<VekBaseUnknown*>(out)->Release();
}

TEST(SessionControllerSingleton, SwitchesWithoutScenarioRefuseOrDoNothing) {
  VekImmersiveSessionController* c = Controller();
  VekUnicodeString name("IVSUISelectionBehaviour");
  // With no scenario there is no behaviour to find, and the calls that take an on/off value report
  // that as E_FAIL.
  EXPECT_EQ(c->SetBehaviorActivity(name, 1), E_FAIL);
  EXPECT_EQ(c->SetFlyActivity(1), E_FAIL);
  EXPECT_EQ(c->SetWalkActivity(0), E_FAIL);
  // The shortcuts, in contrast, answer S_OK when there is nothing to switch, so their result does
  // not tell whether something changed.
  EXPECT_EQ(c->ActivateSelection(), S_OK);
  EXPECT_EQ(c->DesactivateSelection(), S_OK);
  EXPECT_EQ(c->DesactivateNavigation(), S_OK);
  EXPECT_EQ(c->DisplayDefaultController(), S_OK);
  EXPECT_EQ(c->HideDefaultController(), S_OK);
}

TEST_F(BehaviourFixture, SetBehaviorActivityAnswers) {
  VekUnicodeString name("IVSUISelectionBehaviour");
  VekUnicodeString missing("NoSuchBehaviour");
  EXPECT_EQ(controller->SetBehaviorActivity(missing, 1), E_FAIL);
  // Values other than 0 and 1 are refused rather than read as "on"; the behaviour must stay off.
  EXPECT_EQ(controller->SetBehaviorActivity(name, 2), E_FAIL);
  EXPECT_FALSE(selection->IsActivated());
  EXPECT_EQ(controller->SetBehaviorActivity(name, 1), S_OK);
  EXPECT_TRUE(selection->IsActivated());
  EXPECT_EQ(controller->SetBehaviorActivity(name, 1), S_FALSE);  // already on: nothing done
  // Two requests to switch on have led to one activation, so the S_FALSE answer really skipped the
  // call.
  EXPECT_EQ(selection->ActivationCount(), 1);
  EXPECT_EQ(controller->SetBehaviorActivity(name, 2), E_FAIL);   // whatever the state
  EXPECT_EQ(controller->SetBehaviorActivity(name, 0), S_OK);     // the deactivation's answer
  EXPECT_EQ(controller->SetBehaviorActivity(name, 0), S_FALSE);
  // E_NOTIMPL differs from the E_FAIL the controller gives on its own account, so seeing it proves
  // that the behaviour's answer is passed through. The behaviour is off at this point; were it on,
  // S_FALSE would come back before any activation.
  selection->SetActivationResult(E_NOTIMPL);
  EXPECT_EQ(controller->SetBehaviorActivity(name, 1), E_NOTIMPL);  // the activation's answer
}

TEST_F(BehaviourFixture, NavigationSwitchesSetTheirModeWhenOn) {
  struct Case {
    // Lambdas without captures convert to plain function pointers, which lets one loop run the
    // same steps on the three switches.
    HRESULT (*set)(VekImmersiveSessionController*, unsigned char);
    const char* mode;
  } cases[] = {{[](VekImmersiveSessionController* c, unsigned char on) { return c->SetFlyActivity(on); }, "Fly"},
               {[](VekImmersiveSessionController* c, unsigned char on) { return c->SetWalkActivity(on); }, "Walk"},
               {[](VekImmersiveSessionController* c, unsigned char on) { return c->SetTeleportActivity(on); },
                "Teleport"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    // "Fly" starts from the scenario's initial mode and the later rows from "Examine", so the
    // refused value 2 is compared with whatever was there.
    VekUnicodeString before = navigation->GetNavigationMode();
    EXPECT_EQ(k.set(controller, 2), E_FAIL);
    EXPECT_EQ(navigation->GetNavigationMode(), before);
    EXPECT_FALSE(navigation->IsActivated());
    EXPECT_EQ(k.set(controller, 1), S_OK);  // switched on
    EXPECT_TRUE(navigation->IsActivated());
    EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString(k.mode));
    // "Examine" is a mode that none of the three switches sets. Putting it back before a call
    // shows whether that call wrote its own mode.
    navigation->SetNavigationMode("Examine");
    EXPECT_EQ(k.set(controller, 1), S_FALSE);  // already on: the mode is set all the same
    EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString(k.mode));
    navigation->SetNavigationMode("Examine");
    EXPECT_EQ(k.set(controller, 0), S_OK);  // off: the mode stays
    EXPECT_FALSE(navigation->IsActivated());
    EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString("Examine"));
  }
  // A refused activation sets no mode.
  navigation->SetActivationResult(E_FAIL);
  // The loop left the behaviour off and the mode at "Examine", so a "Walk" written despite the
  // refusal would be seen.
  EXPECT_EQ(controller->SetWalkActivity(1), E_FAIL);
  EXPECT_EQ(navigation->GetNavigationMode(), VekUnicodeString("Examine"));
}

TEST_F(BehaviourFixture, ANavigationBehaviourWithoutModeIsOnlySwitched) {
  // A plain behaviour under the navigation name: switched on, no mode to set.
  ASSERT_EQ(scenario->RemoveBehaviour(navigation), S_OK);
  // Cleared because the removal may have ended the object's life; the fixture held no reference of
  // its own.
  navigation = nullptr;
  auto* plain = new VekXrSimBehaviour("IVSUINavigationBehaviour");
  scenario->AddBehaviour(plain);
  // The object found under the name is not a VekXrSimNavigationBehaviour, so the controller must
  // check the type before it sets a mode. Switching it on is still a full success.
  EXPECT_EQ(controller->SetFlyActivity(1), S_OK);
  EXPECT_TRUE(plain->IsActivated());
  plain->Release();
}

TEST_F(BehaviourFixture, SelectionAndNavigationShortcutsAnswerSOk) {
  EXPECT_EQ(controller->ActivateSelection(), S_OK);
  EXPECT_TRUE(selection->IsActivated());
  // SetBehaviorActivity answers S_FALSE in the same situation; the shortcut turns that into S_OK.
  EXPECT_EQ(controller->ActivateSelection(), S_OK);  // already on: not activated again
  EXPECT_EQ(selection->ActivationCount(), 1);
  EXPECT_EQ(controller->DesactivateSelection(), S_OK);
  EXPECT_FALSE(selection->IsActivated());
  EXPECT_EQ(controller->DesactivateSelection(), S_OK);
  // Both are switched on directly, so that the single call below has to switch off the examine
  // behaviour along with the navigation one.
  navigation->Activate();
  examine->Activate();
  EXPECT_EQ(controller->DesactivateNavigation(), S_OK);
  EXPECT_FALSE(navigation->IsActivated());
  EXPECT_FALSE(examine->IsActivated());
}

TEST_F(BehaviourFixture, DefaultControllersFollowTheMultipipeScenario) {
  EXPECT_EQ(controller->DisplayDefaultController(), S_OK);
  EXPECT_EQ(scenario->IsDisplayingDefaultControllers(), 1);
  EXPECT_EQ(controller->HideDefaultController(), S_OK);
  EXPECT_EQ(scenario->IsDisplayingDefaultControllers(), 0);
  // Comparing the whole log fixes the order and also rejects extra writes of the settings.
  EXPECT_EQ(scenario->SettingsLog(), (std::vector<std::string>{"controllers:1", "controllers:0"}));
}

TEST(SessionControllerState, ASecondScenarioIsRefusedAndAGivenOneIsDroppedWithEFail) {
  VekImmersiveSessionController* c = Controller();
  IVISUIScenario* first = new IVISUIScenario();
  IVISUIScenario* second = new IVISUIScenario();
  EXPECT_EQ(Peer::SetScenario(c, nullptr), E_FAIL);
  EXPECT_EQ(Peer::SetScenario(c, first), S_OK);
  EXPECT_EQ(Peer::SetScenario(c, second), E_FAIL);
  EXPECT_EQ(c->Scenario().Get(), first);
  // One reference from the creation above and one taken by the controller. The refused second
  // scenario has not disturbed them.
  EXPECT_EQ(first->GetRefCount(), 2u);
  EXPECT_EQ(Peer::ReleaseScenario(c), E_FAIL);  // given by the caller: dropped, E_FAIL
  EXPECT_FALSE(c->Scenario());
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(Peer::ReleaseScenario(c), E_FAIL);  // none held
  first->Release();
  second->Release();
}

TEST(SessionControllerState, AScenarioCreatedHereLeavesThroughTheManager) {
  VekImmersiveSessionController* c = Controller();
  IVISUIScenario* s = new IVISUIScenario();
  Peer::SetScenario(c, s);
  // Marks the scenario as the controller's own creation. Its release then has to go through the
  // manager, where the unmarked one in the previous test was simply dropped.
  Peer::SetCreatedHere(c, 1);
  EXPECT_EQ(Peer::ReleaseScenario(c), E_FAIL);  // no manager: still held
  EXPECT_EQ(c->Scenario().Get(), s);
  // Nothing hands the manager to the controller: its existence is enough for the next release to
  // find it.
  auto* manager = new IVISUIManager();
  manager->RegisterScenario(s);
  EXPECT_EQ(Peer::ReleaseScenario(c), S_OK);  // the removal's answer
  EXPECT_FALSE(c->Scenario());
  EXPECT_EQ(manager->GetScenarioCount(), 0);
  // Only the creation reference is left, so both the manager and the controller have let go.
  EXPECT_EQ(s->GetRefCount(), 1u);
  s->Release();
  manager->Release();
}

TEST(SessionControllerState, DeviceHandleIsHeldOnceAndTheSameOneCanBeSetAgain) {
  VekImmersiveSessionController* c = Controller();
  // Counted after Controller(), so that the singleton itself does not enter the comparison.
  long live = VekBaseUnknown::LiveObjectCount();
  IVIDeviceHandle* h = new IVIDeviceHandle();
  EXPECT_EQ(Peer::ReleaseDeviceHandle(c), E_FAIL);
  EXPECT_EQ(Peer::SetDeviceHandle(c, h), S_OK);
  h->Release();  // the controller is now its only holder
  EXPECT_EQ(c->DeviceHandle(), h);
  // The count is 1 here. Releasing the held handle before referencing the new one would take it to
  // 0 and destroy the very object being set.
  EXPECT_EQ(Peer::SetDeviceHandle(c, h), S_OK);  // must not let it die in between
  EXPECT_EQ(c->DeviceHandle(), h);
  EXPECT_EQ(h->GetRefCount(), 1u);
  EXPECT_EQ(Peer::SetDeviceHandle(c, nullptr), E_FAIL);  // refused, and the held one is gone
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  // Back to the starting number: the call that answered E_FAIL also dropped the last reference,
  // and the handle is destroyed.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST(SessionControllerState, CurrentVizViewerFollowsLayoutWindowAndViewer) {
  // The chain is built one link at a time, so that each missing link is met on its own and must
  // give null rather than a crash.
  EXPECT_EQ(Peer::CurrentVizViewer(), nullptr);
  auto* layout = new VekFrmLayout();
  auto* window = new VekFrmWindow();
  auto* viewer = new VekViewer();
  VekFrmLayout::SetCurrentLayout(layout);
  EXPECT_EQ(Peer::CurrentVizViewer(), nullptr);  // no window
  layout->SetCurrentWindow(window);
  EXPECT_EQ(Peer::CurrentVizViewer(), nullptr);  // no viewer
  window->SetViewer(viewer);
  EXPECT_EQ(Peer::CurrentVizViewer(), viewer->GetVizViewer());
  // Rules out that the comparison above passed as null against null.
  EXPECT_NE(Peer::CurrentVizViewer(), nullptr);
  viewer->SetVizViewer(nullptr);
  EXPECT_EQ(Peer::CurrentVizViewer(), nullptr);
  // The current layout is static and outlives the test, so it is reset before the layout is
  // released.
  VekFrmLayout::SetCurrentLayout(nullptr);
  layout->Release();
  window->Release();
  viewer->Release();
}

namespace {
// The caller owns the one reference of the returned dictionary and must release it.
VekQoDictionary* VROptions() {
  auto* d = new VekQoDictionary();
  d->SetParam("DeviceType", VekUnicodeString("VR"));
  return d;
}
// Tells a filled dictionary from an emptied one: the parameter must be there and still hold its
// value.
bool HasDeviceType(VekQoDictionary* d) {
  VekUnicodeString type;
  return d->GetParam("DeviceType", type) == S_OK && type == VekUnicodeString("VR");
}
}  // namespace

TEST(SessionControllerOptions, ReplacingEmptiesAndReleasesTheOldOnesAndNullLeavesNone) {
  VekImmersiveSessionController* c = Controller();
  long live = VekBaseUnknown::LiveObjectCount();
  VekQoDictionary* first = VROptions();
  VekQoDictionary* second = VROptions();
  first->AddRef();  // the test keeps watching it
  EXPECT_EQ(Peer::SetSessionOptions(c, first), S_OK);
  first->Release();
  EXPECT_EQ(Peer::Options(c), first);
  // Creation, the test's extra reference and the controller's make 3; the Release above leaves 2.
  // After the replacement 1 remains, which keeps the dictionary readable for the check that it was
  // emptied.
  EXPECT_EQ(first->GetRefCount(), 2u);
  EXPECT_EQ(Peer::SetSessionOptions(c, second), S_OK);
  second->Release();
  EXPECT_EQ(Peer::Options(c), second);
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_FALSE(HasDeviceType(first));  // emptied when let go
  // Null is a valid value here and means no options, whereas the scenario and device handle
  // setters answer E_FAIL for it.
  EXPECT_EQ(Peer::SetSessionOptions(c, nullptr), S_OK);
  EXPECT_EQ(Peer::Options(c), nullptr);  // no pointer left to the released options
  EXPECT_EQ(Peer::SetSessionOptions(c, nullptr), S_OK);
  first->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST(SessionControllerOptions, HandingTheHeldOptionsAgainKeepsTheirValues) {
  VekImmersiveSessionController* c = Controller();
  long live = VekBaseUnknown::LiveObjectCount();
  VekQoDictionary* options = VROptions();
  Peer::SetSessionOptions(c, options);
  // The caller passes the same dictionary to a restart: the stop in between lets
  // the held reference go without wiping what the restart is about to read.
  EXPECT_EQ(Peer::SetSessionOptions(c, options), S_OK);
  EXPECT_TRUE(HasDeviceType(options));
  options->AddRef();  // the restart's own reference, taken before stopping
  // The second argument names the dictionary about to be used again. As it is the one held, the
  // controller gives up its reference but leaves the values in place.
  EXPECT_EQ(Peer::ClearSessionOptions(c, options), S_OK);
  EXPECT_EQ(Peer::Options(c), nullptr);
  EXPECT_TRUE(HasDeviceType(options));
  Peer::SetSessionOptions(c, options);
  options->Release();
  // The count runs 1 at creation, 2 when held, 3 with the extra reference, 2 after the clearing, 3
  // when set again and 2 after this Release.
  EXPECT_EQ(options->GetRefCount(), 2u);  // the caller's and the controller's
  options->Release();                     // the caller is done with it
  EXPECT_TRUE(HasDeviceType(Peer::Options(c)));
  // With the caller's reference gone the controller is the last holder, so clearing destroys the
  // dictionary and the live count returns to its start.
  Peer::ClearSessionOptions(c, nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
