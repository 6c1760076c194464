/*
 * Labels the trigger, grip and menu buttons of one hand. Each display method asks
 * VekImmersiveServices for the hand's button and tracker position, then passes both results on to
 * DisplayButtonLabel with an identity transformation. The remove methods defer to VekQoController.
 */
#include "VekQoDefaultController.h"

#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoDefaultController, 1, VekQoController, "VekNull")

VekQoDefaultController::VekQoDefaultController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekQoController(name, hand, showCustomModel) {}

VekQoDefaultController::~VekQoDefaultController() = default;

// No offset on any label: only the text's side follows the hand's side.
HRESULT VekQoDefaultController::DisplayTriggerName(const VekUnicodeString& text, unsigned char highlighted) {
  const unsigned int hand = HandID();
  return DisplayButtonLabel(VekImmersiveServices::TriggerButton(hand), text, highlighted, VekMathTransformation(),
                            VekImmersiveServices::TrackerPosition(hand) == 2 ? QoPosition2 : QoPosition1);
}
HRESULT VekQoDefaultController::DisplayGripName(const VekUnicodeString& text, unsigned char highlighted) {
  const unsigned int hand = HandID();
  return DisplayButtonLabel(VekImmersiveServices::GripButton(hand), text, highlighted, VekMathTransformation(),
                            VekImmersiveServices::TrackerPosition(hand) == 2 ? QoPosition2 : QoPosition1);
}
// The side test is mirrored against the trigger and grip: tracker position 1 gives QoPosition2
// here and QoPosition1 there, so at positions 1 and 2 the menu text takes the other side. At a
// position other than these, the three labels share QoPosition1. The 0 is the highlight flag,
// which this label has no parameter for.
HRESULT VekQoDefaultController::DisplayMenuName(const VekUnicodeString& text) {
  const unsigned int hand = HandID();
  return DisplayButtonLabel(VekImmersiveServices::MenuButton(hand), text, 0, VekMathTransformation(),
                            VekImmersiveServices::TrackerPosition(hand) == 1 ? QoPosition2 : QoPosition1);
}
HRESULT VekQoDefaultController::RemoveMenuName() { return VekQoController::RemoveMenuName(); }
HRESULT VekQoDefaultController::RemoveTriggerName() { return VekQoController::RemoveTriggerName(); }
HRESULT VekQoDefaultController::RemoveGripName() { return VekQoController::RemoveGripName(); }
