/*
 * Drives the AR launcher command from the outside: a header is started, the dialog is found among
 * the command's children, and its buttons are clicked as a user would. What then counts is the
 * header's state, the stored address, whether a session controller exists and how many objects are
 * left. Destruction is queued, so a command is gone only after an idle pass. Several tests expect
 * GetInstance(0) to be null and therefore need a process in which no earlier controller is still
 * alive.
 */
#include <functional>

#include "LauncherTestSupport.h"
#include "VekFillDictionary.h"
#include "VekImmersiveSessionController.h"
#include "VekQoARHeadsetCmd.h"
#include "VekQoScenarioCmdHeader.h"
#include "VekSysWeakRef.h"

using namespace launcher_test;

// The counters belong to the whole process and no fixture resets them. A test that expects made to
// be 0 relies on no earlier test having created a delegate.
int TestUIDelegate::made = 0;
int TestUIDelegate::alive = 0;
VekImplementClass(TestUIDelegate, VekIQoUIControllerDelegate)
namespace {
VekBaseUnknown* CreateTestUIDelegate() { return new TestUIDelegate(); }
// The comma expression performs the registration during static initialization and leaves 0 in the
// constant. The name is then known before a test passes it as the QoDelegate argument.
const int s_delegateRegistration =
    (VekFillDictionary::RegisterFunctionCreation("TestUIDelegate", &CreateTestUIDelegate), 0);

struct ARFixture : LauncherFixture {
  // Object count at the end of SetUp, the base for leak comparisons. A test that makes a lasting
  // header first has to take it again.
  long live = 0;
  void SetUp() override {
    LauncherFixture::SetUp();
    VekVidFraWindow::Closed();  // process-wide events, made once
    VekVidFraDialog::AcceptButtonClicked();
    VekSYPIntrospectableAdapter::PropertyModified();
    // Read after the three event calls, since events created on first use would otherwise look
    // like objects a test had left behind.
    live = VekBaseUnknown::LiveObjectCount();
  }
  // A failed ASSERT returns from this helper only; the calling test runs on. The helper saves once
  // itself, so tests read GetSaveCount after calling it.
  static void StoreAddress(const char* address) {
    ASSERT_NE(AddressRepository(), nullptr);
    ASSERT_EQ(AddressRepository()->WriteSetting("QoDeviceIP", VekUnicodeString(address)), 1);
    ASSERT_EQ(AddressRepository()->SaveRepository(), S_OK);
  }
  // Starts a plain header for the AR launcher with activity 1.
  static VekCommand* OpenDialog(const char* id, void* argument = nullptr) {
    // Header takes over this reference and releases it, so nothing is left to release here.
    VekAfrCommandHeaderArgs* args = NewArgs();
    AddInt(args, "Required_Manual_SUI_Activity", 1);
    return Header(id, "VekQoARHeadsetCmd", argument, args)->StartCommand();
  }
};

}  // namespace

