/*
 * Checks the path that carries a frame from a scenario to the components of the scene controller.
 * A manager turns one command name into a render-loop behaviour, and each Step of that behaviour
 * goes through the session controller to its scene controller, which ticks the subscribed
 * components. Most checks compare the process-wide count of live objects before and after, so the
 * point at which a baseline is taken matters. The session controller is shared as well:
 * GetInstance(1) makes it available, while GetInstance(0) is used to see whether one exists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "IVISUIScenarioMultipipe.h"
#include "VekFillDictionary.h"
#include "VekImmersiveSessionController.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoSUIApplicativeCommandManager.h"
#include "VekQoSceneController.h"
#include "VekQoSceneRenderLoopBehavior.h"

namespace {

const char* const kManager = "VekQoSUIApplicativeCommandManager";

// Counts the frames the scene controller hands to its components.
class FrameCounter : public VekQoManipulatorComponent {
public:
  FrameCounter() : VekQoManipulatorComponent("FrameCounter") {}
  // The frame time arrives as a float, hence the EXPECT_FLOAT_EQ comparisons against lastDt.
  void Tick(float dt, const VekQoSceneController::QoExecutionStep&) override {
    ++ticks;
    lastDt = dt;
  }
  int ticks = 0;
  float lastDt = 0.0f;
};

// The manager is a local and is gone when this returns, so the behaviour has to live on through
// the returned handle alone.
IVISUIBehaviour_var CreateCommand(const char* name, IVISUIScenario* scenario) {
  VekQoSUIApplicativeCommandManager manager;
  return manager.CreateCommand(VekUnicodeString(name), scenario);
}

// Gives the zero-based position of the first match in the whole log, platform entries included, or
// -1 when there is none.
int LogIndex(VekRegistrationRecord::Form form, const char* name) {
  const auto& log = VekFillDictionary::Log();
  auto it = std::find_if(log.begin(), log.end(),
                         [&](const VekRegistrationRecord& r) { return r.form == form && r.name == name; });
  return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

}  // namespace

TEST(RenderLoopClasses, MetaclassesAndLoadOrderAfterTheHeaderFactory) {
  struct Expect {
    VekMetaClass* meta;
    VekMetaClass* base;
  } classes[] = {{VekQoSUIApplicativeCommandManager::MetaObject(), IVIApplicativeCommandManager::MetaObject()},
                 {VekQoSceneRenderLoopBehavior::MetaObject(), IVISUIBehaviour::MetaObject()}};
  for (const Expect& e : classes) {
    EXPECT_EQ(e.meta->GetBase(), e.base) << e.meta->GetName();
    EXPECT_EQ(e.meta->GetKind(), 1);
    EXPECT_STREQ(e.meta->GetExtendedType(), "VekNull");
    EXPECT_STREQ(e.meta->GetFramework(), "VekQoToolkit");
  }
  EXPECT_EQ(VekQoSUIApplicativeCommandManager::MetaObject()->GetSize(), sizeof(VekQoSUIApplicativeCommandManager));
  // Neither class can be instantiated through CreateItself, although the tests construct both
  // directly.
  EXPECT_EQ(VekQoSceneRenderLoopBehavior::CreateItself(), nullptr);
  EXPECT_EQ(VekQoSUIApplicativeCommandManager::CreateItself(), nullptr);

  typedef VekRegistrationRecord R;
  int factory = LogIndex(R::Adhesion, "VekQoCmdHdrFactory");
  int managerAdhesion = LogIndex(R::Adhesion, kManager);
  // A missing entry gives -1, which would let the comparison below pass for the wrong reason, so
  // the test stops here in that case.
  ASSERT_GE(factory, 0);
  EXPECT_GT(managerAdhesion, factory);
  // The four entries must be adjacent: if the manager's adhesion is at position 20, its creation
  // is at 21 and the behaviour's two entries are at 22 and 23. A registration slipped in between
  // breaks this.
  EXPECT_EQ(LogIndex(R::ComponentCreation, kManager), managerAdhesion + 1);
  EXPECT_EQ(LogIndex(R::Adhesion, "VekQoSceneRenderLoopBehavior"), managerAdhesion + 2);
  EXPECT_EQ(LogIndex(R::ComponentCreation, "VekQoSceneRenderLoopBehavior"), managerAdhesion + 3);
  const auto& log = VekFillDictionary::Log();
  EXPECT_EQ(log[managerAdhesion].interfaceName, "IVIApplicativeCommandManager");
  EXPECT_EQ(log[managerAdhesion + 2].interfaceName, "IVISUIBehaviour");
}

TEST(ApplicativeCommandManager, ManagesOnlyTheExactRenderLoopName) {
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  VekQoSUIApplicativeCommandManager manager;
  // Taken after the scenario and this manager exist, so a later difference comes from what
  // CreateCommand makes.
  long live = VekBaseUnknown::LiveObjectCount();
  // These differ from the managed name by case, a trailing space, a cut-off ending or the class
  // prefix, which rules out case folding, trimming and partial matching.
  const char* others[] = {"qoSceneRenderLoopBehavior", "QOSCENERENDERLOOPBEHAVIOR", "QoSceneRenderLoopBehavior ",
                          "QoSceneRenderLoop", "VekQoSceneRenderLoopBehavior", ""};
  for (const char* name : others) {
    EXPECT_FALSE(manager.IsCommandManaged(VekUnicodeString(name))) << name;
    EXPECT_FALSE(CreateCommand(name, scenario)) << name;
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);

  EXPECT_TRUE(manager.IsCommandManaged(VekUnicodeString("QoSceneRenderLoopBehavior")));
  IVISUIBehaviour_var made = CreateCommand("QoSceneRenderLoopBehavior", scenario);
  ASSERT_TRUE(made);
  // IsA gives the class name, which has the Vek prefix that the command name lacks.
  EXPECT_STREQ(made->IsA(), "VekQoSceneRenderLoopBehavior");
  EXPECT_EQ(made->GetRefCount(), 1u);  // only the handle's reference
  // Clearing the handle drops the last reference, so the count must return to its baseline.
  made = nullptr;
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  scenario->Release();
}

TEST(ApplicativeCommandManagerDeathTest, ANullScenarioEndsTheProcess) {
  // The threadsafe style runs the binary again for the dying child instead of continuing from a
  // fork, which matters if the process has other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(CreateCommand("QoSceneRenderLoopBehavior", nullptr),
               "AssertionFailed:ipScenario \\(.*VekQoSUIApplicativeCommandManager");
  // An unmanaged name dies too, so the scenario is checked before the name is looked at.
  EXPECT_DEATH(CreateCommand("Other", nullptr), "AssertionFailed:ipScenario");
}

// A new behaviour is inactive, and repeating Activate or Deactivate is harmless: it returns S_OK
// again and keeps the state.
TEST(RenderLoopBehavior, NameAndActivity) {
  VekQoSceneRenderLoopBehavior* b = new VekQoSceneRenderLoopBehavior();
  EXPECT_EQ(b->GetName(), VekUnicodeString("QoSceneRenderLoopBehavior"));
  EXPECT_FALSE(b->IsActivated());
  EXPECT_EQ(b->Activate(), S_OK);
  EXPECT_EQ(b->Activate(), S_OK);
  EXPECT_TRUE(b->IsActivated());
  EXPECT_EQ(b->Deactivate(), S_OK);
  EXPECT_EQ(b->Deactivate(), S_OK);
  EXPECT_FALSE(b->IsActivated());
  b->Release();
}

TEST(RenderLoopBehavior, StepWithoutSessionControllerCreatesNothing) {
  VekQoSceneRenderLoopBehavior* b = new VekQoSceneRenderLoopBehavior();
  // Activated first, so inactivity cannot be the reason that nothing is created.
  b->Activate();
  long live = VekBaseUnknown::LiveObjectCount();
  b->Step(0.016);
  // This needs a process in which no earlier test has left a session controller behind.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  b->Release();
}

TEST(RenderLoopBehavior, StepAdvancesTheSceneControllerWhateverItsActivity) {
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  ASSERT_NE(controller, nullptr);
  VekQoSceneRenderLoopBehavior* b = new VekQoSceneRenderLoopBehavior();
  FrameCounter* counter = new FrameCounter();
  ASSERT_EQ(controller->SceneController()->Subscribe(counter, VekQoSceneController::QoExecutionStep3), S_OK);
  // The behaviour has not been activated yet, but the tick still arrives: the activity flag does
  // not gate Step.
  b->Step(0.02);
  EXPECT_EQ(counter->ticks, 1);
  EXPECT_FLOAT_EQ(counter->lastDt, 0.02f);
  b->Activate();
  b->Step(0.5);
  EXPECT_EQ(counter->ticks, 2);
  EXPECT_FLOAT_EQ(counter->lastDt, 0.5f);
  counter->Release();
  b->Release();
}

TEST(RenderLoopBehavior, FirstFrameAfterTheControllerExistsMakesTheSceneController) {
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  VekQoSceneRenderLoopBehavior* b = new VekQoSceneRenderLoopBehavior();
  // The baseline must precede any SceneController() call on this controller, since that call would
  // create the object whose creation the first Step is meant to show.
  long live = VekBaseUnknown::LiveObjectCount();
  b->Step(0.01);
  long afterFirst = VekBaseUnknown::LiveObjectCount();
  EXPECT_GT(afterFirst, live);  // the scene controller (and what it ticks), kept by the session controller
  VekQoSceneController* scene = controller->SceneController();
  // The second frame reuses the same scene controller, so neither the pointer nor the count
  // changes.
  b->Step(0.01);
  EXPECT_EQ(controller->SceneController(), scene);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), afterFirst);
  b->Release();
}

// The scenario creates the manager by class name and asks it for the render loop.
TEST(RenderLoopInScenario, ScenarioMakesAndStepsTheRenderLoopThroughTheManager) {
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  // The counter, the scene controller and the physics world are made before the baseline, so that
  // whatever is added later belongs to the scenario.
  FrameCounter* counter = new FrameCounter();
  ASSERT_EQ(controller->SceneController()->Subscribe(counter, VekQoSceneController::QoExecutionStep3), S_OK);
  controller->SceneController()->PhysicsWorld();  // made by the first frame otherwise
  long live = VekBaseUnknown::LiveObjectCount();
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  long withScenario = VekBaseUnknown::LiveObjectCount();

  // The first call names a real manager but a command in the wrong case; the second names a
  // manager that does not exist. Both fail alike and leave no object behind.
  EXPECT_EQ(scenario->AddApplicativeCommand(kManager, "qoscenerenderloopbehavior"), E_FAIL);
  EXPECT_EQ(scenario->AddApplicativeCommand("NoSuchManager", "QoSceneRenderLoopBehavior"), E_FAIL);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withScenario);  // the manager was let go

  ASSERT_EQ(scenario->AddApplicativeCommand(kManager, "QoSceneRenderLoopBehavior"), S_OK);
  IVISUIBehaviour* loop = scenario->GetBehaviour("QoSceneRenderLoopBehavior");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->IsAKindOf("VekQoSceneRenderLoopBehavior"));
  // Behaviours start inactive, so adding the command is what activated this one.
  EXPECT_TRUE(loop->IsActivated());
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), withScenario + 1);  // the behaviour only

  scenario->Step(0.011);
  scenario->Step(0.011);
  EXPECT_EQ(counter->ticks, 2);
  EXPECT_FLOAT_EQ(counter->lastDt, 0.011f);

  // Releasing the scenario also lets the behaviour go. The counter is part of the baseline, so it
  // is released after the comparison.
  scenario->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  counter->Release();
}
