/*
 * Covers scenarios, their behaviours and the manager that tracks which scenario is current.
 * ScenarioFixture gives each of its tests a fresh scenario, a viewer and a listener that records
 * change kinds and senders, and its destructor checks that all of them are gone. The remaining
 * tests build their own objects and release them by hand. The manager is process-wide, so its test
 * needs to start with none and leaves none.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "IVISUIManager.h"
#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekViewer.h"
#include "VekXrSimBehaviour.h"
#include "VekXrSimNavigationBehaviour.h"

namespace {

class ChangeListener : public VekBaseUnknown {
public:
  std::vector<int> kinds;
  std::vector<VekBaseUnknown*> senders;
  void OnChanged(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    senders.push_back(sender);
    auto* a = SYPEventDynamicCast<IVScenarioEvtArgs>(args);
    // -100 marks arguments of an unexpected class, so a wrong event shows up as a failed
    // comparison and not as a crash.
    kinds.push_back(a ? a->GetChangeKind() : -100);
  }
};

struct ScenarioFixture : testing::Test {
  // Members are initialized in declaration order, so this must stay above the live count: the
  // event outlives the fixture and would otherwise count as a leak.
  VekSYPEvent* changed = IVScenarioEvents::IVScenarioChanged();  // lives for the process
  long live = VekBaseUnknown::LiveObjectCount();
  IVISUIScenarioMultipipe* scenario = new IVISUIScenarioMultipipe();
  VekViewer* viewer = new VekViewer();
  ChangeListener* listener = new ChangeListener();
  VekSYPEventHandler* handler = new VekSYPWRefMethEventHandler<ChangeListener>(listener, &ChangeListener::OnChanged);
  ScenarioFixture() { EXPECT_EQ(scenario->AddHandler(IVScenarioEvents::IVScenarioChanged(), handler, 1), 1); }
  ~ScenarioFixture() override {
    // The result is not checked, because a test may have removed the handler already.
    scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), handler);
    handler->Release();
    listener->Release();
    viewer->Release();
    scenario->Release();
    // Runs after the releases above; an object still held by the test body would fail here.
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  }
};

}  // namespace

TEST_F(ScenarioFixture, ActivationOnAViewerRaisesStartedAndDeactivationStopped) {
  EXPECT_EQ(scenario->Activate(nullptr), E_FAIL);
  EXPECT_EQ(scenario->IsActive(), 0);
  EXPECT_EQ(scenario->Activate(viewer), S_OK);
  EXPECT_EQ(scenario->IsActive(), 1);
  EXPECT_EQ(scenario->GetViewer(), viewer);
  // Activating again is no error but changes nothing: S_FALSE comes back and no event is raised,
  // so only kinds 0 and 1 are recorded below.
  EXPECT_EQ(scenario->Activate(viewer), S_FALSE);
  EXPECT_EQ(scenario->Deactivate(), S_OK);
  EXPECT_EQ(scenario->Deactivate(), S_FALSE);
  EXPECT_EQ(scenario->GetViewer(), nullptr);
  EXPECT_EQ(listener->kinds, (std::vector<int>{0, 1}));
  EXPECT_EQ(listener->senders, (std::vector<VekBaseUnknown*>{scenario, scenario}));
  scenario->DispatchChange(2);  // any kind on request, the state unchanged
  EXPECT_EQ(listener->kinds.back(), 2);
  EXPECT_EQ(scenario->IsActive(), 0);
  // A removed handler hears nothing more.
  EXPECT_EQ(scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), handler), 1);
  EXPECT_EQ(scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), handler), 0);
  scenario->Activate(viewer);
  // The three entries are started, stopped and the dispatched 2; this activation adds none.
  EXPECT_EQ(listener->kinds.size(), 3u);
  scenario->Deactivate();
}

TEST_F(ScenarioFixture, AFailedActivationStaysInactiveAndSilent) {
  // Forces the outcome of the next activation, which must then leave neither state nor event
  // behind.
  scenario->SetActivationResult(E_FAIL);
  EXPECT_EQ(scenario->Activate(viewer), E_FAIL);
  EXPECT_EQ(scenario->IsActive(), 0);
  EXPECT_TRUE(listener->kinds.empty());
}

TEST_F(ScenarioFixture, StandardBehavioursAreFoundByNameAndSteppedWhenActive) {
  auto* selection = static_cast<VekXrSimBehaviour*>(scenario->GetBehaviour("IVSUISelectionBehaviour"));
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(scenario->GetBehaviour("IVSUISelectExamineBehaviour"), nullptr);
  IVISUINavigationBehaviour_var navigation(scenario->GetBehaviour("IVSUINavigationBehaviour"));
  ASSERT_TRUE(navigation);
  EXPECT_EQ(scenario->GetBehaviour("ivsuiselectionbehaviour"), nullptr);  // names compare exactly
  // The selection behaviour does not offer the navigation interface, so the variable stays empty.
  IVISUINavigationBehaviour_var notNavigation(static_cast<IVISUIBehaviour*>(selection));
  EXPECT_FALSE(notNavigation);
  EXPECT_EQ(selection->Activate(), S_OK);
  EXPECT_EQ(selection->Activate(), S_FALSE);
  // Step reaches active behaviours only: selection was activated above and counts one step,
  // navigation was not and stays at 0.
  scenario->Step(0.02);
  EXPECT_EQ(selection->StepCount(), 1);
  EXPECT_DOUBLE_EQ(selection->LastStepTime(), 0.02);
  EXPECT_EQ(static_cast<VekXrSimNavigationBehaviour*>(navigation.Get())->StepCount(), 0);  // inactive
  EXPECT_EQ(selection->Deactivate(), S_OK);
  EXPECT_EQ(selection->Deactivate(), S_FALSE);
}

TEST(NavigationBehaviour, ModesAreChosenByName) {
  auto* n = new VekXrSimNavigationBehaviour();
  EXPECT_EQ(n->GetNavigationMode(), VekUnicodeString("Examine"));
  // The cases run in order on one object, and a refused name keeps the mode before it: "fly" after
  // "Teleport" leaves "Teleport".
  struct Case {
    const char* mode;
    HRESULT expected;
    const char* after;
  } cases[] = {{"Fly", S_OK, "Fly"}, {"Walk", S_OK, "Walk"}, {"Teleport", S_OK, "Teleport"},
               {"fly", E_FAIL, "Teleport"}, {"", E_FAIL, "Teleport"}, {"Examine", S_OK, "Examine"}};
  for (const Case& k : cases) {
    EXPECT_EQ(n->SetNavigationMode(k.mode), k.expected) << k.mode;
    EXPECT_EQ(n->GetNavigationMode(), VekUnicodeString(k.after)) << k.mode;
  }
  n->Release();
}

TEST(MultipipeScenario, SettingsAreKeptAndLoggedInOrder) {
  auto* s = new IVISUIScenarioMultipipe();
  s->SetIntegerSetting(1);
  s->SetDoubleSetting(1.0);
  s->DisplayDefaultControllers(1);
  EXPECT_EQ(s->GetIntegerSetting(), 1);
  EXPECT_DOUBLE_EQ(s->GetDoubleSetting(), 1.0);
  EXPECT_EQ(s->IsDisplayingDefaultControllers(), 1);
  // Whole doubles are logged without decimals, so 1.0 appears as "double:1".
  EXPECT_EQ(s->SettingsLog(), (std::vector<std::string>{"int:1", "double:1", "controllers:1"}));
  IVISUIScenario_var base(s);
  // Going to the base interface and back must give the same object, while the plain scenario below
  // cannot be turned into a multipipe one.
  IVISUIScenarioMultipipe_var again(base);
  EXPECT_EQ(again.Get(), s);
  auto* plain = new IVISUIScenario();
  IVISUIScenario_var plainVar(plain);
  IVISUIScenarioMultipipe_var notMultipipe(plainVar);
  EXPECT_FALSE(notMultipipe);
  EXPECT_EQ(plain->IsEqual(plain), 1);
  EXPECT_EQ(plain->IsEqual(s), 0);
  plain->Release();
  s->Release();
}

TEST(SpatialUIManager, FirstOneIsTheManagerAndTracksTheCurrentScenario) {
  IVScenarioEvents::IVScenarioChanged();  // lives for the process
  long live = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(IVISUIManager::GetManager(), nullptr);
  auto* m = new IVISUIManager();
  auto* second = new IVISUIManager();
  EXPECT_EQ(IVISUIManager::GetManager(), m);
  // Releasing an object that never became the manager must not clear the current one.
  second->Release();
  EXPECT_EQ(IVISUIManager::GetManager(), m);

  EXPECT_EQ(m->CreateScenarioFromFile(""), nullptr);
  EXPECT_EQ(m->CreateScenarioFromFile("/nonexistent/ImmersiveExperience_HTC_Vive.xml"), nullptr);
  std::string path = testing::TempDir() + "ImmersiveExperience_HTC_Vive.xml";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<Scenario/>\n", f);
  std::fclose(f);
  IVISUIScenarioMultipipe* s = m->CreateScenarioFromFile(path.c_str());
  ASSERT_NE(s, nullptr);
  // Three files although only one scenario was made: the two failed requests are recorded too.
  EXPECT_EQ(m->ScenarioFiles().size(), 3u);
  EXPECT_EQ(m->GetScenarioCount(), 1);
  EXPECT_EQ(m->GetScenario(0), s);
  EXPECT_EQ(m->GetScenario(1), nullptr);
  // Creation from a file has already registered the scenario, so registering it again fails.
  EXPECT_EQ(m->RegisterScenario(s), E_FAIL);
  EXPECT_EQ(m->GetCurrentScenario(), nullptr);

  auto* viewer = new VekViewer();
  s->Activate(viewer);
  EXPECT_EQ(m->GetCurrentScenario(), s);
  s->Deactivate();
  EXPECT_EQ(m->GetCurrentScenario(), nullptr);
  s->Activate(viewer);
  // Removed while still active: the manager drops it as current at once, but the scenario stays
  // active until the Deactivate below.
  EXPECT_EQ(m->RemoveScenario(s), S_OK);
  EXPECT_EQ(m->GetCurrentScenario(), nullptr);
  EXPECT_EQ(m->RemoveScenario(s), E_FAIL);
  s->Deactivate();
  // A scenario the manager does not hold never becomes its current one.
  s->Activate(viewer);
  EXPECT_EQ(m->GetCurrentScenario(), nullptr);
  s->Deactivate();
  // The scenario from CreateScenarioFromFile carries a reference that the caller must release,
  // even after the manager has let go of it.
  s->Release();
  viewer->Release();
  m->Release();
  EXPECT_EQ(IVISUIManager::GetManager(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  std::remove(path.c_str());
}
