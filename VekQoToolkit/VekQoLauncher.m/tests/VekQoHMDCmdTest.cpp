/*
 * Starts the VR launcher command with different arguments and checks whether a session controller
 * exists afterwards. A start activity together with a delegate name creates one; a start without a
 * delegate, or a stop before any session, does not. The command queues its own end while it
 * starts, so one idle pass removes it.
 */
#include "IVISUIScenarioMultipipe.h"
#include "LauncherTestSupport.h"
#include "VekImmersiveSessionController.h"
#include "VekQoHMDCmd.h"
#include "VekQoScenarioCmdHeader.h"
#include "VekSysWeakRef.h"

using namespace launcher_test;

namespace {

struct VRFixture : LauncherFixture {
  // Starts a plain header for the VR launcher; answers the command.
  static VekCommand* Launch(const char* id, VekAfrCommandHeaderArgs* args, void* argument = nullptr) {
    return Header(id, "VekQoHMDCmd", argument, args)->StartCommand();
  }
};

}  // namespace

TEST_F(VRFixture, TheCommandIsADialogCommandThatEndsItselfAtOnce) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  // Neither the start value 1 nor the stop value 0, so the command has nothing to do but must
  // still end.
  AddInt(args, "Required_Manual_SUI_Activity", 7);
  VekCommand* command = Launch("VRName", args);
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->IsA(), "VekQoHMDCmd");
  EXPECT_EQ(command->GetName(), "VekQoHMDCmd");
  EXPECT_EQ(command->GetCommandMode(), 3);
  // Read before any idle pass, so the request must have been made during the start itself.
  EXPECT_EQ(app->PendingDestructionCount(), 1);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRFixture, StartWithoutDelegateMakesNoSessionController) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  AddInt(args, "Required_Manual_SUI_Activity", 1);
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  AddObjects(args, "SUI_Scenario", {scenario});
  // The argument list keeps the scenario from here on.
  scenario->Release();
  VekCommand* command = Launch("VRNoDelegate", args);
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  EXPECT_EQ(TestUIDelegate::made, 0);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRFixture, StopBeforeAnySessionMakesNoSessionController) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  AddText(args, "QoDelegate", "TestUIDelegate");
  AddInt(args, "VekAfrCheckState", 1);
  AddInt(args, "Required_Manual_SUI_Activity", 0);  // wins over the check state
  VekCommand* command = Launch("VRStop", args);
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRFixture, StartWithDelegateMakesTheSessionController) {
  VekAfrCommandHeaderArgs* args = NewArgs();
  AddText(args, "QoDelegate", "TestUIDelegate");
  // With no manual argument present, the check state alone supplies the activity.
  AddInt(args, "VekAfrCheckState", 1);
  VekCommand* command = Launch("VRStart", args);
  EXPECT_NE(VekImmersiveSessionController::GetInstance(0), nullptr);
  EXPECT_TRUE(EndsOnIdle(command));
}

TEST_F(VRFixture, AnArgumentThatIsNoScenarioHeaderIsLeftAlone) {
  int notAnObject = 7;
  VekCommand someCommand(nullptr, "NotAHeader");
  void* arguments[] = {&notAnObject, &someCommand};
  int n = 0;
  for (void* argument : arguments) {
    VekAfrCommandHeaderArgs* args = NewArgs();
    // Delegate and activity 1 are both given so that the start really runs while the foreign
    // pointer is its argument.
    AddText(args, "QoDelegate", "TestUIDelegate");
    AddInt(args, "Required_Manual_SUI_Activity", 1);
    VekCommand* command = Launch(("VRArg" + std::to_string(++n)).c_str(), args, argument);
    EXPECT_TRUE(EndsOnIdle(command));
  }
  EXPECT_EQ(notAnObject, 7);
}