// The manual argument decides as soon as it is present, even when it is no int; the check state
// counts only without it. With check state 1 and manual 0, the manual 0 is used and no dialog
// opens, although it was added second. Among arguments with the same id the last one counts, so 1
// followed by 0 gives 0.
TEST_F(ARFixture, ActivityComesFromEitherArgumentTheManualOneWinningAndTheLastOneCounting) {
  struct Case {
    const char* name;
    // Empty in the last row, where the header gets no argument object at all rather than one
    // without entries.
    std::function<void(VekAfrCommandHeaderArgs*)> fill;
    bool opensDialog;
  };
  // The lambdas capture R and C by reference and run in the loop below, so both must live as long
  // as the table.
  const char* R = "Required_Manual_SUI_Activity";
  const char* C = "VekAfrCheckState";
  const Case cases[] = {
      {"manual 1", [&](auto* a) { AddInt(a, R, 1); }, true},
      {"check state 1", [&](auto* a) { AddInt(a, C, 1); }, true},
      {"manual 0 over check state 1", [&](auto* a) { AddInt(a, C, 1), AddInt(a, R, 0); }, false},
      {"manual 1 over check state 0", [&](auto* a) { AddInt(a, R, 1), AddInt(a, C, 0); }, true},
      {"last of 1, 0", [&](auto* a) { AddInt(a, R, 1), AddInt(a, R, 0); }, false},
      {"last of 0, 1", [&](auto* a) { AddInt(a, R, 0), AddInt(a, R, 1); }, true},
      {"manual not an int, no fallback", [&](auto* a) { AddText(a, R, "1"), AddInt(a, C, 1); }, false},
      {"check state not an int", [&](auto* a) { AddText(a, C, "1"); }, false},
      {"activity 2", [&](auto* a) { AddInt(a, R, 2); }, false},
      {"activity -1", [&](auto* a) { AddInt(a, R, -1); }, false},
      {"no activity", [&](auto* a) { AddText(a, "QoDelegate", "TestUIDelegate"); }, false},
      {"no arguments", nullptr, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    VekAfrCommandHeaderArgs* args = nullptr;
    if (c.fill) {
      args = NewArgs();
      c.fill(args);
    }
    VekCommandHeader* h = Header(("AR" + std::to_string(++n)).c_str(), "VekQoARHeadsetCmd", nullptr, args);
    // Counted once the header and its arguments exist, so the comparison covers just what
    // StartCommand creates.
    long before = VekBaseUnknown::LiveObjectCount();
    VekCommand* command = h->StartCommand();
    // A command comes back for the rows without a dialog too; it ends in the idle pass instead of
    // failing to start.
    ASSERT_NE(command, nullptr) << c.name;
    VekQoARHeadsetSetupPanel* panel = PanelOf(command);
    EXPECT_EQ(panel != nullptr, c.opensDialog) << c.name;
    if (panel) {
      EXPECT_EQ(panel->GetVisibleFlag(), 1);
      EXPECT_EQ(panel->HandlerCount(VekVidFraWindow::Closed()), 1);
      EXPECT_EQ(panel->HandlerCount(VekVidFraDialog::AcceptButtonClicked()), 1);
      EXPECT_FALSE(EndsOnIdle(command)) << c.name << ": waits for the dialog";
      EXPECT_EQ(panel->ClickCancelButton(), S_OK);
    }
    // Every activity ends the command, and with it the dialog.
    EXPECT_TRUE(EndsOnIdle(command)) << c.name;
    // The first pass destroys the command, which queues its dialog; the dialog goes in this second
    // pass. Counting before it would find the dialog still alive.
    app->RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before) << c.name;
  }
  // Nothing so far needed a session controller.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
}

TEST_F(ARFixture, TheCommandIsADialogCommandNamedAfterItsClass) {
  VekCommand* command = OpenDialog("ARName");
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->IsA(), "VekQoARHeadsetCmd");
  EXPECT_EQ(command->GetName(), "VekQoARHeadsetCmd");
  EXPECT_EQ(command->GetCommandMode(), 3);
  EXPECT_EQ(command->GetFather(), nullptr);
  // The command is the dialog's father, which is what lets PanelOf find it among the children.
  EXPECT_EQ(PanelOf(command)->GetFather(), command);
  PanelOf(command)->ClickCancelButton();
}

