/*
 * Checks how the scene controller runs a frame: ProcessAnimationStep ticks the physics world, then
 * the subscribed components in subscription order. Components write each tick to a shared log,
 * which the tests compare with the expected sequence. Subscriptions hold no reference, so the
 * tests own their components and cover ones that die between frames or in the middle of a walk.
 * The fixture empties the log at the start and checks for leaked objects at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoSceneController.h"

namespace {

typedef VekQoSceneController::QoExecutionStep Step;

// Shared by all components and tests, hence cleared in the fixture's constructor. An entry is the
// label and the step number, such as "a:3".
std::vector<std::string> g_ticks;

// A component that records its ticks and may run an action inside one.
class TraceComponent : public VekQoManipulatorComponent {
public:
  explicit TraceComponent(const char* name) : VekQoManipulatorComponent(name), label(name) {}
  // The entry is logged before the action runs, so a component that kills or adds others comes
  // ahead of their entries in the log.
  void Tick(float dt, const Step& step) override {
    g_ticks.push_back(label + ":" + std::to_string(static_cast<int>(step)));
    lastDt = dt;
    if (during) during();
  }
  std::string label;
  float lastDt = 0.0f;
  std::function<void()> during;
};

// Components die on the application's idle pass after their last Release.
struct SceneFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  long liveAtStart = VekBaseUnknown::LiveObjectCount();
  VekQoSceneController* scene = new VekQoSceneController(VekUnicodeString());
  SceneFixture() { g_ticks.clear(); }
  ~SceneFixture() override {
    scene->Release();
    app->RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), liveAtStart);
    app->Release();
  }
  void Frame(double dt = 0.016) { EXPECT_EQ(scene->ProcessAnimationStep(dt), S_OK); }
  // Releases the component and lets it die.
  void Kill(VekQoManipulatorComponent* c) {
    // The component dies here only if the caller held the last reference; the caller's pointer
    // must not be used afterwards.
    c->Release();
    app->RunIdle();
  }
};

}  // namespace

TEST_F(SceneFixture, PhysicsWorldIsMadeOnceWithItsDefaultName) {
  long before = VekBaseUnknown::LiveObjectCount();
  VekQoPhysicsWorld* world = scene->PhysicsWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->Name(), VekUnicodeString("DefaultPhysicsWorld"));
  EXPECT_EQ(scene->PhysicsWorld(), world);
  // One object more after two calls: the second call returned the existing world.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 1);
  EXPECT_EQ(world->GetRefCount(), 1u);  // the scene controller's own reference only
}

TEST_F(SceneFixture, EachFrameTicksTheWorldBeforeTheComponentsWithTheFrameTimeAsFloat) {
  auto* c = new TraceComponent("a");
  unsigned long worldTicksSeen = 0;
  // Read from inside the component's tick, the count shows the order: if the component were ticked
  // first, it would see 0 in the first frame instead of 1.
  c->during = [&] { worldTicksSeen = scene->PhysicsWorld()->TickCount(); };
  ASSERT_EQ(scene->Subscribe(c, VekQoSceneController::QoExecutionStep3), S_OK);
  Frame(0.25);
  EXPECT_EQ(worldTicksSeen, 1u);  // the first frame made and ticked the world already
  Frame(0.5);
  EXPECT_EQ(worldTicksSeen, 2u);
  EXPECT_FLOAT_EQ(c->lastDt, 0.5f);
  EXPECT_EQ(g_ticks, (std::vector<std::string>{"a:3", "a:3"}));
  c->Release();
}

TEST_F(SceneFixture, SubscribeRefusesWhatHasNoTickGroup) {
  auto* c = new TraceComponent("c");
  // The accepted case comes last, so the single "c:3" logged by the frame below also proves that
  // the five refused calls left no subscription behind.
  struct Case {
    VekQoManipulatorComponent* component;
    int step;
    HRESULT expected;
  } cases[] = {{c, 0, E_FAIL}, {c, 1, E_FAIL}, {c, 2, E_FAIL}, {c, 4, E_FAIL}, {nullptr, 3, E_FAIL}, {c, 3, S_OK}};
  for (const Case& k : cases)
    EXPECT_EQ(scene->Subscribe(k.component, static_cast<Step>(k.step)), k.expected) << "step " << k.step;
  Frame();
  EXPECT_EQ(g_ticks, std::vector<std::string>{"c:3"});
  c->Release();
}

TEST_F(SceneFixture, SubscribeWithAListTriesEveryStep) {
  auto* c = new TraceComponent("c");
  // Step 1 fails after step 3 succeeded; step 3 stays subscribed, and so does the later one.
  EXPECT_EQ(scene->Subscribe(c, std::vector<Step>{VekQoSceneController::QoExecutionStep3,
                                                  VekQoSceneController::QoExecutionStep1,
                                                  VekQoSceneController::QoExecutionStep3}),
            E_FAIL);
  // An empty list succeeds and adds nothing; the two ticks below come from the two step 3 entries
  // of the first call.
  EXPECT_EQ(scene->Subscribe(c, std::vector<Step>{}), S_OK);
  Frame();
  EXPECT_EQ(g_ticks, (std::vector<std::string>{"c:3", "c:3"}));
  c->Release();
}

TEST_F(SceneFixture, ADuplicateSubscriptionIsTickedTwicePerFrame) {
  auto* a = new TraceComponent("a");
  auto* b = new TraceComponent("b");
  scene->Subscribe(a, VekQoSceneController::QoExecutionStep3);
  scene->Subscribe(b, VekQoSceneController::QoExecutionStep3);
  scene->Subscribe(a, VekQoSceneController::QoExecutionStep3);
  Frame();
  EXPECT_EQ(g_ticks, (std::vector<std::string>{"a:3", "b:3", "a:3"}));
  a->Release();
  b->Release();
}

TEST_F(SceneFixture, DeadComponentsAreDroppedInPlaceWithoutSkippingTheNextOne) {
  auto* a = new TraceComponent("a");
  auto* b = new TraceComponent("b");
  auto* c = new TraceComponent("c");
  auto* d = new TraceComponent("d");
  for (auto* x : {a, b, c, d}) scene->Subscribe(x, VekQoSceneController::QoExecutionStep3);
  // With b and c both dead, a walk that removed b and then moved on would pass over c, which
  // slides into b's place. The log must hold just a and d.
  Kill(b);  // two dead neighbours in a row
  Kill(c);
  Frame();
  EXPECT_EQ(g_ticks, (std::vector<std::string>{"a:3", "d:3"}));
  g_ticks.clear();
  Kill(d);  // the last one
  Frame();
  EXPECT_EQ(g_ticks, std::vector<std::string>{"a:3"});
  // No idle pass follows, so a is still alive in the next frame; the one in the fixture's
  // destructor destroys it.
  a->Release();
  Frame();
}

TEST_F(SceneFixture, AComponentDestroyedByAnEarlierTickIsNotTicked) {
  auto* a = new TraceComponent("a");
  auto* b = new TraceComponent("b");
  auto* c = new TraceComponent("c");
  for (auto* x : {a, b, c}) scene->Subscribe(x, VekQoSceneController::QoExecutionStep3);
  // Kill runs the idle pass inside a's tick, so b is destroyed while the walk is under way and
  // before its turn. Clearing the captured pointer prevents a second release if a is ticked again.
  a->during = [&] {
    if (b) {
      Kill(b);
      b = nullptr;
    }
  };
  Frame();
  EXPECT_EQ(g_ticks, (std::vector<std::string>{"a:3", "c:3"}));
  a->Release();
  c->Release();
}

TEST_F(SceneFixture, ATickThatSubscribesMoreComponentsDoesNotBreakTheWalk) {
  std::vector<TraceComponent*> made;
  auto* spawner = new TraceComponent("s");
  auto* dead = new TraceComponent("x");
  scene->Subscribe(spawner, VekQoSceneController::QoExecutionStep3);
  scene->Subscribe(dead, VekQoSceneController::QoExecutionStep3);
  Kill(dead);
  // Enough newcomers in one Tick to make the list grow its storage.
  spawner->during = [&] {
    // Only the first tick spawns; a later one would find the list filled and return.
    if (!made.empty()) return;
    for (int i = 0; i < 40; ++i) {
      auto* n = new TraceComponent("n");
      made.push_back(n);
      scene->Subscribe(n, VekQoSceneController::QoExecutionStep3);
    }
  };
  Frame();
  // 41 is the spawner's own tick plus one for each of the 40 newcomers; the dead component adds
  // none.
  ASSERT_EQ(g_ticks.size(), 41u);  // the dead one is dropped, the newcomers are ticked in this walk
  EXPECT_EQ(g_ticks.front(), "s:3");
  EXPECT_EQ(g_ticks.back(), "n:3");
  spawner->Release();
  for (auto* n : made) n->Release();
}

TEST_F(SceneFixture, TheTickGroupHoldsNoReferenceToItsComponents) {
  auto* c = new TraceComponent("c");
  scene->Subscribe(c, VekQoSceneController::QoExecutionStep3);
  Frame();
  // The one reference is the test's own, even after a subscription and a frame.
  EXPECT_EQ(c->GetRefCount(), 1u);
  c->Release();
}

TEST_F(SceneFixture, AComponentIsAnImmersiveCommandThatDiesOnTheIdlePass) {
  auto* c = new TraceComponent("c");
  EXPECT_TRUE(c->IsAKindOf("VekIVBaseCmd"));
  EXPECT_STREQ(VekQoManipulatorComponent::MetaObject()->GetBase()->GetName(), "VekIVBaseCmd");
  EXPECT_EQ(c->GetName(), VekString("c"));
  EXPECT_EQ(c->GetCommandMode(), 3);
  scene->Subscribe(c, VekQoSceneController::QoExecutionStep3);
  EXPECT_EQ(c->Release(), 1u);  // handed to delayed destruction
  Frame();
  EXPECT_EQ(g_ticks, std::vector<std::string>{"c:3"});  // still alive until the idle pass
  app->RunIdle();
  Frame();
  // The log was not cleared, so an unchanged single entry means the last frame ticked nothing.
  EXPECT_EQ(g_ticks, std::vector<std::string>{"c:3"});
}
