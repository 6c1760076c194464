#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "IVDeviceHandleEvents.h"
#include "IVIDeviceHandle.h"
#include "IVISUIHololensScenarioFactory.h"
#include "IVISUIInteractionContext.h"
#include "IVISUIManager.h"
#include "IVScenarioEvents.h"
#include "Vek3DViewpoint.h"
#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekIVUIController.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveSessionController.h"
#include "VekQoDictionary.h"
#include "VekQoSession.h"
#include "VekRecord.h"
#include "VekViewer.h"
#include "VekVizViewer.h"
#include "VekImmersiveSessionControllerTestPeer.h"

typedef VekImmersiveSessionControllerTestPeer Peer;

namespace {

VekImmersiveSessionController* Controller() { return VekImmersiveSessionController::GetInstance(1); }

VekImmersiveNotificationRouter* Router() {
  VekImmersiveNotificationRouter* r = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(r, 0);
  return r;
}

VekQoDictionary* Options(const char* type) {
  auto* d = new VekQoDictionary();
  if (type) d->SetParam("DeviceType", VekUnicodeString(type));
  return d;
}

int RouterHandlers(IVIDeviceHandle* h) { return h->HandlerCount(IVDeviceHandleEvents::IVDeviceButtonUpdated()); }

// The host in miniature: application, spatial-UI manager, current window with
// its viewer, the scenario file on the graphic path, and two device handles
// that the platform gives every new scenario.
struct SessionStartFixture : testing::Test {
  VekApplication* app;
  IVISUIManager* manager;
  VekFrmLayout* layout;
  IVIDeviceHandle* first;
  IVIDeviceHandle* last;
  SessionStartFixture() {
    setenv("VekGraphicPath", (std::string("/nonexistent;") + VEK_SOURCE_DIR + "/resources").c_str(), 1);
    app = new VekApplication("App");
    manager = new IVISUIManager();
    layout = VekFrmLayout::CreateCurrentWithViewer();
    first = new IVIDeviceHandle();
    last = new IVIDeviceHandle();
    manager->AddNewScenarioDeviceHandle(first);
    manager->AddNewScenarioDeviceHandle(last);
    // Process-wide event objects, made before anything counts live objects.
    IVScenarioEvents::IVScenarioChanged();
    IVDeviceHandleEvents::IVDeviceButtonUpdated();
    IVDeviceHandleEvents::IVDeviceAnalogUpdated();
    IVDeviceHandleEvents::IVDeviceTrackerUpdated();
  }
  ~SessionStartFixture() override {
    if (auto* c = VekImmersiveSessionController::GetInstance(0)) c->Stop();
    app->RunIdle();
    first->Release();
    last->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
    manager->Release();
    app->RunIdle();
    app->Release();
  }
};

}  // namespace

TEST_F(SessionStartFixture, VrWithoutScenarioCreatesActivatesAndLinksIt) {
  VekImmersiveSessionController* c = Controller();
  VekQoDictionary* options = Options("VR");
  EXPECT_EQ(c->Start(options), S_OK);
  EXPECT_EQ(c->IsActive(), 1);
  // The immersive commands' headers are declared.
  EXPECT_NE(VekCommandHeader::GetHeaderFromList("VekIVFlyHdr"), nullptr);
  EXPECT_NE(VekCommandHeader::GetHeaderFromList("VekIVSceneGrabHdr"), nullptr);
  // Made from the scenario file found on the graphic path, with its settings in order.
  ASSERT_EQ(manager->ScenarioFiles().size(), 1u);
  std::string file = manager->ScenarioFiles()[0].ConvertToChar();
  EXPECT_EQ(file, std::string(VEK_SOURCE_DIR) + "/resources/ImmersiveExperience_HTC_Vive.xml");
  IVISUIScenarioMultipipe_var scenario(c->Scenario());
  ASSERT_TRUE(scenario != nullptr);
  EXPECT_EQ(scenario->SettingsLog(), (std::vector<std::string>{"int:1", "double:1", "controllers:1"}));
  EXPECT_EQ(scenario->IsActive(), 1);
  // Linked with the last device handle.
  EXPECT_EQ(c->DeviceHandle(), last);
  ASSERT_NE(Router(), nullptr);
  EXPECT_EQ(Router()->getDeviceHandle(), last);
  EXPECT_EQ(RouterHandlers(last), 1);
  EXPECT_EQ(RouterHandlers(first), 0);
  VekQoSession* session = Peer::Session(c);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->NameAsString(), "VRSession");
  EXPECT_EQ(session->Activity(), 1);
  ASSERT_NE(c->UIController(0), nullptr);

  EXPECT_EQ(c->Stop(), S_OK);
  EXPECT_EQ(c->IsActive(), 0);
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  EXPECT_EQ(Router()->getDeviceHandle(), nullptr);
  EXPECT_EQ(RouterHandlers(last), 0);
  EXPECT_EQ(c->UIController(0), nullptr);
  EXPECT_EQ(session->Activity(), 0);
  EXPECT_EQ(scenario->IsActive(), 0);  // created here: deactivated and removed
  EXPECT_EQ(manager->GetScenarioCount(), 0);
  EXPECT_TRUE(!c->Scenario());
  EXPECT_EQ(options->GetRefCount(), 1u);
  EXPECT_EQ(options->ParamList().Size(), 0);  // emptied by the stop
  options->Release();
}