TEST_F(ARFixture, TheRememberedAddressIsPresetAndAChangedOneIsRememberedOnAccept) {
  StoreAddress("10.0.0.1");
  int saves = AddressRepository()->GetSaveCount();
  VekCommand* command = OpenDialog("ARChanged");
  VekQoARHeadsetSetupPanel* panel = PanelOf(command);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetDeviceIP(), VekUnicodeString("10.0.0.1"));
  EXPECT_EQ(AddressRepository()->GetSaveCount(), saves);  // opening writes nothing

  panel->SetDeviceIP("10.0.0.2");  // the user types
  EXPECT_EQ(panel->ClickAcceptButton(), S_OK);
  EXPECT_EQ(StoredAddress(), VekUnicodeString("10.0.0.2"));
  EXPECT_EQ(AddressRepository()->GetSaveCount(), saves + 1);
  // Accepting starts the session: the controller now exists.
  EXPECT_NE(VekImmersiveSessionController::GetInstance(0), nullptr);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(ARFixture, AcceptingAnUnchangedAddressWritesNoPreference) {
  StoreAddress("192.168.1.20");
  int saves = AddressRepository()->GetSaveCount();
  VekCommand* command = OpenDialog("ARSame");
  VekQoARHeadsetSetupPanel* panel = PanelOf(command);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetDeviceIP(), VekUnicodeString("192.168.1.20"));
  EXPECT_EQ(panel->ClickAcceptButton(), S_OK);
  // StoreAddress had already saved when the base was read, so any increase would come from the
  // accept.
  EXPECT_EQ(AddressRepository()->GetSaveCount(), saves);
  EXPECT_EQ(StoredAddress(), VekUnicodeString("192.168.1.20"));
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(ARFixture, WithoutSettingsTheDialogOpensEmptyAndAcceptStillEnds) {
  // The directory itself stays until TearDown, which removes it by the path kept in dir and not
  // through the variable.
  unsetenv("VEK_SETTINGS_DIR");
  VekCommand* command = OpenDialog("ARNoSettings");
  VekQoARHeadsetSetupPanel* panel = PanelOf(command);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetDeviceIP().IsNull());
  panel->SetDeviceIP("10.1.1.1");
  EXPECT_EQ(panel->ClickAcceptButton(), S_OK);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(ARFixture, ClosingAfterAcceptLeavesTheHeaderCheckedAndEndsTheCommandOnce) {
  VekQoScenarioCmdHeader* h = new VekQoScenarioCmdHeader(VekUnicodeString("ARCheck"), "VekQoLauncher", "VekQoARHeadsetCmd");
  h->Release();  // the frame's
  // The test adds no arguments, yet a dialog opens. A plain header without arguments opens none,
  // as the activity table shows.
  VekCommand* command = h->StartCommand();
  EXPECT_EQ(h->GetCmdState(), 3);
  VekQoARHeadsetSetupPanel* panel = PanelOf(command);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ClickAcceptButton(), S_OK);  // the dialog closes itself: Closed follows
  EXPECT_EQ(panel->GetVisibleFlag(), 0);
  // Closed also arrives after an accept, and must not uncheck the header then as it does after a
  // cancel.
  EXPECT_EQ(h->GetCmdState(), 3);
  EXPECT_EQ(app->PendingDestructionCount(), 1);  // the command, once
  EXPECT_TRUE(EndsOnIdle(command));
  app->RunIdle();  // the dialog
  EXPECT_EQ(app->PendingDestructionCount(), 0);
}

TEST_F(ARFixture, ClosingWithoutAcceptUnchecksTheHeaderAndEnds) {
  VekQoScenarioCmdHeader* h = new VekQoScenarioCmdHeader(VekUnicodeString("ARCancel"), "VekQoLauncher", "VekQoARHeadsetCmd");
  h->Release();
  // Taken again because the new header stays alive in the frame and would be missing from the
  // count made in SetUp.
  live = VekBaseUnknown::LiveObjectCount();
  int saves = AddressRepository()->GetSaveCount();
  VekCommand* command = h->StartCommand();
  ASSERT_NE(PanelOf(command), nullptr);
  EXPECT_EQ(h->GetCmdState(), 3);
  PanelOf(command)->SetDeviceIP("10.9.9.9");
  EXPECT_EQ(PanelOf(command)->ClickCancelButton(), S_OK);
  EXPECT_EQ(h->GetCmdState(), 0);
  EXPECT_EQ(AddressRepository()->GetSaveCount(), saves);
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);  // nothing started
  EXPECT_TRUE(EndsOnIdle(command));
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

