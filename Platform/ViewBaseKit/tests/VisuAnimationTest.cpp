/*
 * Drives animations through a viewer: the test advances the application clock, Render takes each
 * animation one step, and the recorder notes the progress. Covered are the normal end, a cut from
 * inside or outside a step, and the release of the viewer. The weak reference shows when the
 * animation is gone, since its pointer then reads null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VekApplication.h"
#include "VekVisuAnimation.h"
#include "VekVizViewer.h"

namespace {
// Writes to the test's own vector and counter, which can still be read after the viewer has
// deleted the animation.
struct Recording : VekVisuAnimation {
  Recording(float duration, std::vector<float>& steps, int& ends) : VekVisuAnimation(duration, 0, 1, 0.0f, 1),
                                                                   steps(steps), ends(ends) {}
  void GoToStep() override {
    steps.push_back(GetProgressPrevision());
    // A negative cutAt never cuts. The step that cuts is recorded first.
    if (cutAt >= 0 && GetProgressPrevision() >= cutAt) CutShortImmediately();
  }
  void End() override {
    ++ends;
    VekVisuAnimation::End();
  }
  std::vector<float>& steps;
  int& ends;
  float cutAt = -1;
};
}  // namespace

TEST(VisuAnimation, ViewerStepsFromTheClockToExactlyOneHundredThenDeletes) {
  VekApplication app;
  const long live = VekBaseUnknown::LiveObjectCount();
  auto* viewer = new VekVizViewer();
  std::vector<float> steps;
  int ends = 0;
  auto* animation = new Recording(0.1f, steps, ends);
  VekVisuAnimationWeakRef* ref = animation->GetWeakRef();
  EXPECT_EQ(viewer->AddAnimation(ref), 1);
  EXPECT_EQ(viewer->AddAnimation(ref), 0);  // taken once
  // The animation lasts 100 ms, so 40 ms ticks give 40, 80, then 120 capped to 100. The fourth
  // Render finds nothing left to step.
  for (int i = 0; i < 4; ++i) {
    app.AdvanceTime(40);
    viewer->Render();
  }
  EXPECT_EQ(steps, (std::vector<float>{40.0f, 80.0f, 100.0f}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ref->GetAnimation(), nullptr);  // deleted by the viewer after its last step
  EXPECT_EQ(viewer->AnimationCount(), 0);
  // A reference whose animation is gone is refused.
  EXPECT_EQ(viewer->AddAnimation(ref), 0);
  ref->Release();
  viewer->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST(VisuAnimation, CutShortInsideItsStepOrOutside) {
  VekApplication app;
  auto* viewer = new VekVizViewer();
  std::vector<float> steps;
  int ends = 0;
  auto* inside = new Recording(1.0f, steps, ends);
  // 100 ms of 1 s is 10 percent, so the second step reaches the cut and the third Render adds
  // none.
  inside->cutAt = 20;
  VekVisuAnimationWeakRef* ref = inside->GetWeakRef();
  viewer->AddAnimation(ref);
  for (int i = 0; i < 3; ++i) {
    app.AdvanceTime(100);
    viewer->Render();
  }
  EXPECT_EQ(steps, (std::vector<float>{10.0f, 20.0f}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ref->GetAnimation(), nullptr);
  ref->Release();

  steps.clear();
  auto* outside = new Recording(1.0f, steps, ends);
  ref = outside->GetWeakRef();
  viewer->AddAnimation(ref);
  outside->CutShortImmediately();
  outside->CutShortImmediately();
  // The counter stood at 1, so two cuts ran End once.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(outside->IsEnded());
  // Drops the ended animation without stepping it.
  viewer->Render();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(ref->GetAnimation(), nullptr);
  ref->Release();

  // One still running dies with its viewer; one never handed over is its creator's.
  auto* running = new Recording(1.0f, steps, ends);
  ref = running->GetWeakRef();
  viewer->AddAnimation(ref);
  viewer->Release();
  EXPECT_EQ(ref->GetAnimation(), nullptr);
  ref->Release();
}
