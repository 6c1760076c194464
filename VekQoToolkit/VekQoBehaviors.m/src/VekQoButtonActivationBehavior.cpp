/*
 * Activates through a button press, and for the two analog buttons also through touch. An ordinary
 * button activates at once; an analog one is judged by how close the touched point is to the
 * manipulator's area. Activate() wires the recognizers once, and from then on the callbacks check
 * Activity() before they call the delegate.
 */
#include "VekQoButtonActivationBehavior.h"

#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"

VekQoImplementClass(VekQoButtonActivationBehavior, 1, VekQoActivationBehavior, "VekNull")

VekQoButtonActivationBehavior::VekQoButtonActivationBehavior(const VekUnicodeString& name, unsigned int button)
    : VekQoActivationBehavior(name), _buttonAtomicID(button), _handAtomicID(VekImmersiveServices::ButtonHand(button)) {
  DestroyRecognizers();
}

VekQoButtonActivationBehavior::~VekQoButtonActivationBehavior() { DestroyButtonGestureRecognizer(); }

void VekQoButtonActivationBehavior::DestroyRecognizers() {
  DestroyButtonGestureRecognizer();
  DestroyAnalogGestureRecognizer();
  // Cleared together with the recognizers, so that the next Activate() builds new ones.
  _wired = false;
}

bool VekQoButtonActivationBehavior::IsAnalogButton() const {
  return _buttonAtomicID == VekImmersiveServices::PrimaryAnalogButton() ||
         _buttonAtomicID == VekImmersiveServices::SecondaryAnalogButton();
}

// Button and hand must both be set before Activate(), whose factories read them. While inactive,
// wiring waits for the next activation.
HRESULT VekQoButtonActivationBehavior::SetButtonAtomicID(unsigned int button) {
  _buttonAtomicID = button;
  _handAtomicID = VekImmersiveServices::ButtonHand(button);
  DestroyRecognizers();
  if (Activity()) Activate();
  return S_OK;
}

HRESULT VekQoButtonActivationBehavior::Activate() {
  // The recognizers outlive deactivation: wiring them at each wake-up would
  // call the delegate once per wake-up at every press.
  if (!_wired && Delegate()) {
    CreateButtonGestureRecognizerCB();
    if (IsAnalogButton()) CreateAnalogGestureRecognizerCB();
    // Without a delegate, or when the button recognizer could not be created, the flag stays false
    // and a later Activate() tries again.
    _wired = GetButtonGestureRecognizer() != nullptr;
  }
  return VekQoActivationBehavior::Activate();
}

VekIVButtonGestureRecognizer* VekQoButtonActivationBehavior::CreateButtonGestureRecognizer() {
  return VekQoBehaviorSupport::NewPressRecognizer(this, _buttonAtomicID);
}

VekIVAnalogPadGestureRecognizer* VekQoButtonActivationBehavior::CreateAnalogGestureRecognizer() {
  return VekQoBehaviorSupport::NewPadRecognizer(this, _handAtomicID);
}

// Returns -1 when there is no ratio to give: not an analog button, no area, or no position. The
// callers treat this like any negative ratio and put the delegate to sleep.
double VekQoButtonActivationBehavior::ActivationRatioForAnalogButton() {
  VekQoGeometricalArea* area = GeometricalArea();
  if (!IsAnalogButton() || !area) return -1.0;
  VekMathTransformation point;
  if (FAILED(VekIVTrackerUIServices::CurrentAnalogPositionInWord(_handAtomicID, point))) return -1.0;
  return area->DistanceActivationRatio(point);
}

// While inactive the surviving recognizers are not heard: a press must not
// wake a deactivated manipulator.
void VekQoButtonActivationBehavior::ButtonOnPress(VekCommand*, VekNotification*, void*) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  if (!Activity() || !delegate) return;
  // Pressing an analog button away from the area therefore sleeps the manipulator if the ratio is
  // negative, and activates it only above 1.
  if (IsAnalogButton())
    VekQoBehaviorSupport::DispatchRatio(delegate, ActivationRatioForAnalogButton());
  else
    delegate->ActivateDelegation();
}

void VekQoButtonActivationBehavior::AnalogChangedCB(VekCommand*, VekNotification*, void*) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  if (!Activity() || !delegate || !IsAnalogButton()) return;
  // Touching never activates; pressing does.
  double ratio = ActivationRatioForAnalogButton();
  if (ratio < 0.0)
    delegate->SleepDelegation();
  else if (ratio > 0.0)
    delegate->PreactivateDelegation(ratio);
}

void VekQoButtonActivationBehavior::AnalogEndedCB(VekCommand*, VekNotification*, void*) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  // Lifting the finger has no position to judge, so it sleeps without computing a ratio.
  if (Activity() && delegate) delegate->SleepDelegation();
}