// The argument is untyped: only a scenario header alive in the frame is used.
TEST_F(ARFixture, AnArgumentThatIsNoScenarioHeaderIsLeftAlone) {
  // This pointer leads to no object, so a virtual call through it would be undefined. The command
  // has to recognise its header without asking the pointer for its type.
  int notAnObject = 12345;
  VekCommand someCommand(nullptr, "NotAHeader");
  VekCommandHeader* plain = CreateCmdHdrArgs("PlainHdr", "Lib", "Other", nullptr, "", "", 0);
  // Cancelling sets a scenario header to 0, so a state that is still 3 at the end shows this one
  // was not touched.
  plain->SetCmdState(3);
  // The right class this time, but the reference is given back before the pointer is used, so the
  // class alone must not be enough.
  VekBaseUnknown* gone = VekCreateObjectByName("VekQoScenarioCmdHeader", nullptr);
  ASSERT_NE(gone, nullptr);
  gone->Release();
  void* arguments[] = {&notAnObject, &someCommand, plain, gone};
  int n = 0;
  for (void* argument : arguments) {
    VekCommand* command = OpenDialog(("ARArg" + std::to_string(++n)).c_str(), argument);
    ASSERT_NE(PanelOf(command), nullptr);
    EXPECT_EQ(PanelOf(command)->ClickCancelButton(), S_OK);
    EXPECT_TRUE(EndsOnIdle(command));
  }
  EXPECT_EQ(plain->GetCmdState(), 3);
  EXPECT_EQ(notAnObject, 12345);
}

TEST_F(ARFixture, ACommandWhoseDialogCannotBeMadeEnds) {
  // Fail each allocation of the start in turn, until the failures have moved
  // past the dialog (a dialog shows up again after one went missing).
  bool sawNoDialog = false, passedTheDialog = false;
  // The limit of 10 ends the loop even if no dialog ever reappears; the check after it then fails.
  for (int skip = 0; skip < 10 && !passedTheDialog; ++skip) {
    VekAfrCommandHeaderArgs* args = NewArgs();
    AddInt(args, "Required_Manual_SUI_Activity", 1);
    VekCommandHeader* h = Header(("ARNoDialog" + std::to_string(skip)).c_str(), "VekQoARHeadsetCmd", nullptr, args);
    // Armed after the header and its arguments are made, so that skip counts allocations of the
    // start alone.
    VekBaseUnknown::FailNextAllocations(1, skip);
    VekCommand* command = h->StartCommand();
    // Disarms a failure the start did not reach, which would otherwise hit a later allocation.
    VekBaseUnknown::FailNextAllocations(0);
    if (!command) continue;  // the command itself
    if (VekQoARHeadsetSetupPanel* panel = PanelOf(command)) {
      // A dialog seen before one has gone missing leaves this false and the loop continues. After
      // a miss, the next dialog sets it and ends the loop.
      passedTheDialog = sawNoDialog;
      panel->ClickCancelButton();
    } else {
      sawNoDialog = true;
    }
    EXPECT_TRUE(EndsOnIdle(command)) << "allocation " << skip;
  }
  EXPECT_TRUE(passedTheDialog);
  app->RunIdle();
  EXPECT_EQ(app->PendingDestructionCount(), 0);
}

TEST_F(ARFixture, ActivityZeroBeforeAnySessionCreatesNoControllerAndEnds) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  AddInt(args, "Required_Manual_SUI_Activity", 0);
  AddText(args, "QoDelegate", "TestUIDelegate");
  VekCommand* command = Header("ARStop", "VekQoARHeadsetCmd", nullptr, args)->StartCommand();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  // The delegate is named in the arguments, but stopping with no session does not create it.
  EXPECT_EQ(TestUIDelegate::made, 0);
  EXPECT_TRUE(EndsOnIdle(command));
}
