/*
 * Lets the user choose among the children in ManipList() with one hand's analog pad. Moving on the
 * pad pre-selects the child closest to the touched point, letting go ends the pre-selection, and
 * pressing the pad's button selects. Two recognizers feed the callbacks and exist only while the
 * behaviour is active; the results go to the delegate, without which the callbacks do nothing.
 */
#include "VekQoAnalogClosestChildsSelectionBehavior.h"

#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulatorsServices.h"

VekQoImplementClass(VekQoAnalogClosestChildsSelectionBehavior, 1, VekQoChildsSelectionBehavior, "VekNull")

VekQoAnalogClosestChildsSelectionBehavior::VekQoAnalogClosestChildsSelectionBehavior(const VekUnicodeString& name,
                                                                                     unsigned int hand)
    : VekQoChildsSelectionBehavior(name), _handAtomicID(hand) {
  DesactivateInternal();
}

VekQoAnalogClosestChildsSelectionBehavior::~VekQoAnalogClosestChildsSelectionBehavior() = default;

// The new hand is stored before the rebuild, because both factories read it. An inactive behaviour
// only drops its recognizers; the next activation creates them for the new hand.
HRESULT VekQoAnalogClosestChildsSelectionBehavior::SetHandAtomicID(unsigned int hand) {
  _handAtomicID = hand;
  DesactivateInternal();
  if (Activity()) ActivateInternal();
  return S_OK;
}

HRESULT VekQoAnalogClosestChildsSelectionBehavior::ActivateInternal() {
  CreateButtonGestureRecognizerCB();
  CreateAnalogGestureRecognizerCB();
  return S_OK;
}

HRESULT VekQoAnalogClosestChildsSelectionBehavior::DesactivateInternal() {
  DestroyButtonGestureRecognizer();
  DestroyAnalogGestureRecognizer();
  return S_OK;
}

VekIVButtonGestureRecognizer* VekQoAnalogClosestChildsSelectionBehavior::CreateButtonGestureRecognizer() {
  // The button follows from the hand, so press and pad always belong to the same controller.
  return VekQoBehaviorSupport::NewPressRecognizer(this, VekImmersiveServices::AnalogButton(_handAtomicID));
}

VekIVAnalogPadGestureRecognizer* VekQoAnalogClosestChildsSelectionBehavior::CreateAnalogGestureRecognizer() {
  return VekQoBehaviorSupport::NewPadRecognizer(this, _handAtomicID);
}

// Null when the pad position can't be read or no child is found; the callers then leave the
// delegate alone.
VekQoManipulator* VekQoAnalogClosestChildsSelectionBehavior::GetClosestManip() {
  VekMathTransformation point;
  if (FAILED(VekIVTrackerUIServices::CurrentAnalogPositionInWord(_handAtomicID, point))) return nullptr;
  return VekQoManipulatorsServices::GetClosestManipulator(point, ManipList());
}

void VekQoAnalogClosestChildsSelectionBehavior::AnalogChangedCB(VekCommand*, VekNotification*, void*) {
  VekIQoChildsSelectionBehaviorDelegate_var delegate = Delegate();
  if (!delegate) return;
  // Without a closest child no call is made, so the previous pre-selection stands.
  if (VekQoManipulator* closest = GetClosestManip()) delegate->PreSelectDelegation(closest);
}

void VekQoAnalogClosestChildsSelectionBehavior::AnalogEndedCB(VekCommand*, VekNotification*, void*) {
  VekIQoChildsSelectionBehaviorDelegate_var delegate = Delegate();
  if (delegate) delegate->PreSelectionEndedDelegation();
}

void VekQoAnalogClosestChildsSelectionBehavior::ButtonOnPress(VekCommand*, VekNotification*, void*) {
  VekIQoChildsSelectionBehaviorDelegate_var delegate = Delegate();
  if (!delegate) return;
  // The position is read afresh, so the selected child can differ from the one last pre-selected.
  if (VekQoManipulator* closest = GetClosestManip()) delegate->SelectDelegation(closest);
}
