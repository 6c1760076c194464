// The launchers with the real session start, link and stop.
#include "IVISUIHololensScenario.h"
#include "IVISUIScenarioMultipipe.h"
#include "LauncherTestSupport.h"
#include "VekIVUIController.h"
#include "VekQoARHeadsetCmd.h"
#include "VekQoHMDCmd.h"
#include "VekQoScenarioCmdHeader.h"

using namespace launcher_test;

namespace {

const char* const kManual = "Required_Manual_SUI_Activity";

// Each launch builds a fresh header under the id it is given and starts it at once. The returned
// command is kept by the tests so that EndsOnIdle can tell whether it finishes in the idle pass.
struct VRSession : SessionFixture {
  // A plain header for the VR launcher with a delegate and the manual activity.
  VekCommand* Launch(const char* id, int activity, const char* delegate = "TestUIDelegate") {
    VekAfrCommandHeaderArgs* args = NewArgs();
    // A null delegate leaves the argument out altogether, which is a different case from naming a
    // class that cannot be made.
    if (delegate) AddText(args, "QoDelegate", delegate);
    AddInt(args, kManual, activity);
    return Header(id, "VekQoHMDCmd", nullptr, args)->StartCommand();
  }
  // The returned pointer is borrowed: the constructor's reference is given up here and the frame's
  // keeps the header alive, so a test must not release it. Starting such a header toggles it,
  // state 3 being checked and 0 unchecked.
  VekQoScenarioCmdHeader* CheckHeader(const char* id, const char* commandClass, const char* delegate) {
    auto* h = new VekQoScenarioCmdHeader(VekUnicodeString(id), "VekQoLauncher", commandClass);
    h->Release();  // the frame's
    if (delegate) {
      VekAfrCommandHeaderArgs* args = NewArgs();
      AddText(args, "QoDelegate", delegate);
      h->SetArguments(args);
      args->Release();
    }
    return h;
  }
  // The order matters: the controller may not exist yet, and the short circuit keeps the later
  // calls off a null pointer. An active controller without a device handle does not count as
  // running.
  static bool Running() { return Controller() && Controller()->IsActive() && Controller()->DeviceHandle(); }
};

}  // namespace

TEST_F(VRSession, StartWithDelegateLinksTheScenarioAndHandsTheDelegateOn) {
  VekCommand* command = Launch("VRStart", 1);
  ASSERT_TRUE(Running());
  // The test's own reference keeps the scenario alive past the stop, when the controller holds
  // none any more and its state is still to be read.
  IVISUIScenarioMultipipe_var scenario(Controller()->Scenario());
  ASSERT_TRUE(scenario != nullptr);
  EXPECT_EQ(manager->ScenarioFiles().size(), 1u);  // made from the scenario file
  EXPECT_EQ(scenario->IsActive(), 1);
  EXPECT_EQ(Controller()->DeviceHandle(), handle);
  EXPECT_NE(Controller()->UIController(0), nullptr);
  EXPECT_TRUE(EndsOnIdle(command));
  EXPECT_EQ(TestUIDelegate::made, 1);
  EXPECT_EQ(TestUIDelegate::alive, 1);  // held by the UI controller

  // Stopping needs no delegate argument, while a start without one does nothing.
  VekCommand* stop = Launch("VRStop", 0, nullptr);
  EXPECT_EQ(Controller()->IsActive(), 0);
  EXPECT_FALSE(Controller()->Scenario());
  EXPECT_EQ(scenario->IsActive(), 0);
  // The idle pass has to come before the count below, because the UI controller and its delegate
  // are destroyed there and not inside the stop.
  EXPECT_TRUE(EndsOnIdle(stop));
  EXPECT_EQ(TestUIDelegate::alive, 0);  // with its UI controller
}

