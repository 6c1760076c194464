#include <gtest/gtest.h>

#include "GestureTestSupport.h"
#include "VekIVTwoHandedGestureRecognizer.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kRight = 1, kLeft = 2;
const unsigned int kRightTrigger = 4, kLeftTrigger = 12;

// Logs the hooks; it sets the state a derived recognizer would at Began, so
// that tracker updates are taken.
class ProbeTwoHanded : public VekIVTwoHandedGestureRecognizer {
public:
  ProbeTwoHanded(VekCommand* father, GestureLog* l)
      : VekIVTwoHandedGestureRecognizer(father, VekString("Probe")), log(l) {}
  using VekIVTwoHandedGestureRecognizer::MaxLocationsItemsInList;
  void OnTwoHandedGestureUnknown() override { log->push_back("unknown"); }
  void OnTwoHandedGesturePossible() override { log->push_back("possible"); }
  void OnTwoHandedGestureBegan() override {
    log->push_back("began");
    if (beginGesture) SetState(IVGestureRecognizerStateBegan);
  }
  void OnTwoHandedGestureChanged() override { log->push_back("changed"); }
  void OnTwoHandedGestureEnded() override { log->push_back("ended"); }
  void OnTwoHandedGestureCanceled() override { log->push_back("canceled"); }
  void ResetGestureData() override {
    log->push_back("reset");
    VekIVTwoHandedGestureRecognizer::ResetGestureData();
  }
  GestureLog* log;
  bool beginGesture = false;
};

struct TwoHandedBaseTest : testing::Test {
  VekQoLinkedRig linked;
  GestureLog log;
  VekCommand* father = new VekCommand(nullptr, "Father");
  ProbeTwoHanded* probe = nullptr;

  TwoHandedBaseTest() {
    linked.Pose(kRight, 0.2, 0, 0);
    linked.Pose(kLeft, 0, 0, 0);
    probe = new ProbeTwoHanded(father, &log);
    linked.router->AddGestureRecognizer(probe, 1);
    log.clear();  // the constructor's reset
  }
  ~TwoHandedBaseTest() override {
    probe->Release();
    linked.app->RunIdle();
    father->Release();
  }
};

}  // namespace

TEST_F(TwoHandedBaseTest, StepsByTheNumberOfHeldTriggers) {
  EXPECT_EQ(probe->MaxLocationsItemsInList(), 15);
  EXPECT_EQ(probe->State(), IVGestureRecognizerStateUnknown);  // the base sets no state
  linked.rig.PressButton(kRightTrigger);
  EXPECT_EQ(probe->IsHandActivated(kRight), 1);
  EXPECT_EQ(probe->IsHandActivated(kLeft), 0);
  EXPECT_EQ(probe->IsHandActivated(5), 0);
  linked.rig.PressButton(kLeftTrigger);
  // At the beginning the three poses of each hand are the same.
  EXPECT_FLOAT_EQ(probe->GetLengthBetweenTracker(), 0.2f);
  EXPECT_FLOAT_EQ(probe->GetPreviousLengthBetweenTracker(), 0.2f);
  EXPECT_FLOAT_EQ(probe->GetInitialLengthBetweenTracker(), 0.2f);
  linked.Pose(kRight, 0.5, 0, 0);  // the state is not Began or Changed: no pose taken
  EXPECT_FLOAT_EQ(probe->GetLengthBetweenTracker(), 0.2f);
  linked.rig.ReleaseButton(kRightTrigger);
  linked.rig.ReleaseButton(kLeftTrigger);  // forgotten at the end
  linked.rig.PressButton(kLeftTrigger);
  linked.rig.ReleaseButton(kLeftTrigger);
  EXPECT_EQ(TakeLog(log), "possible began ended reset unknown possible canceled");
  EXPECT_EQ(probe->GetTracker1Transf(), VekMathTransformation());
}

TEST_F(TwoHandedBaseTest, UpdatesWhileTheGestureRunsRefreshBothHands) {
  probe->beginGesture = true;
  linked.rig.PressButton(kRightTrigger);
  linked.rig.PressButton(kLeftTrigger);
  log.clear();
  linked.Pose(kRight, 0.4, 0, 0);
  linked.Pose(kLeft, -0.1, 0, 0);
  EXPECT_EQ(TakeLog(log), "changed changed");
  // Each update reads both hands, so the previous pose is that of the last update of either.
  EXPECT_EQ(probe->GetTracker1Transf(), VekMathTransformation(VekMathVector(0.4, 0, 0)));
  EXPECT_EQ(probe->GetPreviousTracker1Transf(), VekMathTransformation(VekMathVector(0.4, 0, 0)));
  EXPECT_EQ(probe->GetInitialTracker1Transf(), VekMathTransformation(VekMathVector(0.2, 0, 0)));
  EXPECT_FLOAT_EQ(probe->GetPreviousLengthBetweenTracker(), 0.4f);
  EXPECT_FLOAT_EQ(probe->GetLengthBetweenTracker(), 0.5f);
  // One pose per reading, unbounded while the gesture runs.
  EXPECT_EQ(probe->Hand1Locations().Size(), 3);
  EXPECT_EQ(probe->Hand2Locations().Size(), 3);
}
