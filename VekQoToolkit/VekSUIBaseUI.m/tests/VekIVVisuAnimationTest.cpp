/*
 * Runs animations that call a step function on a target with progress in percent. Time is
 * simulated: a frame advances the application clock and then renders the viewer, and that
 * rendering drives the steps. An animation started with a viewer is deleted by it once finished or
 * stopped, which the tests follow through a weak reference or object counts; one without a viewer
 * stays with its creator.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VekApplication.h"
#include "VekCheck.h"
#include "VekIVVisuAnimation.h"

namespace {
// Records each progress value. A negative stopAt never stops; otherwise animation must be set
// first.
struct Target : VekBaseUnknown {
  void Step(float progress) {
    steps.push_back(progress);
    if (stopAt >= 0 && progress >= stopAt) animation->StopAnimation();
  }
  std::vector<float> steps;
  float stopAt = -1;
  VekIVVisuAnimation* animation = nullptr;
};
// Valid only as long as the object it is called on really is a Target.
const auto kStep = static_cast<VekIVVisuAnimation::StepFunction>(&Target::Step);

struct AnimationTest : testing::Test {
  VekApplication app;
  VekVizViewer* viewer = new VekVizViewer();
  Target* target = new Target();
  void TearDown() override {
    viewer->Release();
    target->Release();
  }
  void Frames(int count, int ms) {
    for (int i = 0; i < count; ++i) {
      // The clock moves first, so the first frame already shows progress: 100 ms into 1 s is 10.
      app.AdvanceTime(ms);
      viewer->Render();
    }
  }
};
}  // namespace

TEST_F(AnimationTest, StepsWithIncreasingProgressEndingAtOneHundredAndTheViewerDeletesIt) {
  auto* animation = new VekIVVisuAnimation("glide", target, kStep, viewer, 0.25f, 1, 0);
  EXPECT_EQ(animation->Name().Std(), "glide");
  animation->SetName("slide");
  EXPECT_EQ(animation->Name().Std(), "slide");
  VekVisuAnimationWeakRef* ref = animation->GetWeakRef();
  animation->StartAnimation();
  animation->StartAnimation();  // registered once
  EXPECT_EQ(viewer->AnimationCount(), 1);
  Frames(30, 11);
  ASSERT_GE(target->steps.size(), 2u);
  for (std::size_t i = 1; i < target->steps.size(); ++i) EXPECT_GT(target->steps[i], target->steps[i - 1]);
  // Frame 22 is at 242 ms, 96.8 percent; frame 23 is at 253 ms and is capped at 100.
  EXPECT_EQ(target->steps.back(), 100.0f);
  EXPECT_EQ(target->steps.size(), 23u);  // 11 ms frames over 250 ms: the 23rd reaches the end
  EXPECT_EQ(ref->GetAnimation(), nullptr);
  ref->Release();
}

TEST_F(AnimationTest, NullViewerLeavesItStartable) {
  VekVizViewer* none = nullptr;
  auto* animation = new VekIVVisuAnimation(target, kStep, none, 1.0f, 1, 0);
  animation->StartAnimation();
  EXPECT_EQ(viewer->AnimationCount(), 0);
  delete animation;  // never handed over: its creator's

  VekVizViewer* later = nullptr;
  animation = new VekIVVisuAnimation(target, kStep, later, 1.0f, 1, 0);
  animation->StartAnimation();
  delete animation;
}

TEST_F(AnimationTest, StoppedFromItsOwnStep) {
  auto* animation = new VekIVVisuAnimation(target, kStep, viewer, 1.0f, 1, 0);
  target->animation = animation;
  target->stopAt = 30;
  VekVisuAnimationWeakRef* ref = animation->GetWeakRef();
  animation->StartAnimation();
  Frames(10, 100);
  EXPECT_EQ(target->steps, (std::vector<float>{10.0f, 20.0f, 30.0f}));
  EXPECT_EQ(ref->GetAnimation(), nullptr);
  ref->Release();
}

TEST_F(AnimationTest, NoTargetCallsNothingAndNoStepFunctionIsReportedAtEveryStep) {
  VekCheckRecorder checks;
  auto* untargeted = new VekIVVisuAnimation(nullptr, kStep, viewer, 0.3f, 1, 0);
  untargeted->StartAnimation();
  Frames(4, 100);
  EXPECT_TRUE(checks.Failures().empty());

  auto* unstepped = new VekIVVisuAnimation(target, nullptr, viewer, 0.3f, 1, 0);
  unstepped->StartAnimation();
  Frames(4, 100);
  // Steps come at 100, 200 and 300 ms, the last one ending the run, so the fourth frame adds no
  // failure.
  EXPECT_EQ(checks.Count("_StepFuncPtr"), 3);
  EXPECT_TRUE(target->steps.empty());
  EXPECT_EQ(viewer->AnimationCount(), 0);  // not stopped by the failure: it ran to its end
}

TEST_F(AnimationTest, ViewerDeletesWhatItTookAndNothingLeaks) {
  const long live = VekBaseUnknown::LiveObjectCount();
  auto* animation = new VekIVVisuAnimation(target, kStep, viewer, 5.0f, 1, 0);
  animation->StartAnimation();
  Frames(2, 100);
  // Stopping does not delete at once, which is what lets the second call be made.
  animation->StopAnimation();
  animation->StopAnimation();
  Frames(1, 100);
  EXPECT_EQ(viewer->AnimationCount(), 0);
  EXPECT_EQ(target->steps.size(), 2u);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // its weak reference went with it
}