TEST_F(VRSession, ActivityComesFromEitherArgumentTheManualOneWinningAndTheLastOneCounting) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, int>> ints;
    bool runs;
  };
  const char* C = "VekAfrCheckState";
  // The rows share one controller and depend on their order. Activity 2 neither starts nor stops,
  // so it shows true only because the row before it left a session running; the check state 0 row
  // then stops that session, and the row without arguments finds it stopped. The two rows mixing
  // both arguments list them in opposite orders, so the manual one wins by its kind and not by its
  // place.
  const Case cases[] = {
      {"check state 1", {{C, 1}}, true},
      {"manual 0 over check state 1", {{C, 1}, {kManual, 0}}, false},
      {"manual 1", {{kManual, 1}}, true},
      {"manual 1 over check state 0", {{kManual, 1}, {C, 0}}, true},
      {"last of 1, 0", {{kManual, 1}, {kManual, 0}}, false},
      {"last of 0, 1", {{kManual, 0}, {kManual, 1}}, true},
      {"activity 2 leaves it running", {{kManual, 2}}, true},
      {"check state 0", {{C, 0}}, false},
      {"none leaves it stopped", {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    VekAfrCommandHeaderArgs* args = NewArgs();
    AddText(args, "QoDelegate", "TestUIDelegate");
    for (auto& [id, v] : c.ints) AddInt(args, id, v);
    VekCommand* command = Header(("VRCase" + std::to_string(++n)).c_str(), "VekQoHMDCmd", nullptr, args)->StartCommand();
    // Read before the idle pass: the start or stop has taken effect by the time StartCommand
    // returns.
    EXPECT_EQ(Running(), c.runs) << c.name;
    EXPECT_TRUE(EndsOnIdle(command)) << c.name;
  }
}

TEST_F(VRSession, TheFirstElementOfTheScenarioArgumentIsUsedWhenItIsAMultipipeScenario) {
  IVISUIScenarioMultipipe* given = new IVISUIScenarioMultipipe();
  // The given scenario needs the device itself, since no scenario file is read for it.
  given->AddDeviceHandle(handle);
  IVISUIScenario* plain = new IVISUIScenario();
  VekCommand notAScenario(nullptr, "NotAScenario");
  struct Case {
    const char* name;
    std::initializer_list<VekBaseUnknown*> list;
    bool usesGiven;
  };
  const Case cases[] = {
      {"multipipe first", {given, plain}, true},
      {"plain scenario first", {plain, given}, false},
      {"no scenario first", {&notAScenario, given}, false},
      {"empty list", {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The list of files grows over the rows, so each row compares with its own starting size. The
    // sizes after the four rows are 0, 1, 2 and 3: only the first row uses the given scenario, and
    // the others each load one more file.
    size_t files = manager->ScenarioFiles().size();
    VekAfrCommandHeaderArgs* args = NewArgs();
    AddText(args, "QoDelegate", "TestUIDelegate");
    AddObjects(args, "SUI_Scenario", c.list);
    AddInt(args, kManual, 1);
    VekCommand* command = Header(("VRScn" + std::to_string(++n)).c_str(), "VekQoHMDCmd", nullptr, args)->StartCommand();
    ASSERT_TRUE(Controller()->Scenario()) << c.name;
    EXPECT_EQ(Controller()->Scenario().Get() == given, c.usesGiven) << c.name;
    EXPECT_EQ(manager->ScenarioFiles().size(), files + (c.usesGiven ? 0 : 1)) << c.name;
    EXPECT_EQ(Controller()->IsActive(), 1) << c.name;
    EXPECT_TRUE(EndsOnIdle(command));
    // Without this stop the next row would be a restart of a running session instead of a plain
    // start. It also makes the controller let go of the given scenario before the test drops its
    // own reference.
    Controller()->Stop();
  }
  EXPECT_EQ(given->IsActive(), 0);  // given, never activated by the session
  plain->Release();
  given->Release();
}

// A restart while a session runs stops it before handing the delegate on, so
// that the new session's UI controller has one.
TEST_F(VRSession, ARestartKeepsTheNewDelegate) {
  // The first command is finished off here, so that the idle pass further down has only the
  // restart's work to do.
  EXPECT_TRUE(EndsOnIdle(Launch("VRFirst", 1)));
  VekIVUIController* first = Controller()->UIController(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TestUIDelegate::alive, 1);

  VekCommand* again = Launch("VRAgain", 1);
  EXPECT_TRUE(Running());
  VekIVUIController* second = Controller()->UIController(0);
  ASSERT_NE(second, nullptr);
  // Until this pass the first delegate may still be alive beside the second. Afterwards two have
  // been made and one is left, and the UI controller must still be the one seen right after the
  // restart.
  EXPECT_TRUE(EndsOnIdle(again));  // and the first UI controller's destruction
  EXPECT_EQ(TestUIDelegate::made, 2);
  EXPECT_EQ(TestUIDelegate::alive, 1);  // the second one, held by the running session's UI controller
  EXPECT_EQ(Controller()->UIController(0), second);
}

// What decides is that the delegate argument is there, not that its class can be made: the session
// gets its UI controller all the same, only with no delegate made for it.
TEST_F(VRSession, ADelegateThatCannotBeMadeDoesNotStopTheStart) {
  VekCommand* command = Launch("VRBadDelegate", 1, "NoSuchDelegateClass");
  EXPECT_TRUE(Running());
  EXPECT_NE(Controller()->UIController(0), nullptr);
  EXPECT_EQ(TestUIDelegate::made, 0);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRSession, WithoutDelegateNoSessionStarts) {
  VekCommand* command = Launch("VRNoDelegate", 1, nullptr);
  // The launcher turns back before it even makes the controller, so there is no instance to ask
  // for its state.
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_EQ(manager->ScenarioFiles().size(), 0u);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRSession, TheCheckHeaderFollowsTheSessionItStartedWithoutEchoingItsOwnClicks) {
  VekQoScenarioCmdHeader* h = CheckHeader("VRCheck", "VekQoHMDCmd", "TestUIDelegate");
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));  // checks, starts
  ASSERT_TRUE(Running());
  // Held by the test so that its listeners can still be counted once both the controller and the
  // header have dropped it.
  IVISUIScenario_var scenario = Controller()->Scenario();
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_EQ(Listeners(scenario), 2);  // the controller and the header

  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));  // unchecks, stops
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(Controller()->IsActive(), 0);
  // Both listeners are gone after a stop by the header: the controller's, because Stop drops the
  // scenario, and the header's own.
  EXPECT_EQ(Listeners(scenario), 0);

  // Started again; the scenario then stops by itself: the header unchecks.
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));
  scenario = Controller()->Scenario();
  ASSERT_TRUE(scenario);
  EXPECT_EQ(h->GetCmdState(), 3);
  // This stop does not come from a click, so the header has no mark that would swallow the
  // notification and it unchecks at once. It drops the scenario as well, while the controller
  // keeps listening, which is why one listener is left and not none.
  scenario->Deactivate();
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(Listeners(scenario), 1);  // the controller only, waiting for a restart
  EXPECT_EQ(Controller()->DeviceHandle(), nullptr);
  // The scenario runs again: the controller relinks, the header follows nothing until handed one.
  scenario->Activate(layout->GetCurrentWindow()->GetViewer());
  EXPECT_EQ(Controller()->DeviceHandle(), handle);
  EXPECT_EQ(h->GetCmdState(), 0);
}

