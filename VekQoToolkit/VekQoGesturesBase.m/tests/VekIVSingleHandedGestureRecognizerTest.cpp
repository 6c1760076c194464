#include <gtest/gtest.h>

#include <string>

#include "GestureTestSupport.h"
#include "VekIVSingleHandedGestureRecognizer.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kHand = 1;
const unsigned int kTrigger = 4;

// Logs each hook, recording a sample of the hand as derived recognizers do.
class ProbeSingle : public VekIVSingleHandedGestureRecognizer {
public:
  ProbeSingle(VekCommand* father, GestureLog* l) : VekIVSingleHandedGestureRecognizer(father), log(l) {}
  using VekIVSingleHandedGestureRecognizer::getDt;
  using VekIVSingleHandedGestureRecognizer::RegisterCurrGestureData;
  using VekIVSingleHandedGestureRecognizer::RegisterHandLocation;
  using VekIVSingleHandedGestureRecognizer::ResetGestureData;
  void OnMoveOver() override { Write("move"); }
  void OnDragBegan() override { Write("began"); }
  void OnDragChanged() override { Write("changed"); }
  void OnDragEnded() override { Write("ended"); }
  void Write(const char* hook) {
    RegisterCurrGestureData();
    log->push_back(hook);
  }
  GestureLog* log;
};

struct SingleHandedTest : testing::Test {
  VekQoLinkedRig linked;
  GestureLog log;
  VekCommand* father = new VekCommand(nullptr, "Father");
  ProbeSingle* probe = new ProbeSingle(father, &log);

  SingleHandedTest() { probe->SetHandAtomicID(kHand); }
  ~SingleHandedTest() override {
    probe->Release();
    linked.app->RunIdle();
    father->Release();
  }
  // A tracker update of the hand, as the router hands it on.
  void Update() { probe->OnTrackerEvent(kHand, nullptr); }
  void Register() { linked.router->AddGestureRecognizer(probe, 1); }
};

}  // namespace

TEST(SingleHandedClass, MetaclassDefaultsAndName) {
  VekApplication app("App");
  auto* r = new VekIVSingleHandedGestureRecognizer(nullptr);
  VekMetaClass* meta = r->GetMetaObject();
  EXPECT_STREQ(meta->GetName(), "VekIVSingleHandedGestureRecognizer");
  EXPECT_STREQ(meta->GetBase()->GetName(), "VekIVGestureRecognizer");
  EXPECT_EQ(meta->GetKind(), 1);
  EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(r->CreateItself(), nullptr);
  EXPECT_EQ(r->Name(), "VekIVSingleHandedGestureRecognizer");
  EXPECT_EQ(r->HandAtomicID(), 0xFFFFFFFFu);
  EXPECT_EQ(r->TriggerAtomicID(), 0xFFFFFFFFu);
  EXPECT_EQ(r->GestureDataSet().Length(), 0);
  EXPECT_EQ(r->GestureDataSet().MaxNbOfLastInData(), 2);
  EXPECT_EQ(r->GestureLocation(), VekMathTransformation());
  r->Release();
  app.RunIdle();
}

TEST_F(SingleHandedTest, HookOrderOfADragNoticedAtTrackerUpdates) {
  probe->SetTriggerAtomicID(kTrigger);
  linked.Pose(kHand, 0, 0, 0);
  Update();
  linked.rig.PressButton(kTrigger);  // not registered: only the next update sees it
  Update();
  linked.Pose(kHand, 0.1, 0, 0);
  Update();
  linked.rig.ReleaseButton(kTrigger);
  Update();
  EXPECT_EQ(TakeLog(log), "move began changed changed ended move");
  // Began, previous and current samples are kept; the began one is where the gesture started.
  EXPECT_EQ(probe->GestureDataSet().Length(), 3);
  EXPECT_EQ(probe->GestureBeganLocation(), VekMathTransformation());
  EXPECT_EQ(probe->GestureLocation(), VekMathTransformation(VekMathVector(0.1, 0, 0)));
}

TEST_F(SingleHandedTest, ButtonEventsOfTheTriggerAreEdges) {
  probe->SetTriggerAtomicID(kTrigger);
  Register();
  linked.rig.PressButton(kTrigger);
  linked.rig.PressButton(kTrigger);  // the device reports the same state: no hook
  linked.rig.PressButton(12);        // another button
  linked.Pose(kHand, 0, 0, 0);       // the router's update of the hand
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(TakeLog(log), "began changed ended");
}

TEST_F(SingleHandedTest, WithoutTriggerTheButtonIsNeverRead) {
  Register();
  linked.rig.PressButton(kTrigger);
  linked.Pose(kHand, 0, 0, 0);
  linked.Pose(2, 0, 0, 0);  // the other hand
  linked.rig.ReleaseButton(kTrigger);
  linked.Pose(kHand, 0, 0, 0);
  EXPECT_EQ(TakeLog(log), "move move");
}

TEST_F(SingleHandedTest, TriggersFrom23OnAreNotPolledAtUpdates) {
  const unsigned int kFarButton = 23;
  probe->SetTriggerAtomicID(kFarButton);
  linked.rig.PressButton(kFarButton);
  Update();
  EXPECT_EQ(TakeLog(log), "move");
  Register();
  linked.rig.ReleaseButton(kFarButton);
  linked.rig.PressButton(kFarButton);  // a button event still counts
  Update();
  EXPECT_EQ(TakeLog(log), "began changed");
}

TEST_F(SingleHandedTest, AnUnreportedHandRecordsNoSample) {
  probe->SetHandAtomicID(5);  // no stylus is connected
  probe->OnTrackerEvent(5, nullptr);
  EXPECT_EQ(TakeLog(log), "move");
  EXPECT_EQ(probe->RegisterCurrGestureData(), S_OK);
  EXPECT_EQ(probe->GestureDataSet().Length(), 0);
}

TEST_F(SingleHandedTest, TimeBetweenTheLastTwoSamples) {
  VekMathTransformation pose;
  long long t1 = 100, t2 = 250;
  EXPECT_EQ(probe->getDt(), 0);
  probe->RegisterHandLocation(pose, t1);
  EXPECT_EQ(probe->getDt(), 0);  // one sample gives no time, not its time plus one
  probe->RegisterHandLocation(pose, t2);
  EXPECT_EQ(probe->getDt(), 150);
}

TEST_F(SingleHandedTest, ResetForgetsTheDragAndTheSamples) {
  probe->SetTriggerAtomicID(kTrigger);
  linked.rig.PressButton(kTrigger);
  Update();
  probe->ResetGestureData();
  EXPECT_EQ(probe->GestureDataSet().Length(), 0);
  Update();  // still pressed: a new press edge
  EXPECT_EQ(TakeLog(log), "began changed began changed");
  // Activation empties the samples but keeps the button bookkeeping.
  probe->Activate();
  EXPECT_EQ(probe->GestureDataSet().Length(), 0);
  Update();
  EXPECT_EQ(TakeLog(log), "changed");
}
