/*
 * Drives the right trigger of a linked rig and checks which action events come out at the far end,
 * once for the click, the hold and the press recognizer. Bind joins the recognizer to the action,
 * and the listener logs event name, action name and the state number at that moment: 1 possible, 2
 * began, 3 performed, 4 ended.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoLinkedRig.h"

namespace {

typedef std::vector<std::string> Log;

// The right trigger of a linked rig through one button recognizer and its
// binding to the action "Select".
struct ButtonInputTest : testing::Test {
  VekQoLinkedRig linked;
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  VekQoInputAction* action = new VekQoInputAction("Select");
  ActionListener* listener = new ActionListener();
  VekIVButtonGestureRecognizer* recognizer = nullptr;

  ButtonInputTest() { listener->ListenToAll(action); }
  ~ButtonInputTest() override {
    // Still null when Bind was not called.
    if (recognizer) recognizer->Release();
    action->Release();
    // Lets delayed destruction run while the listener is still there.
    linked.app->RunIdle();
    listener->Release();
  }
  // A recognizer of class R on the trigger, active, bound to the action.
  template <class R>
  void Bind() {
    recognizer = new R(nullptr);
    recognizer->SetTriggerAtomicID(trigger);
    recognizer->Activate();
    VekQoGestureInputBinding* binding = new VekQoGestureInputBinding("Trigger", recognizer);
    action->AddInputBinding(binding);
    // The action holds its own reference, which keeps the binding alive from here on.
    binding->Release();
  }
};

}  // namespace

TEST_F(ButtonInputTest, AClickIsPossiblePerformedPossible) {
  Bind<VekIVButtonClickGestureRecognizer>();
  linked.rig.PressButton(trigger);
  linked.Wait(100);
  linked.rig.ReleaseButton(trigger);
  // The log is read once after the release, so it shows the order of the three events, not which
  // input caused which.
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1", "ActionPerformedEvent Select 3",
                                   "ActionPossibleEvent Select 1"}));
}

TEST_F(ButtonInputTest, AHoldBeginsOnTheClockAndEndsAtTheRelease) {
  Bind<VekIVButtonHoldGestureRecognizer>();
  linked.rig.PressButton(trigger);
  EXPECT_EQ(listener->Take(), (Log{"ActionPossibleEvent Select 1"}));
  // Goes 100 past the hold time. Before it the log held the possible event alone; now performed
  // comes ahead of began.
  linked.Wait(VekIVButtonGestureRecognizer::HoldTime + 100);
  EXPECT_EQ(listener->Take(), (Log{"ActionPerformedEvent Select 3", "ActionBeganEvent Select 2"}));
  linked.rig.ReleaseButton(trigger);
  EXPECT_EQ(listener->Take(), (Log{"ActionEndedEvent Select 4", "ActionPossibleEvent Select 1"}));
}

TEST_F(ButtonInputTest, APressAndItsSqueezeGoThroughTheTable) {
  Bind<VekIVButtonPressGestureRecognizer>();
  linked.rig.PressButton(trigger);
  linked.rig.SetAxis(VekImmersiveServices::RightTriggerAsAnalogID(), 0.3);
  linked.rig.SetAxis(VekImmersiveServices::RightTriggerAsAnalogID(), 0.6);
  linked.rig.SetAxis(VekImmersiveServices::RightTriggerAsAnalogID(), 0.0);
  // One log for the press and the three axis values 0.3, 0.6 and 0.0: performed comes twice, began
  // and ended once, and no possible event at all.
  EXPECT_EQ(listener->Take(), (Log{"ActionPerformedEvent Select 3", "ActionBeganEvent Select 2",
                                   "ActionPerformedEvent Select 3", "ActionEndedEvent Select 4"}));
}
