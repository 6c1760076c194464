// The session road with each allocation refused in turn: whatever fails, a
// session that answers running is linked and routes, one that does not runs
// no scenario, and once stopped nothing of it is left.
#include <memory>
#include <string>

#include "GestureTestSupport.h"
#include "IVISUIHololensScenario.h"
#include "LauncherTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekQoAllocationSweep.h"
#include "VekQoScenarioCmdHeader.h"

using namespace launcher_test;

namespace {

const char* const kManual = "Required_Manual_SUI_Activity";
const unsigned int kTrigger = 4;

// A declared header of the VR launcher; the frame keeps it, so the sweep's
// headers are made before it and live on from run to run.
VekCommandHeader* VRHeader(const char* id, int activity) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  if (activity) AddText(args, "QoDelegate", "TestUIDelegate");
  AddInt(args, kManual, activity);
  return Header(id, "VekQoHMDCmd", nullptr, args);
}

VekImmersiveSessionController* Controller() { return VekImmersiveSessionController::GetInstance(0); }

// What a session shows from outside; answers whether it runs linked.
bool Observe(VekQoSweepRun& run, IVIDeviceHandle* handle, const char* kind) {
  VekImmersiveSessionController* c = Controller();
  bool active = c && c->IsActive();
  run.ExpectClean(active, std::string(kind) + " session running");
  if (!active) {
    // A failed activation keeps its scenario, inactive, until the next start.
    IVISUIScenario_var kept = c ? c->Scenario() : IVISUIScenario_var();
    run.Expect(!kept || kept->IsActive() == 0, "a session that did not start runs no scenario");
    return false;
  }
  IVISUIScenario_var scenario(c->Scenario());
  run.Expect(scenario != nullptr && scenario->IsActive() == 1, "a running session has its active scenario");
  run.Expect(c->DeviceHandle() == handle, "a running session is linked to the scenario's device");
  VekImmersiveNotificationRouter* router = ExistingRouter();
  run.Expect(router && router->getDeviceHandle() == handle, "a running session's router listens to the device");
  run.ExpectClean(c->UIController(0) != nullptr, "the delegate's UI controller");
  return scenario != nullptr;
}

// One click of the trigger routed to a click recognizer.
void Click(VekQoSweepRun& run, VekApplication* app, IVIDeviceHandle* handle) {
  GestureLog log;
  auto* father = new (std::nothrow) TestFather(&log);
  auto* click = father ? new (std::nothrow) VekIVButtonClickGestureRecognizer(father) : nullptr;
  VekImmersiveNotificationRouter* router = ExistingRouter();
  HRESULT added = E_FAIL;
  if (click && router) {
    click->SetTriggerAtomicID(kTrigger);
    added = router->AddGestureRecognizer(click, 1);
  }
  run.ExpectClean(added == S_OK, "the recognizer is routed");
  handle->PressButton(kTrigger);
  app->AdvanceTime(100);
  handle->ReleaseButton(kTrigger);
  std::string heard = TakeNotifications(log);
  run.ExpectClean(heard.find("Recognized") != std::string::npos, "the click is recognized: " + heard);
  run.Expect(added == S_OK || heard.empty(), "a recognizer that was not routed hears nothing");
  if (click) click->Release();
  app->RunIdle();
  if (father) father->Release();
}

// Refused event factories are reported by checks (the recognizers', the dialog's).
const VekQoSweepOptions kOptions{.expectedChecks = {"pEventFactory", "i_pEvent"}};

struct SessionSweep : SessionFixture {
  // The session is over: its scenario inactive, nothing running.
  void ExpectStopped(VekQoSweepRun& run, const IVISUIScenario_var& scenario) {
    VekImmersiveSessionController* c = Controller();
    run.Expect(!c || (!c->IsActive() && !c->Scenario()), "the stopped session holds no scenario");
    run.Expect(!scenario || scenario->IsActive() == 0, "the stopped session's scenario is inactive");
    run.Expect(TestUIDelegate::alive == 0, "the delegate goes with its session");
  }
};

}  // namespace

TEST_F(SessionSweep, VRSessionStartedLinkedRoutedAndStopped) {
  VekCommandHeader* start = VRHeader("SweepVRStart", 1);
  VekCommandHeader* stop = VRHeader("SweepVRStop", 0);
  ASSERT_TRUE(start && stop);
  VekQoAllocationSweep([&](VekQoSweepRun& run) {
    start->StartCommand();
    app->RunIdle();
    IVISUIScenario_var scenario;
    if (Observe(run, handle, "VR")) {
      scenario = Controller()->Scenario();
      Click(run, app, handle);
    }
    stop->StartCommand();
    app->RunIdle();
    run.ExpectClean(!Controller() || !Controller()->IsActive(), "the stop header stops the session");
    // A stop command that could not be made or read its arguments stopped nothing.
    if (Controller()) Controller()->Stop();
    // A second pass for what the first one's destructions hand on (the hand
    // controllers' parts), as the panel's road below has.
    app->RunIdle();
    app->RunIdle();
    ExpectStopped(run, scenario);
  }, kOptions);
}

TEST_F(SessionSweep, ARSessionThroughItsSetupPanel) {
  auto* h = new VekQoScenarioCmdHeader(VekUnicodeString("SweepAR"), "VekQoLauncher", "VekQoARHeadsetCmd");
  h->Release();  // the frame's
  VekAfrCommandHeaderArgs* args = NewArgs();
  AddText(args, "QoDelegate", "TestUIDelegate");
  h->SetArguments(args);
  args->Release();
  VekQoAllocationSweep([&](VekQoSweepRun& run) {
    VekQoARHeadsetSetupPanel* panel = PanelOf(h->StartCommand());
    run.ExpectClean(panel != nullptr, "the setup panel opens");
    std::unique_ptr<Watch> panelWatch(panel ? new Watch(panel) : nullptr);
    HRESULT accepted = E_FAIL;
    if (panel) {
      panel->SetDeviceIP("10.20.30.40");
      accepted = panel->ClickAcceptButton();
    }
    app->RunIdle();
    IVISUIScenario_var scenario;
    if (Observe(run, handle, "AR")) {
      scenario = Controller()->Scenario();
      run.Expect(scenario->IsAKindOf("IVISUIHololensScenario") &&
                     static_cast<IVISUIHololensScenario*>(scenario.Get())->GetRemoteAddress() ==
                         VekUnicodeString("10.20.30.40"),
                 "the AR scenario has the typed address");
      run.Expect(h->GetCmdState() == 3, "the header follows the running session");
      if (h->StartCommand()) {  // unchecking stops it
        app->RunIdle();
        run.Expect(h->GetCmdState() == 0, "the header follows the stopped session");
      }
    }
    run.Expect(accepted == S_OK || !Controller() || !Controller()->IsActive(),
               "a refused accept starts nothing");
    if (panelWatch && panelWatch->Alive() && panel->GetVisibleFlag()) {
      // The user gives up once memory is back: the dialog closes and its command ends.
      VekBaseUnknown::FailNextAllocations(0);
      run.Expect(panel->ClickCancelButton() == S_OK, "the dialog closes");
      app->RunIdle();
    }
    if (Controller()) Controller()->Stop();
    app->RunIdle();
    app->RunIdle();
    ExpectStopped(run, scenario);
    h->SetCmdState(0);  // the header checked by a start that failed
  }, kOptions);
}