TEST_F(SessionStartFixture, NothingIsLeftAliveAfterStopAndAnIdlePass) {
  VekImmersiveSessionController* c = Controller();
  // The first session makes what lives for the process: headers, router, session object kept until the next link.
  c->Start();
  c->Stop();
  app->RunIdle();
  long baseline = VekBaseUnknown::LiveObjectCount();
  for (int i = 0; i < 2; ++i) {
    VekQoDictionary* options = Options("VR");
    EXPECT_EQ(c->Start(options), S_OK);
    options->Release();
    EXPECT_EQ(c->Stop(), S_OK);
    app->RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), baseline);
  }
}

TEST_F(SessionStartFixture, GivenScenarioIsLinkedAtOnceWhenRunningElseOnItsStart) {
  VekImmersiveSessionController* c = Controller();
  auto* running = new IVISUIScenarioMultipipe();
  running->AddDeviceHandle(first);
  running->Activate(layout->GetCurrentWindow()->GetViewer());
  EXPECT_EQ(c->Start(IVISUIScenario_var(running)), S_OK);
  EXPECT_EQ(c->DeviceHandle(), first);
  EXPECT_EQ(running->ActivationCount(), 1);  // not activated again
  EXPECT_EQ(c->Stop(), S_OK);
  EXPECT_EQ(running->IsActive(), 1);  // given: unlinked and dropped, not deactivated
  EXPECT_EQ(running->HandlerCount(IVScenarioEvents::IVScenarioChanged()), 0);

  auto* waiting = new IVISUIScenarioMultipipe();
  waiting->AddDeviceHandle(first);
  waiting->AddDeviceHandle(last);
  EXPECT_EQ(c->Start(IVISUIScenario_var(waiting)), S_OK);
  EXPECT_EQ(c->IsActive(), 1);
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  waiting->DispatchChange(2);  // neither started nor stopped: nothing
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  waiting->DispatchChange(0);
  EXPECT_EQ(c->DeviceHandle(), last);
  // The scenario stops: unlinked but kept, with its change handler; a new start links again.
  waiting->DispatchChange(1);
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  EXPECT_EQ(c->UIController(0), nullptr);
  EXPECT_TRUE(c->Scenario() != nullptr);
  waiting->DispatchChange(0);
  EXPECT_EQ(c->DeviceHandle(), last);
  EXPECT_EQ(RouterHandlers(last), 1);
  c->Stop();
  running->Release();
  waiting->Release();
}

// Running, but without a device handle yet: the start succeeds and the
// session links at the scenario's next start report.
TEST_F(SessionStartFixture, ARunningScenarioWithoutHandleStartsAndLinksAtItsNextStart) {
  VekImmersiveSessionController* c = Controller();
  auto* running = new IVISUIScenarioMultipipe();
  running->Activate(layout->GetCurrentWindow()->GetViewer());
  EXPECT_EQ(c->Start(IVISUIScenario_var(running)), S_OK);
  EXPECT_EQ(c->IsActive(), 1);
  EXPECT_EQ(c->DeviceHandle(), nullptr);
  EXPECT_EQ(c->UIController(0), nullptr);
  running->AddDeviceHandle(last);
  running->DispatchChange(0);
  EXPECT_EQ(c->IsActive(), 1);
  EXPECT_EQ(c->DeviceHandle(), last);
  EXPECT_EQ(RouterHandlers(last), 1);
  EXPECT_NE(c->UIController(0), nullptr);
  c->Stop();
  running->Release();
}

