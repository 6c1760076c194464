/*
 * Drives button and pinch recognizers through a linked rig and checks the exact sequence of action
 * events they cause. Each test binds one recognizer to the same action, feeds it input, and
 * compares the log that the listener has taken. An entry holds the event name, the action name and
 * a number, and the order of the entries is part of the check.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoLinkedRig.h"

namespace {

typedef std::vector<std::string> Log;

// Recognizers of a linked rig bound to the action "Select".
struct RecognizerInputTest : LinkedGestureTest<TestFather> {
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  VekQoInputAction* action = new VekQoInputAction("Select");
  ActionListener* listener = new ActionListener();

  RecognizerInputTest() { listener->ListenToAll(action); }
  ~RecognizerInputTest() override {
    // The listener is released last, so it is still held while the action goes and the idle run
    // does what is left.
    action->Release();
    linked.app->RunIdle();
    listener->Release();
  }
  void Bind(VekIVGestureRecognizer* recognizer) {
    VekQoGestureInputBinding* binding = new VekQoGestureInputBinding("Trigger", recognizer);
    action->AddInputBinding(binding);
    binding->Release();
  }
  // A registered, active button recognizer of class R on the right trigger, bound.
  template <class R>
  void BindButton() {
    R* recognizer = Make<R>();
    recognizer->SetTriggerAtomicID(trigger);
    Bind(recognizer);
  }
};

}  // namespace

TEST_F(RecognizerInputTest, AClickIsPossiblePerformedPossible) {
  BindButton<VekIVButtonClickGestureRecognizer>();
  linked.rig.PressButton(trigger);
  linked.Wait(100);
  linked.rig.ReleaseButton(trigger);
  // The log is taken once, after the release, so this checks the order of the three events but not
  // the step at which each came.
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1", "ActionPerformedEvent Select 3",
                                   "ActionPossibleEvent Select 1"}));
}

TEST_F(RecognizerInputTest, AHoldBeginsOnTheClockAndEndsAtTheRelease) {
  BindButton<VekIVButtonHoldGestureRecognizer>();
  linked.rig.PressButton(trigger);
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1"}));
  // The button stays down and nothing else is sent, so the next events can only come from elapsed
  // time.
  linked.Wait(VekIVButtonGestureRecognizer::HoldTime + 100);
  EXPECT_EQ(listener->Take(), (Log{"ActionPerformedEvent Select 3", "ActionBeganEvent Select 2"}));
  linked.rig.ReleaseButton(trigger);
  // Take empties the log: the Possible entry here is a new one, not the one the press caused.
  EXPECT_EQ(listener->Take(), (Log{"ActionEndedEvent Select 4", "ActionPossibleEvent Select 1"}));
}

TEST_F(RecognizerInputTest, APressAndItsSqueezeBeginChangeAndEnd) {
  BindButton<VekIVButtonPressGestureRecognizer>();
  linked.rig.PressButton(trigger);
  // The squeeze rises through 0.3 and 0.6 and goes back to 0.0 without a ReleaseButton call, so
  // the ended event does not depend on a button release.
  for (double squeeze : {0.3, 0.6, 0.0}) linked.rig.SetAxis(VekImmersiveServices::RightTriggerAsAnalogID(), squeeze);
  EXPECT_EQ(listener->Take(), (Log{"ActionPerformedEvent Select 3", "ActionBeganEvent Select 2",
                                   "ActionPerformedEvent Select 3", "ActionEndedEvent Select 4"}));
}

TEST_F(RecognizerInputTest, ATwoHandGestureLeftWithOneTriggerIsCancelled) {
  Bind(Make<VekIVSpatialPinchGestureRecognizer>());
  linked.rig.PressButton(trigger);
  linked.rig.ReleaseButton(trigger);
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1", "ActionCancelledEvent Select 5"}));
}