TEST_F(VRSession, AStartThatFailsLeavesTheHeaderWithoutScenario) {
  // Has to come before the start. The scenario is still made and held by the controller, but its
  // activation fails.
  VekFrmLayout::SetCurrentLayout(nullptr);  // no viewer to activate in
  VekQoScenarioCmdHeader* h = CheckHeader("VRNoViewer", "VekQoHMDCmd", "TestUIDelegate");
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));
  EXPECT_EQ(Controller()->IsActive(), 0);
  IVISUIScenario_var scenario = Controller()->Scenario();  // made, held, not running
  ASSERT_TRUE(scenario);
  EXPECT_EQ(Listeners(scenario), 1);  // the controller's only: the header was handed nothing
}

TEST_F(VRSession, ASessionOverLeavesNothingBehind) {
  // Whatever these two calls leave alive must exist before the first count, or it would look like
  // something the session left behind.
  VekVidFraWindow::Closed();
  VekVidFraDialog::AcceptButtonClicked();
  EXPECT_TRUE(EndsOnIdle(Launch("VRWarm", 1)));  // singletons, headers and scene made once
  EXPECT_TRUE(EndsOnIdle(Launch("VRWarmStop", 0)));
  app->RunIdle();
  long live = VekBaseUnknown::LiveObjectCount();
  VekQoScenarioCmdHeader* h = CheckHeader("VRLeak", "VekQoHMDCmd", "TestUIDelegate");
  // Counted again because the frame keeps the new header for good. The session is measured against
  // this number and not against the one before it.
  long withHeader = VekBaseUnknown::LiveObjectCount();
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));
  // The second start of the same header unchecks it and so ends the session that the first one
  // began.
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withHeader);
  // Proves that the count does notice a new object; if it did not, the equality above would hold
  // for nothing.
  EXPECT_GT(withHeader, live);
}

namespace {

struct ARSession : VRSession {
  // Starting the header only opens the dialog. The command comes back through the reference
  // because it lives as long as the panel is open and the test has to see it end; the panel may be
  // null and is asserted by the callers.
  VekQoARHeadsetSetupPanel* Open(VekCommandHeader* h, VekCommand*& command) {
    command = h->StartCommand();
    return PanelOf(command);
  }
};

}  // namespace