// Whichever allocation of a start with a running scenario fails, the session
// is linked exactly when it says it is active, at the start and after the
// scenario's next start report: a link that stopped the session fails the
// start and leaves nothing listening for a later report.
TEST_F(SessionStartFixture, AStartWithARunningScenarioIsLinkedExactlyWhenActive) {
  VekImmersiveSessionController* c = Controller();
  auto* running = new IVISUIScenarioMultipipe();
  running->AddDeviceHandle(first);
  running->Activate(layout->GetCurrentWindow()->GetViewer());
  auto linkedAsActive = [&](const char* when) {
    const bool active = c->IsActive() == 1;
    EXPECT_EQ(c->DeviceHandle() != nullptr, active) << when;
    EXPECT_EQ(RouterHandlers(first) > 0, active) << when;
  };
  for (int skip = 0;; ++skip) {
    SCOPED_TRACE(skip);
    const long refused = VekBaseUnknown::RefusedAllocationCount();
    VekBaseUnknown::FailNextAllocations(1, skip);
    const HRESULT hr = c->Start(IVISUIScenario_var(running));
    VekBaseUnknown::FailNextAllocations(0);
    const bool hit = VekBaseUnknown::RefusedAllocationCount() != refused;
    EXPECT_EQ(SUCCEEDED(hr), c->IsActive() == 1);
    linkedAsActive("after the start");
    running->DispatchChange(0);
    linkedAsActive("after the start report");
    c->Stop();
    app->RunIdle();
    if (!hit) {
      EXPECT_EQ(hr, S_OK);
      break;
    }
  }
  running->Release();
}

TEST_F(SessionStartFixture, ASecondStartReportWhileLinkedDoesNotLinkTwice) {
  VekImmersiveSessionController* c = Controller();
  auto* scenario = new IVISUIScenarioMultipipe();
  scenario->AddDeviceHandle(last);
  c->Start(IVISUIScenario_var(scenario));
  scenario->DispatchChange(0);
  VekIVUIController* ui = c->UIController(0);
  ASSERT_NE(ui, nullptr);
  VekQoSession* session = Peer::Session(c);
  scenario->DispatchChange(0);
  // Unlinked first: registered once, the old UI stopped and handed to destruction, a fresh one started.
  EXPECT_EQ(RouterHandlers(last), 1);
  EXPECT_EQ(last->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated()), 1);
  EXPECT_NE(c->UIController(0), nullptr);
  EXPECT_NE(c->UIController(0), ui);
  // The old UI controller, its tracker UI controller, the two hand controllers
  // with their view manipulators, the switch hint's label taken off the right
  // grip, the navigation wheel's analog toolbar of the left pad, and the old
  // session object.
  EXPECT_EQ(VekApplication::PendingDestructionCount(), 9);
  EXPECT_NE(Peer::Session(c), session);
  EXPECT_EQ(Peer::Session(c)->Activity(), 1);
  c->Stop();
  scenario->Release();
}

TEST_F(SessionStartFixture, ArStartsAHolographicScenarioWithoutSessionObjectOrUi) {
  VekImmersiveSessionController* c = Controller();
  VekQoDictionary* options = Options("AR");
  options->SetParam("RemoteDeviceIP", VekUnicodeString("10.1.2.3"));
  EXPECT_EQ(c->Start(options), S_OK);
  IVISUIHololensScenario_var scenario(c->Scenario());
  ASSERT_TRUE(scenario != nullptr);
  EXPECT_EQ(scenario->GetRemoteAddress(), VekUnicodeString("10.1.2.3"));
  EXPECT_EQ(scenario->GetSetting1(), 1);
  EXPECT_EQ(scenario->GetSetting2(), 1);
  EXPECT_EQ(scenario->GetFactoryViewer(), layout->GetCurrentWindow()->GetViewer()->GetVizViewer());
  EXPECT_EQ(manager->GetScenarioCount(), 1);
  EXPECT_EQ(c->DeviceHandle(), last);
  EXPECT_EQ(Router()->getDeviceHandle(), last);
  EXPECT_EQ(Peer::Session(c), nullptr);
  EXPECT_EQ(c->UIController(0), nullptr);
  EXPECT_EQ(c->UIController(1), nullptr);  // the options refuse a UI controller for AR
  EXPECT_EQ(c->Stop(), S_OK);
  EXPECT_EQ(manager->GetScenarioCount(), 0);
  options->Release();

  options = Options("AR");  // no address: refused before any scenario is made
  int factories = IVISUIHololensScenarioFactory::CreatedCount();
  EXPECT_EQ(c->Start(options), E_FAIL);
  EXPECT_EQ(IVISUIHololensScenarioFactory::CreatedCount(), factories);
  EXPECT_EQ(c->IsActive(), 0);
  options->Release();
}

