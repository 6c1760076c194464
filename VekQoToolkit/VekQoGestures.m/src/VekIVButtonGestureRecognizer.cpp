/*
 * Turns a button and its analog trigger into press, hold, release and squeeze hooks, which are
 * empty here; no gesture state is set by this code. Button events re-read the button and pass on
 * changes only: a press starts a countdown, its end gives the hold, and a release stops it. Analog
 * events take a separate path to the squeeze hooks. Activation picks up a button that is already
 * down, and deactivation stops the countdown and clears the data that these paths share.
 */
#include "VekIVButtonGestureRecognizer.h"

#include "IVDeviceButtonEvtArgs.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VisGetSystemTime.h"

VekQoImplementClass(VekIVButtonGestureRecognizer, 1, VekIVGestureRecognizer, "VekNull")

VekIVButtonGestureRecognizer::VekIVButtonGestureRecognizer(VekCommand* father)
    : VekIVButtonGestureRecognizer(father, VekString("VekIVButtonGestureRecognizer")) {}

VekIVButtonGestureRecognizer::VekIVButtonGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVGestureRecognizer(father, name) {}

VekIVButtonGestureRecognizer::~VekIVButtonGestureRecognizer() = default;

unsigned char VekIVButtonGestureRecognizer::Debug() { return 0; }

// The event only says that this button is concerned; its state is read afresh. After a failed read
// _lastButtonState is unchanged, so a later event can still find the change.
VekIVGestureRecognizerState VekIVButtonGestureRecognizer::OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* button = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
  if (!button || button->GetButtonId() != _triggerAtomicId) return State();
  unsigned int state = 0xFFFFFFFFu;
  if (FAILED(VekImmersiveServices::GetButtonState(_triggerAtomicId, state))) return State();
  if (state != _lastButtonState) OnButtonStateChangedInternal(state);
  return State();
}

VekIVGestureRecognizerState VekIVButtonGestureRecognizer::OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  if (!args) return State();
  const unsigned int axis = VekImmersiveServices::ButtonAsAnalogID(_triggerAtomicId);
  if (axis == 0xFFFFFFFFu) return State();
  // Any analog event re-reads the trigger; a failed read counts as released.
  double value = 0.0;
  VekImmersiveServices::TriggerValue(axis, value);
  // For values 0.2, 0.6 and 0.0 the hooks are began, changed and ended. Began sees the ratio 0.2
  // already stored; changed runs before 0.6 is stored; ended still sees 0.6, as the ratio is
  // cleared after it.
  if (value > 0.0 && !_squeezing) {
    _squeezeRatio = value;
    _squeezing = 1;
    OnSqueezeBegan();
  } else if (value > 0.0) {
    OnSqueezeChanged();
    _squeezeRatio = value;
  } else if (_squeezing) {
    OnSqueezeEnded();
    _squeezing = 0;
    _squeezeRatio = 0.0;
  }
  return State();
}

VekIVGestureRecognizerState VekIVButtonGestureRecognizer::OnTrackerEvent(unsigned int, void*) { return State(); }

// With _lastButtonState at 0 after a reset, a button held down at activation counts as a new
// press. An unreadable button does not make the activation fail.
HRESULT VekIVButtonGestureRecognizer::ActivateInternal() {
  unsigned int state = 0xFFFFFFFFu;
  if (SUCCEEDED(VekImmersiveServices::GetButtonState(_triggerAtomicId, state)) && state != _lastButtonState)
    OnButtonStateChangedInternal(state);
  return S_OK;
}

HRESULT VekIVButtonGestureRecognizer::DesactivateInternal() {
  // A countdown left running would end in a hold step on the inactive
  // recognizer and leave the held flag set for the next press.
  StopCountDown();
  ResetGestureData();
  return S_OK;
}

// Only the steps 0 to 1 and 1 to 0 call a hook, and _pressed pairs them, so a release without a
// press seen first is dropped. Other values are just remembered.
void VekIVButtonGestureRecognizer::OnButtonStateChangedInternal(unsigned int state) {
  if (_lastButtonState == 0 && state == 1 && !_pressed) {
    _pressed = 1;
    OnButtonPressedInternal();
  } else if (_lastButtonState == 1 && state == 0 && _pressed) {
    OnButtonReleasedInternal();
  }
  _lastButtonState = state;
}

void VekIVButtonGestureRecognizer::OnButtonPressedInternal() {
  const long long now = VisGetSystemTime();
  _pressTime = _previousEventTime = _lastEventTime = now;
  // Without a main loop no countdown starts, and the press has no hold step.
  StartCountDown(HoldTime, nullptr);
  OnPress();
}

// The countdown stops first, so no hold can follow the release. The time before goes to
// _previousEventTime: press at 1000, hold at 1500 and release at 1800 leave 1500 and 1800; without
// the hold it is 1000 and 1800. The reset comes last because OnRelease still needs the held flag.
void VekIVButtonGestureRecognizer::OnButtonReleasedInternal() {
  StopCountDown();
  _previousEventTime = _lastEventTime;
  _lastEventTime = VisGetSystemTime();
  OnRelease();
  ResetGestureData();
}

// The flag is set before OnHold and stays until the release, where it tells a long press from a
// short one.
void VekIVButtonGestureRecognizer::OnCountDownOverInternalCB(int, void*) {
  _held = 1;
  _lastEventTime = VisGetSystemTime();
  OnHold();
}

// _lastButtonState goes back to 0 as well, so after a deactivation the release of a button still
// down is not reported.
void VekIVButtonGestureRecognizer::ResetGestureData() {
  _pressed = _squeezing = _held = 0;
  _lastButtonState = 0;
  _pressTime = _previousEventTime = _lastEventTime = 0;
}

void VekIVButtonGestureRecognizer::OnSqueezeBegan() {}
void VekIVButtonGestureRecognizer::OnSqueezeChanged() {}
void VekIVButtonGestureRecognizer::OnSqueezeEnded() {}
void VekIVButtonGestureRecognizer::OnPress() {}
void VekIVButtonGestureRecognizer::OnRelease() {}
void VekIVButtonGestureRecognizer::OnHold() {}