TEST_F(ARSession, AcceptStartsTheARSessionWithTheTypedAddressAndTheHeaderFollowsIt) {
  VekQoScenarioCmdHeader* h = CheckHeader("ARCheck", "VekQoARHeadsetCmd", "TestUIDelegate");
  VekCommand* command = nullptr;
  VekQoARHeadsetSetupPanel* panel = Open(h, command);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Controller(), nullptr);  // nothing until accepted
  panel->SetDeviceIP("10.20.30.40");
  ASSERT_EQ(panel->ClickAcceptButton(), S_OK);

  // No idle pass is needed in between, as the session starts inside the accept click.
  ASSERT_TRUE(Running());
  IVISUIScenario_var scenario = Controller()->Scenario();
  // The kind is asserted first because the static_cast below checks nothing itself.
  ASSERT_TRUE(scenario->IsAKindOf("IVISUIHololensScenario"));
  EXPECT_EQ(static_cast<IVISUIHololensScenario*>(scenario.Get())->GetRemoteAddress(), VekUnicodeString("10.20.30.40"));
  EXPECT_EQ(StoredAddress(), VekUnicodeString("10.20.30.40"));
  // The delegate's UI controller was made before the start and is kept.
  EXPECT_NE(Controller()->UIController(0), nullptr);
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_EQ(Listeners(scenario), 2);
  EXPECT_TRUE(EndsOnIdle(command));
  EXPECT_EQ(TestUIDelegate::alive, 1);

  // Unchecking runs the AR launcher with activity 0: the session stops, the header unchecks.
  EXPECT_TRUE(EndsOnIdle(h->StartCommand()));
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(Controller()->IsActive(), 0);
  EXPECT_EQ(scenario->IsActive(), 0);
  EXPECT_EQ(Listeners(scenario), 0);
}

// Unlike the VR launcher, the AR one starts without a delegate and merely leaves the UI controller
// out.
TEST_F(ARSession, WithoutDelegateTheARSessionHasNoUIController) {
  VekQoScenarioCmdHeader* h = CheckHeader("ARNoDelegate", "VekQoARHeadsetCmd", nullptr);
  VekCommand* command = nullptr;
  VekQoARHeadsetSetupPanel* panel = Open(h, command);
  ASSERT_NE(panel, nullptr);
  panel->SetDeviceIP("10.0.0.9");
  ASSERT_EQ(panel->ClickAcceptButton(), S_OK);
  EXPECT_TRUE(Running());
  EXPECT_EQ(Controller()->UIController(0), nullptr);
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(ARSession, ARestartFromTheDialogKeepsTheNewDelegate) {
  EXPECT_TRUE(EndsOnIdle(Launch("VRBefore", 1)));
  ASSERT_TRUE(Running());
  EXPECT_EQ(TestUIDelegate::alive, 1);
  VekQoScenarioCmdHeader* h = CheckHeader("ARAfterVR", "VekQoARHeadsetCmd", "TestUIDelegate");
  VekCommand* command = nullptr;
  VekQoARHeadsetSetupPanel* panel = Open(h, command);
  ASSERT_NE(panel, nullptr);
  // No address is typed here, so the panel is accepted with what it already holds.
  ASSERT_EQ(panel->ClickAcceptButton(), S_OK);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Controller()->Scenario()->IsAKindOf("IVISUIHololensScenario"));
  EXPECT_NE(Controller()->UIController(0), nullptr);
  EXPECT_TRUE(EndsOnIdle(command));
  EXPECT_EQ(TestUIDelegate::made, 2);
  EXPECT_EQ(TestUIDelegate::alive, 1);
}

TEST_F(ARSession, CancellingStartsNothingAndUnchecks) {
  VekQoScenarioCmdHeader* h = CheckHeader("ARCancel", "VekQoARHeadsetCmd", "TestUIDelegate");
  VekCommand* command = nullptr;
  VekQoARHeadsetSetupPanel* panel = Open(h, command);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ClickCancelButton(), S_OK);
  EXPECT_EQ(Controller(), nullptr);
  // Opening the dialog had checked the header, so cancelling must set it back; otherwise the next
  // click would be taken as a stop.
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(TestUIDelegate::made, 0);
  EXPECT_TRUE(EndsOnIdle(command));
}