TEST_F(SessionStartFixture, RefusedStartsKeepTheOptionsUntilTheNextStop) {
  VekImmersiveSessionController* c = Controller();
  struct Case {
    const char* type;
  } cases[] = {{nullptr}, {"XR"}, {"vr"}};
  for (const Case& k : cases) {
    VekQoDictionary* options = Options(k.type);
    options->SetParam("Keep", 1);
    EXPECT_EQ(c->Start(options), E_FAIL) << (k.type ? k.type : "none");
    EXPECT_EQ(c->IsActive(), 0);
    EXPECT_TRUE(!c->Scenario());
    EXPECT_EQ(options->GetRefCount(), 2u);  // held
    EXPECT_EQ(c->Stop(), E_FAIL);           // no scenario
    EXPECT_EQ(options->GetRefCount(), 1u);  // released all the same, and emptied
    EXPECT_EQ(options->ParamList().Size(), 0);
    options->Release();
  }
  EXPECT_EQ(manager->ScenarioFiles().size(), 0u);

  // A null start stops the running session first.
  EXPECT_EQ(c->Start(), S_OK);
  EXPECT_EQ(c->Start(static_cast<VekQoDictionary*>(nullptr)), E_FAIL);
  EXPECT_EQ(c->IsActive(), 0);
  EXPECT_EQ(c->DeviceHandle(), nullptr);
}

TEST_F(SessionStartFixture, RestartWithTheSameOptionsWorks) {
  VekImmersiveSessionController* c = Controller();
  VekQoDictionary* options = Options("VR");
  EXPECT_EQ(c->Start(options), S_OK);
  EXPECT_EQ(c->Start(options), S_OK);
  VekUnicodeString type;
  EXPECT_EQ(options->GetParam("DeviceType", type), S_OK);
  EXPECT_EQ(c->DeviceHandle(), last);
  EXPECT_EQ(manager->GetScenarioCount(), 1);  // the first one was released
  c->Stop();
  options->Release();
}

TEST_F(SessionStartFixture, StopBeforeAnyLinkLeavesTheControllerInactive) {
  VekImmersiveSessionController* c = Controller();
  auto* waiting = new IVISUIScenarioMultipipe();  // not running: no link, so no router yet
  EXPECT_EQ(c->Start(IVISUIScenario_var(waiting)), S_OK);
  EXPECT_EQ(Router(), nullptr);
  EXPECT_EQ(c->Stop(), E_FAIL);  // nothing to unregister
  EXPECT_EQ(c->IsActive(), 0);
  EXPECT_TRUE(!c->Scenario());
  waiting->Release();
}

TEST_F(SessionStartFixture, FailedActivationKeepsTheScenarioUntilTheNextStart) {
  VekImmersiveSessionController* c = Controller();
  VekFrmLayout::SetCurrentLayout(nullptr);  // no viewer to activate in
  EXPECT_EQ(c->Start(), E_FAIL);
  EXPECT_EQ(c->IsActive(), 0);
  EXPECT_TRUE(c->Scenario() != nullptr);
  EXPECT_EQ(manager->GetScenarioCount(), 1);
  VekFrmLayout::SetCurrentLayout(layout);
  EXPECT_EQ(c->Start(), S_OK);
  EXPECT_EQ(manager->GetScenarioCount(), 1);  // the stale one went with the inner stop
  EXPECT_EQ(c->DeviceHandle(), last);
}

TEST_F(SessionStartFixture, RecordedSessionsReadTheirScenarioFileFromTheEnvironment) {
  VekImmersiveSessionController* c = Controller();
  std::string other = std::string(VEK_SOURCE_DIR) + "/resources/ImmersiveExperience_HTC_Vive.xml";
  setenv("HTC_Vive_FILE", "/nonexistent/replayed.xml", 1);
  auto* record = new VekRecord(VekRecord::NoRecord);
  c->Start();  // outside capture and replay the variable is ignored
  EXPECT_EQ(std::string(manager->ScenarioFiles().back().ConvertToChar()), other);
  record->SetMode(VekRecord::Replay);
  EXPECT_EQ(c->Start(), E_FAIL);  // that file does not exist: no scenario
  EXPECT_EQ(std::string(manager->ScenarioFiles().back().ConvertToChar()), "/nonexistent/replayed.xml");
  record->Release();
}

