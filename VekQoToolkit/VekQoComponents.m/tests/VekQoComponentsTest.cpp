/*
 * These tests drive manipulator components and the transformation animator through the calls a
 * running scene makes. Component tests set a tracker pose, run one scene controller step and
 * compare the owner's position with the expected product. Animator tests advance a virtual clock,
 * render the viewer and look at what a recording target was handed. Objects are reference counted,
 * so several tests compare the live object count before and after a move. Within a test the order
 * of frames matters, since later checks build on the steps already recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VekFrmLayout.h"
#include "VekImmersiveServices.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoPositionAnchorToTrackerComponent.h"
#include "VekQoQuarterTurns.h"
#include "VekQoSceneController.h"
#include "VekQoTransformationAnimator.h"
#include "VekVizViewer.h"

namespace {
using Step = VekQoSceneController::QoExecutionStep;

// Counts its ticks per step.
class TickingComponent : public VekQoManipulatorComponent {
public:
  explicit TickingComponent(const char* name) : VekQoManipulatorComponent(name) {}
  // Keeps the step number and ignores the elapsed time, so a test can check both how often and for
  // which step it was called.
  void Tick(float, const Step& step) override { ticks.push_back(step); }
  std::vector<int> ticks;
};

// The using declarations inherit the constructors and make Update callable from a test, so storing
// a position and applying it can be checked apart.
class OpenPositionComponent : public VekQoPositionComponent {
public:
  using VekQoPositionComponent::VekQoPositionComponent;
  using VekQoPositionComponent::Update;
};

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }

// Frame runs a single controller step of 1/90 s, which ticks the components subscribed at that
// moment.
struct ComponentTest : ManipulatorFixture {
  VekQoSceneController* Scene() { return linked.controller->SceneController(); }
  void Frame() { Scene()->ProcessAnimationStep(1.0 / 90); }
};
}  // namespace

TEST_F(ComponentTest, NamesOwnerActivationAndSubscription) {
  auto* a = Keep(new TickingComponent("Anchor"));
  auto* b = Keep(new TickingComponent("Anchor"));
  const std::string ua = a->UniqueName().ConvertToChar(), ub = b->UniqueName().ConvertToChar();
  // The counter is read after both components exist, so the first carries count - 1. With a count
  // of 12 the names are "11Anchor" and "12Anchor", distinct although both were given the same
  // name.
  EXPECT_EQ(ua, std::to_string(VekQoManipulatorComponent::__manipulatorComponentCount - 1) + "Anchor");
  EXPECT_EQ(ub, std::to_string(VekQoManipulatorComponent::__manipulatorComponentCount) + "Anchor");

  LoggingManipulator* m = Make("M");
  EXPECT_EQ(a->SetOwner(m), S_OK);
  EXPECT_EQ(a->SetOwner(m), S_FALSE);
  EXPECT_EQ(a->Owner(), m);
  // Clearing the owner also answers S_FALSE, so that result does not mean nothing changed; the
  // next check shows the owner is gone.
  EXPECT_EQ(a->SetOwner(nullptr), S_FALSE);
  EXPECT_EQ(a->Owner(), nullptr);

  // Starts at 7 so that reading 0 proves the call wrote the value.
  unsigned char active = 7;
  EXPECT_EQ(a->GetActivationState(active), S_OK);
  EXPECT_EQ(active, 0);
  a->Activate();
  a->GetActivationState(active);
  EXPECT_EQ(active, 1);

  EXPECT_EQ(a->Subscribe(VekQoSceneController::QoExecutionStep0), E_FAIL);
  EXPECT_EQ(a->Subscribe(VekQoSceneController::QoExecutionStep3), S_OK);
  // The list tries every step: 2 has no group, 3 is still joined.
  EXPECT_EQ(b->Subscribe({VekQoSceneController::QoExecutionStep2, VekQoSceneController::QoExecutionStep3}), E_FAIL);
  // One frame gives each component a single tick for step 3. The refused steps add none, and b is
  // ticked although its Subscribe call returned E_FAIL and it was never activated.
  Frame();
  EXPECT_EQ(a->ticks, (std::vector<int>{3}));
  EXPECT_EQ(b->ticks, (std::vector<int>{3}));
}

TEST_F(ComponentTest, PositionComponentWithoutOwnerMovesNothing) {
  auto* p = Keep(new OpenPositionComponent("P"));
  EXPECT_EQ(p->Update(), E_FAIL);
  LoggingManipulator* m = Make("M");
  p->SetOwner(m);
  EXPECT_EQ(p->SetPosition(At(1, 2, 3)), S_OK);
  EXPECT_EQ(m->Position(), VekMathTransformation());  // stored only
  // Update is what carries the stored position to the owner; with no owner, above, it fails.
  EXPECT_EQ(p->Update(), S_OK);
  EXPECT_EQ(m->Position(), At(1, 2, 3));
}

TEST_F(ComponentTest, AnchorPutsItsOwnerAtTheTrackerOnActivationAndEveryStep3Tick) {
  LoggingManipulator* m = Make("M");
  m->Sleep(1, 1);
  linked.Pose(1, 1, 2, 3);
  auto* anchor = new VekQoPositionAnchorToTrackerComponent("Anchor", 1);
  // The offset is added in the tracker's frame: tracker (1, 2, 3) with offset (0, 0, -1) puts the
  // owner at (1, 2, 2).
  anchor->SetOffsetTransfoInLocalRef(At(0, 0, -1));
  EXPECT_EQ(m->AddComponent(anchor), S_OK);  // sleeping owner: activated, so placed at once
  anchor->Release();
  EXPECT_EQ(m->Position(), At(1, 2, 2));

  linked.Pose(1, 4, 0, 0);
  // A new tracker pose alone moves nothing, and neither does a tick for step 2. Only the step 3
  // tick in the frame below reads the pose again.
  EXPECT_EQ(m->Position(), At(1, 2, 2));
  anchor->Tick(0, VekQoSceneController::QoExecutionStep2);
  EXPECT_EQ(m->Position(), At(1, 2, 2));
  Frame();
  EXPECT_EQ(m->Position(), At(4, 0, -1));

  anchor->Deactivate();
  linked.Pose(1, 5, 0, 0);
  Frame();
  EXPECT_EQ(m->Position(), At(5, 0, -1));  // ticks while deactivated too

  // A tracker the device does not report: the owner stays that frame.
  LoggingManipulator* n = Make("N");
  // A position away from the origin, so that falling back to the identity would show.
  n->SetPosition(At(9, 9, 9), 0);
  auto* lost = new VekQoPositionAnchorToTrackerComponent("Lost", 7);
  n->AddComponent(lost);
  lost->Activate();
  lost->Release();
  Frame();
  EXPECT_EQ(n->Position(), At(9, 9, 9));
}

// Turned a quarter about each axis (and about two), the tracker carries the
// offset with it: the move and the turn of the offset apply in its frame.
TEST_F(ComponentTest, AnchorKeepsItsOffsetInTheTurnedTrackersFrame) {
  LoggingManipulator* m = Make("M");
  m->Sleep(1, 1);
  auto* anchor = new VekQoPositionAnchorToTrackerComponent("Anchor", 1);
  // Unequal coordinates and a turn of its own make a swapped product or a mixed-up axis visible.
  const VekMathTransformation offset = At(3, -2, 7) * VekQoQuarterTurns()[1].turn;
  anchor->SetOffsetTransfoInLocalRef(offset);
  EXPECT_EQ(m->AddComponent(anchor), S_OK);
  anchor->Release();
  for (const VekQoQuarterTurn& q : VekQoQuarterTurns()) {
    SCOPED_TRACE(q.about);
    const VekMathTransformation tracker = VekQoTurnedAt(q, VekMathVector(1, 2, 3));
    linked.rig.SetPose(1, tracker);
    Frame();
    // The offset applies first, then the tracker. For a tracker at (1, 2, 3) whose turn takes X to
    // Y and Y to -X, the move (3, -2, 7) becomes (2, 3, 7) and the owner lands at (3, 5, 10).
    EXPECT_EQ(m->Position(), tracker * offset);
  }
}

namespace {
// Records what an animator hands it.
struct Target : VekBaseUnknown {
  void OnStep(VekMathTransformation t) {
    steps.push_back(t);
    // Each new step multiplies from the left, so product is the whole change so far, starting from
    // the identity.
    product = t * product;
  }
  void OnEnd(VekMathTransformation t) { ends.push_back(t); }
  std::vector<VekMathTransformation> steps, ends;
  VekMathTransformation product;
};
// The cast turns a member pointer of Target into one of the animator's setter type. It is valid
// only because the animator is built on a Target.
const auto kOnStep = static_cast<VekQoTransformationAnimator::Setter>(&Target::OnStep);
const auto kOnEnd = static_cast<VekQoTransformationAnimator::Setter>(&Target::OnEnd);

// Multiplied steps gather rounding errors, so all twelve coefficients are compared within 1e-9
// rather than for equality.
void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(ca[i], cb[i], 1e-9) << "coefficient " << i;
}

// A current viewer whose animations the virtual clock steps.
struct AnimatorTest : testing::Test {
  // Members are initialised in this order: the layout needs the linked viewer, and the viewer
  // lookup needs the current layout.
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  VekVizViewer* viz = VekImmersiveServices::GetCurrentVizViewer();
  Target* target = new Target();
  VekQoTransformationAnimator* animator = new VekQoTransformationAnimator(target);

  // The animator goes first because its release may still call the target's end setter. The layout
  // stops being current before it is released.
  ~AnimatorTest() override {
    if (animator) animator->Release();
    target->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // Frames at 0, 50 and 100 % of a one-second move.
  void Frame(int ms) {
    linked.app->AdvanceTime(ms);
    viz->Render();
  }
  HRESULT Move(const VekMathTransformation& move, float duration = 1.0f) {
    VekMathTransformation t = move;
    return animator->ApplyTransfoAnimated(duration, t, kOnStep, kOnEnd);
  }
};
}  // namespace

TEST_F(AnimatorTest, HandsStepChangesWhoseProductIsTheMoveThenTheMoveItself) {
  const long live = VekBaseUnknown::LiveObjectCount();
  ASSERT_EQ(Move(At(10, 0, 0)), S_OK);
  EXPECT_EQ(animator->IsRunning(), 1);
  // The first frame starts the clock of the move and already hands over a step, so the half-way
  // frame gives the second one.
  Frame(0);
  Frame(500);
  ASSERT_EQ(target->steps.size(), 2u);
  ExpectNear(target->steps[1], At(5, 0, 0));
  Frame(500);
  ASSERT_EQ(target->steps.size(), 3u);
  ExpectNear(target->product, At(10, 0, 0));
  ASSERT_EQ(target->ends.size(), 1u);
  // The end setter receives the full move of 10, not the last step of 5.
  EXPECT_EQ(target->ends[0], At(10, 0, 0));
  EXPECT_EQ(animator->IsRunning(), 0);
  EXPECT_EQ(viz->AnimationCount(), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // no animation and no weak reference left
}

TEST_F(AnimatorTest, ASecondMoveEndsTheFirstAtOnceAndABadDurationLeavesTheMoveRunning) {
  const long live = VekBaseUnknown::LiveObjectCount();
  Move(At(10, 0, 0));
  Frame(0);
  Frame(500);
  // A duration of zero or less is refused before the running move is touched, so no end is
  // reported.
  EXPECT_EQ(Move(At(0, 1, 0), 0.0f), E_FAIL);
  EXPECT_EQ(Move(At(0, 1, 0), -1.0f), E_FAIL);
  EXPECT_EQ(animator->IsRunning(), 1);
  EXPECT_TRUE(target->ends.empty());

  // The first move ends inside this call, without a frame, and reports its full destination
  // although it was only half done.
  ASSERT_EQ(Move(At(0, 1, 0)), S_OK);
  ASSERT_EQ(target->ends.size(), 1u);
  EXPECT_EQ(target->ends[0], At(10, 0, 0));
  // Drops the 5 units the cut move had already contributed, so the product measures the second
  // move alone.
  target->product = VekMathTransformation();
  Frame(0);  // the cut move leaves the viewer, the new one starts
  Frame(1000);
  ExpectNear(target->product, At(0, 1, 0));
  ASSERT_EQ(target->ends.size(), 2u);
  EXPECT_EQ(target->ends[1], At(0, 1, 0));

  // A stop: the end setter gets the destination, and the viewer lets the animation go.
  Move(At(3, 0, 0));
  Frame(0);
  EXPECT_EQ(animator->StopAnimation(), S_OK);
  EXPECT_EQ(target->ends.back(), At(3, 0, 0));
  // Stopping again succeeds but reports no second end: the count stays at three, one for each
  // move.
  EXPECT_EQ(animator->StopAnimation(), S_OK);
  EXPECT_EQ(target->ends.size(), 3u);
  Frame(10);
  EXPECT_EQ(viz->AnimationCount(), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(AnimatorTest, ScalingsChangeSizeGeometricallyAboutTheirCentreAndNoneGivesNaN) {
  const VekMathPoint centre(1, 2, 3);
  Move(VekMathTransformation(centre, 4.0));
  Frame(0);
  Frame(500);
  // Half-way to a scale of 4 is its square root, 2; a linear path would give 2.5.
  ExpectNear(target->product, VekMathTransformation(centre, 2.0));
  Frame(500);
  ExpectNear(target->product, VekMathTransformation(centre, 4.0));

  // A negative or zero scale has no real geometric path from 1, so only finite steps and the exact
  // end value are required.
  for (double k : {-1.0, 0.0}) {
    SCOPED_TRACE(k);
    target->product = VekMathTransformation();
    target->steps.clear();
    Move(VekMathTransformation(centre, k));
    Frame(0);
    Frame(500);
    Frame(500);
    ASSERT_EQ(target->steps.size(), 3u);
    for (const VekMathTransformation& s : target->steps) {
      double c[12];
      s.GetCoef(c);
      for (double v : c) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(target->ends.back(), VekMathTransformation(centre, k));
  }
}

TEST_F(AnimatorTest, WithoutViewerTheMoveCompletesAtOnce) {
  // Without a current layout there is no viewer to step the move, so one step with the whole move
  // and the end both arrive before the call returns.
  VekFrmLayout::SetCurrentLayout(nullptr);
  ASSERT_EQ(VekImmersiveServices::GetCurrentVizViewer(), nullptr);
  const long live = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(Move(At(10, 0, 0)), S_OK);
  ASSERT_EQ(target->steps.size(), 1u);
  EXPECT_EQ(target->steps[0], At(10, 0, 0));
  ASSERT_EQ(target->ends.size(), 1u);
  EXPECT_EQ(target->ends[0], At(10, 0, 0));
  EXPECT_EQ(animator->IsRunning(), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(AnimatorTest, DyingAnimatorEndsItsMove) {
  Move(At(2, 0, 0));
  Frame(0);
  animator->Release();
  // Keeps the fixture's destructor from releasing the animator a second time.
  animator = nullptr;
  ASSERT_EQ(target->ends.size(), 1u);
  EXPECT_EQ(target->ends[0], At(2, 0, 0));
  Frame(10);
  EXPECT_EQ(viz->AnimationCount(), 0);
}
