/*
 * Drives the pan, pinch and rotate recognizers from a simulated pair of controllers and checks the
 * states, notifications and scales that result. Hand poses and trigger changes go in through the
 * linked rig, and the recognizers' father writes what it is sent into a log that the tests take
 * and compare. Taking the log also empties it, so each check covers just the steps since the one
 * before. The hands are posed before a recognizer is made, so that every gesture starts from known
 * positions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "GestureTestSupport.h"
#include "IVIOpenVRHandle.h"
#include "VekIVSpatialPanGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekQoLinkedRig.h"

namespace {

// Tracker ids here, button ids on the next line. The recognizers are expected to pick up these
// same four by themselves when made, so no test sets them.
const unsigned int kRight = 1, kLeft = 2;
const unsigned int kRightTrigger = 4, kLeftTrigger = 12;

// Logs, after each notification, the pinch's two scales.
class ScaleFather : public TestFather {
public:
  explicit ScaleFather(GestureLog* l) : TestFather(l) {
    // Registered for the base notification class with no sender given, so one callback serves all
    // the states. Its text follows the notification's name in the log, as in "Began 1.000/1.000".
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&ScaleFather::OnScale),
                             nullptr);
  }
  void OnScale(VekCommand* sender, VekNotification*, VekCommandClientData) {
    // The cast gives null for pan and rotate, which have no scales, and nothing is added to the
    // log for them.
    auto* pinch = dynamic_cast<VekIVSpatialPinchGestureRecognizer*>(sender);
    if (!pinch) return;
    char text[48];
    std::snprintf(text, sizeof text, "%.3f/%.3f", pinch->Scale(), pinch->IterativeScale());
    log->push_back(text);
  }
};

struct TwoHandedTest : LinkedGestureTest<ScaleFather> {
  // Both hands on the X axis.
  void Hands(double right, double left) {
    // Each pose is an update of its own, so a recognizer already listening would hear the hands
    // move one after the other. The tests therefore call this before making one.
    linked.Pose(kLeft, left, 0, 0);
    linked.Pose(kRight, right, 0, 0);
  }
};

}  // namespace

TEST_F(TwoHandedTest, ClassesNamesAndHands) {
  VekIVTwoHandedGestureRecognizer* all[] = {Make<VekIVSpatialPanGestureRecognizer>(),
                                            Make<VekIVSpatialPinchGestureRecognizer>(),
                                            Make<VekIVSpatialRotateGestureRecognizer>()};
  const char* names[] = {"VekIVSpatialPanGestureRecognizer", "VekIVSpatialPinchGestureRecognizer",
                         "VekIVSpatialRotateGestureRecognizer"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(all[i]->IsA(), names[i]);
    EXPECT_STREQ(all[i]->GetMetaObject()->GetBase()->GetName(), "VekIVTwoHandedGestureRecognizer");
    EXPECT_STREQ(all[i]->GetMetaObject()->GetBase()->GetBase()->GetName(), "VekIVGestureRecognizer");
    EXPECT_STREQ(all[i]->GetMetaObject()->GetFramework(), "VekQoToolkit");
    EXPECT_EQ(all[i]->CreateItself(), nullptr);
    EXPECT_EQ(all[i]->Name(), names[i]);
    // The primary and secondary hands with their triggers, as they were at construction.
    EXPECT_EQ(all[i]->Hand1AtomicID(), kRight);
    EXPECT_EQ(all[i]->Button1AtomicID(), kRightTrigger);
    EXPECT_EQ(all[i]->Hand2AtomicID(), kLeft);
    EXPECT_EQ(all[i]->Button2AtomicID(), kLeftTrigger);
    EXPECT_EQ(all[i]->State(), IVGestureRecognizerStatePossible);
  }
  // Each entered Possible while it was being made.
  EXPECT_EQ(TakeNotifications(log), "Possible Possible Possible");
}

TEST_F(TwoHandedTest, SequenceOfTheTwoHandedGesture) {
  Hands(0.2, 0.0);
  VekIVSpatialPanGestureRecognizer* pan = Make<VekIVSpatialPanGestureRecognizer>();
  VekIVSpatialPinchGestureRecognizer* pinch = Make<VekIVSpatialPinchGestureRecognizer>();
  VekIVSpatialRotateGestureRecognizer* rotate = Make<VekIVSpatialRotateGestureRecognizer>();
  // Drops the Possible that each recognizer sent while being made, so that the first row starts
  // from an empty log.
  TakeNotifications(log);
  // The rows form one continuous sequence: each starts from the triggers, poses and states the
  // previous one left, so they cannot be reordered or run singly.
  struct Row {
    const char* what;
    std::function<void(TwoHandedTest&)> act;
    const char* panOrRotate;  // what each of pan and rotate sends
    const char* pinch;
    // The pinch has its own column because it resets after a gesture: on the release it sends
    // Ended like the others but then reads Unknown, while pan and rotate stay at Ended.
    VekIVGestureRecognizerState panState, pinchState;
  } rows[] = {
      {"first trigger", [](TwoHandedTest& t) { t.linked.rig.PressButton(kRightTrigger); }, "Possible", "Possible",
       IVGestureRecognizerStatePossible, IVGestureRecognizerStatePossible},
      {"second trigger", [](TwoHandedTest& t) { t.linked.rig.PressButton(kLeftTrigger); }, "Began", "Began",
       IVGestureRecognizerStateBegan, IVGestureRecognizerStateBegan},
      {"a hand moves", [](TwoHandedTest& t) { t.linked.Pose(kRight, 0.3, 0, 0); }, "Changed", "Changed",
       IVGestureRecognizerStateChanged, IVGestureRecognizerStateChanged},
      {"a trigger pressed with both held", [](TwoHandedTest& t) { t.linked.rig.PressButton(kRightTrigger); }, "",
       "", IVGestureRecognizerStateChanged, IVGestureRecognizerStateChanged},
      {"one of two released", [](TwoHandedTest& t) { t.linked.rig.ReleaseButton(kRightTrigger); }, "Ended", "Ended",
       IVGestureRecognizerStateEnded, IVGestureRecognizerStateUnknown},
      {"a hand moves after the end", [](TwoHandedTest& t) { t.linked.Pose(kRight, 0.4, 0, 0); }, "", "",
       IVGestureRecognizerStateEnded, IVGestureRecognizerStateUnknown},
      {"the trigger still held, released", [](TwoHandedTest& t) { t.linked.rig.ReleaseButton(kLeftTrigger); }, "",
       "", IVGestureRecognizerStateEnded, IVGestureRecognizerStateUnknown},
      {"a trigger again", [](TwoHandedTest& t) { t.linked.rig.PressButton(kLeftTrigger); }, "Possible", "Possible",
       IVGestureRecognizerStatePossible, IVGestureRecognizerStatePossible},
      {"a hand moves while possible", [](TwoHandedTest& t) { t.linked.Pose(kRight, 0.5, 0, 0); }, "", "",
       IVGestureRecognizerStatePossible, IVGestureRecognizerStatePossible},
      {"the only one released", [](TwoHandedTest& t) { t.linked.rig.ReleaseButton(kLeftTrigger); }, "Cancelled",
       "Cancelled", IVGestureRecognizerStateCancelled, IVGestureRecognizerStateCancelled},
      {"released with none held", [](TwoHandedTest& t) { t.linked.rig.ReleaseButton(kLeftTrigger); }, "", "",
       IVGestureRecognizerStateCancelled, IVGestureRecognizerStateCancelled},
      // Only the sum of the held triggers counts: the same trigger twice begins.
      {"one trigger", [](TwoHandedTest& t) { t.linked.rig.PressButton(kRightTrigger); }, "Possible", "Possible",
       IVGestureRecognizerStatePossible, IVGestureRecognizerStatePossible},
      {"the same trigger again", [](TwoHandedTest& t) { t.linked.rig.PressButton(kRightTrigger); }, "Began",
       "Began", IVGestureRecognizerStateBegan, IVGestureRecognizerStateBegan},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.act(*this);
    // Registration order: pan, pinch, rotate.
    std::string expected;
    // Empty parts are skipped without leaving a space: three times "Began" gives "Began Began
    // Began", and a row where nobody sends gives an empty string.
    for (const char* part : {row.panOrRotate, row.pinch, row.panOrRotate})
      if (*part) expected += (expected.empty() ? "" : " ") + std::string(part);
    // TakeNotifications leaves out the scale texts logged for the pinch, whereas TakeLog, used by
    // the pinch tests, keeps them.
    EXPECT_EQ(TakeNotifications(log), expected);
    EXPECT_EQ(pan->State(), row.panState);
    EXPECT_EQ(rotate->State(), row.panState);
    EXPECT_EQ(pinch->State(), row.pinchState);
  }
}

TEST_F(TwoHandedTest, PinchScalesThroughAGesture) {
  Hands(0.2, 0.0);
  Make<VekIVSpatialPinchGestureRecognizer>();
  TakeNotifications(log);
  linked.rig.PressButton(kRightTrigger);
  // Forgets the Possible notifications and their scales, so the next check sees only the second
  // trigger.
  log.clear();
  linked.rig.PressButton(kLeftTrigger);
  EXPECT_EQ(TakeLog(log), "Began 1.000/1.000");
  linked.Pose(kRight, 0.4, 0, 0);
  // The hands went from 0.2 to 0.4 apart. The previous pose is still the starting one, so both
  // scales are 0.4 / 0.2 = 2.
  EXPECT_EQ(TakeLog(log), "Changed 2.000/2.000");
  linked.Pose(kRight, 0.5, 0, 0);
  // Here the two scales part: 0.5 / 0.2 = 2.5 against the start of the gesture, 0.5 / 0.4 = 1.25
  // against the previous pose.
  EXPECT_EQ(TakeLog(log), "Changed 2.500/1.250");
  // The release reads the hands again into all three poses.
  linked.rig.ReleaseButton(kLeftTrigger);
  // With start, previous and current poses all equal, both ratios are 0.5 / 0.5 = 1. The reset
  // checked below comes only after this notification.
  EXPECT_EQ(TakeLog(log), "Ended 1.000/1.000");
  auto* pinch = static_cast<VekIVSpatialPinchGestureRecognizer*>(made[0]);
  EXPECT_FLOAT_EQ(pinch->Scale(), 0.0f);  // reset to the identity: no length
  EXPECT_FLOAT_EQ(pinch->IterativeScale(), 0.0f);
  EXPECT_EQ(pinch->Hand1Locations().Size(), 0);
}

TEST_F(TwoHandedTest, CoincidingHandsGiveNoScale) {
  Hands(0.3, 0.3);
  Make<VekIVSpatialPinchGestureRecognizer>();
  linked.rig.PressButton(kRightTrigger);
  log.clear();
  linked.rig.PressButton(kLeftTrigger);
  // The starting distance is 0, which cannot serve as a divisor; the scales are reported as 0
  // rather than as an infinity or NaN.
  EXPECT_EQ(TakeLog(log), "Began 0.000/0.000");
}

TEST_F(TwoHandedTest, AnUnreadableSecondaryHandGivesNoChanged) {
  Hands(0.2, 0.0);
  VekIVSpatialPanGestureRecognizer* pan = Make<VekIVSpatialPanGestureRecognizer>();
  linked.rig.PressButton(kRightTrigger);
  linked.rig.PressButton(kLeftTrigger);
  EXPECT_EQ(pan->Hand1Locations().Size(), 1);
  TakeNotifications(log);
  linked.rig.Handle()->SetTrackerTracked(kLeft, 0);
  linked.Pose(kRight, 0.6, 0, 0);
  EXPECT_EQ(TakeNotifications(log), "");
  // The primary hand was still read.
  EXPECT_EQ(pan->GetTracker1Transf(), VekMathTransformation(VekMathVector(0.6, 0, 0)));
  // The previous pose is the one sampled when the gesture began, at 0.2.
  EXPECT_EQ(pan->GetPreviousTracker1Transf(), VekMathTransformation(VekMathVector(0.2, 0, 0)));
  // The sample of the first hand is stored before the second hand fails to read, so the two lists
  // can differ in length and must not be assumed to pair up.
  EXPECT_EQ(pan->Hand1Locations().Size(), 2);
  EXPECT_EQ(pan->Hand2Locations().Size(), 1);
}