TEST_F(SessionStartFixture, ViewpointSynchronisationTogglesOnlyWhileLinked) {
  VekImmersiveSessionController* c = Controller();
  EXPECT_EQ(c->SwitchSynchMainViewPointWithHMD(), E_FAIL);  // inactive
  c->Start();
  int before = last->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated());
  EXPECT_EQ(c->SwitchSynchMainViewPointWithHMD(), S_OK);
  EXPECT_EQ(c->IsSyncMainViewPointActive(), 1);
  EXPECT_EQ(last->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated()), before + 1);
  EXPECT_EQ(c->SwitchSynchMainViewPointWithHMD(), E_FAIL);  // switching off answers E_FAIL
  EXPECT_EQ(c->IsSyncMainViewPointActive(), 0);
  EXPECT_EQ(last->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated()), before);
  EXPECT_EQ(c->SwitchSynchMainViewPointWithHMD(), S_OK);
  c->Stop();  // any unlink switches it off
  EXPECT_EQ(c->IsSyncMainViewPointActive(), 0);
  EXPECT_EQ(last->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated()), 0);
}

TEST_F(SessionStartFixture, SynchronisedViewpointFollowsTheHeadOnly) {
  auto* context = new IVISUIInteractionContext();
  context->SetTransformation(VekMathTransformation(VekMathVector(0, 0, 10)));
  manager->SetNewScenarioInteractionContext(context);
  context->Release();
  VekImmersiveSessionController* c = Controller();
  ASSERT_EQ(c->Start(), S_OK);
  ASSERT_EQ(c->SwitchSynchMainViewPointWithHMD(), S_OK);
  Vek3DViewpoint* viewpoint = layout->GetCurrentWindow()->GetViewer()->GetVizViewer()->GetMain3DViewpoint();
  last->SetTrackerLocation(1, VekMathTransformation(VekMathVector(5, 5, 5)));  // a hand: not followed
  EXPECT_EQ(viewpoint->PlacementCount(), 0);
  last->SetTrackerLocation(0, VekMathTransformation(VekMathVector(1, 2, 3)));
  EXPECT_EQ(viewpoint->PlacementCount(), 1);
  EXPECT_EQ(viewpoint->GetOrigin(), VekMathPoint(1, 2, 13));
  EXPECT_EQ(c->SwitchSynchMainViewPointWithHMD(), E_FAIL);  // off: the head is no longer followed
  last->SetTrackerLocation(0, VekMathTransformation(VekMathVector(4, 4, 4)));
  EXPECT_EQ(viewpoint->PlacementCount(), 1);
}

TEST_F(SessionStartFixture, AnotherRunningScenarioMakesWayForTheNewOne) {
  VekImmersiveSessionController* c = Controller();
  IVISUIScenarioMultipipe_var other(manager->CreateScenarioFromFile(
      VekUnicodeString((std::string(VEK_SOURCE_DIR) + "/resources/ImmersiveExperience_HTC_Vive.xml").c_str())));
  ASSERT_TRUE(other != nullptr);
  other->Release();  // the creation's reference; the handle and the manager keep theirs
  other->Activate(layout->GetCurrentWindow()->GetViewer());
  ASSERT_EQ(manager->GetCurrentScenario(), other.Get());
  EXPECT_EQ(c->Start(), S_OK);
  EXPECT_EQ(other->IsActive(), 0);  // deactivated and removed from the manager
  EXPECT_EQ(manager->GetScenarioCount(), 1);
  EXPECT_EQ(manager->GetScenario(0), c->Scenario().Get());
  EXPECT_EQ(manager->GetCurrentScenario(), c->Scenario().Get());
}

TEST_F(SessionStartFixture, AGivenScenarioIsNeverSwappedForOneFromTheFile) {
  VekImmersiveSessionController* c = Controller();
  auto* given = new IVISUIScenarioMultipipe();
  // Whichever allocation of the start fails, the given scenario is used or the start fails.
  for (int skip = 0; skip < 8; ++skip) {
    SCOPED_TRACE(skip);
    VekBaseUnknown::FailNextAllocations(1, skip);
    HRESULT hr = c->Start(IVISUIScenario_var(given));
    VekBaseUnknown::FailNextAllocations(0);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(c->Scenario().Get(), given);
    }
    EXPECT_EQ(manager->ScenarioFiles().size(), 0u);
    c->Stop();
  }
  given->Release();
}
