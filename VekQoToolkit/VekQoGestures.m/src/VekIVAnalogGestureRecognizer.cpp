// The analog pad base and the drag and move-over recognizers on it, which
// only set states in its hooks.
#include "VekIVAnalogGestureRecognizer.h"

#include "IVDeviceAnalogEvtArgs.h"
#include "IVDeviceButtonEvtArgs.h"
#include "VekIVAnalogDragGestureRecognizer.h"
#include "VekIVAnalogMoveOverGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VisGetSystemTime.h"

// The click and touch parts of the analog base reach the two derived classes through separate
// hooks: one overrides the pad hooks, the other the touch hooks, so neither needs to look at
// _padState itself.
VekQoImplementClass(VekIVAnalogGestureRecognizer, 1, VekIVButtonGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVAnalogDragGestureRecognizer, 1, VekIVAnalogGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVAnalogMoveOverGestureRecognizer, 1, VekIVAnalogGestureRecognizer, "VekNull")

VekIVAnalogGestureRecognizer::VekIVAnalogGestureRecognizer(VekCommand* father)
    : VekIVAnalogGestureRecognizer(father, VekString("VekIVAnalogGestureRecognizer")) {}

VekIVAnalogGestureRecognizer::VekIVAnalogGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVButtonGestureRecognizer(father, name) {}

VekIVAnalogGestureRecognizer::~VekIVAnalogGestureRecognizer() = default;

unsigned char VekIVAnalogGestureRecognizer::Debug() { return 0; }

// Follows the button that belongs to the hand's pad, asked for by hand on each event, and not
// _triggerAtomicId. A press makes the position read here first, previous and current at once, so
// OnPress sees no movement yet. _padState takes the new value only after the hooks, which
// therefore still see the state before the change.
VekIVGestureRecognizerState VekIVAnalogGestureRecognizer::OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* button = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
  if (!button || button->GetButtonId() != VekImmersiveServices::AnalogButton(_handAtomicId)) return State();
  const unsigned int state = button->GetState();
  if (_padState == 0 && state == 1) {
    const long long now = VisGetSystemTime();
    double x = -1.0, y = -1.0;
    if (SUCCEEDED(VekImmersiveServices::AnalogValue(_handAtomicId, x, y))) {
      _x = _previousX = _firstX = x;
      _y = _previousY = _firstY = y;
      _beganTime = _previousTime = _time = now;
      OnPress();
    }
  } else if (_padState == 1 && state == 0) {
    StopCountDown();
    OnRelease();
    // The data is cleared after OnRelease, so that hook can still read the last position and the
    // times.
    ResetGestureData();
  }
  _padState = state;
  return State();
}

VekIVGestureRecognizerState VekIVAnalogGestureRecognizer::OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* analog = SYPEventDynamicCast<IVDeviceAnalogEvtArgs>(args);
  if (!analog) return State();
  const unsigned int axis = analog->GetAxisId();
  if (axis != VekImmersiveServices::AnalogXAxis(_handAtomicId) &&
      axis != VekImmersiveServices::AnalogYAxis(_handAtomicId))
    return State();
  // Both axes are read again: the event's own value is one of them only.
  const long long now = VisGetSystemTime();
  double x = -1.0, y = -1.0;
  if (FAILED(VekImmersiveServices::AnalogValue(_handAtomicId, x, y))) return State();
  // A reading of exactly 0, 0 counts as the thumb being off the pad, but only while the pad is not
  // pressed. During a press it is dropped with position and times unchanged, so a drag across the
  // centre goes on with the next non-zero reading.
  if (x == 0.0 && y == 0.0) {
    if (_padState != 0) return State();
    OnTouchRelease();
    _touched = 0;
    return State();
  }
  // OnTouchPress runs before the new position is stored, so the hook still sees the earlier one.
  // The same event then goes on to OnDrag or OnMoveOver.
  if (!_touched) {
    OnTouchPress();
    _touched = 1;
  }
  // The current sample must move to the previous one before it is overwritten. Readings of 0.2 and
  // then 0.5 on X give the second hook _previousX 0.2 and _x 0.5, a step of 0.3.
  _previousTime = _time;
  _previousX = _x;
  _previousY = _y;
  _x = x;
  _y = y;
  _time = now;
  if (_padState == 1)
    OnDrag();
  else if (_padState == 0)
    OnMoveOver();
  return State();
}

// _touched is left alone: letting the pad button go does not mean that the thumb has left the pad.
// OnAnalogEvent clears that flag itself.
void VekIVAnalogGestureRecognizer::ResetGestureData() {
  _padState = 0;
  _x = _previousX = _firstX = 0.0;
  _y = _previousY = _firstY = 0.0;
  _beganTime = _previousTime = _time = 0;
}

// The hooks are empty, not pure, so that a derived recognizer overrides just those it needs.
void VekIVAnalogGestureRecognizer::OnPress() {}
void VekIVAnalogGestureRecognizer::OnRelease() {}
void VekIVAnalogGestureRecognizer::OnDrag() {}
void VekIVAnalogGestureRecognizer::OnTouchPress() {}
void VekIVAnalogGestureRecognizer::OnTouchRelease() {}
void VekIVAnalogGestureRecognizer::OnMoveOver() {}

// The class name doubles as the default object name through #cls. Both constructors end in Unknown
// with zeroed data, and the state stays there until a hook sets another.
#define VEKQO_ANALOG_RECOGNIZER_CONSTRUCTORS(cls)                                          \
  cls::cls(VekCommand* father) : cls(father, VekString(#cls)) {}                           \
  cls::cls(VekCommand* father, const VekString& name) : VekIVAnalogGestureRecognizer(father, name) { \
    SetState(IVGestureRecognizerStateUnknown);                                             \
    ResetGestureData();                                                                    \
  }                                                                                        \
  cls::~cls() = default;                                                                   \
  unsigned char cls::Debug() { return 0; }

VEKQO_ANALOG_RECOGNIZER_CONSTRUCTORS(VekIVAnalogDragGestureRecognizer)
VEKQO_ANALOG_RECOGNIZER_CONSTRUCTORS(VekIVAnalogMoveOverGestureRecognizer)

void VekIVAnalogDragGestureRecognizer::OnPress() { SetState(IVGestureRecognizerStateBegan); }
void VekIVAnalogDragGestureRecognizer::OnDrag() { SetState(IVGestureRecognizerStateChanged); }
// Changed can only come from an OnDrag after the press, so it tells a drag from a plain click.
// Press and release alone give Began, Failed; one pad reading between them gives Began, Changed,
// Ended.
void VekIVAnalogDragGestureRecognizer::OnRelease() {
  SetState(State() == IVGestureRecognizerStateChanged ? IVGestureRecognizerStateEnded : IVGestureRecognizerStateFailed);
}

void VekIVAnalogMoveOverGestureRecognizer::OnTouchPress() { SetState(IVGestureRecognizerStateBegan); }
void VekIVAnalogMoveOverGestureRecognizer::OnMoveOver() { SetState(IVGestureRecognizerStateChanged); }
// Ended needs an OnMoveOver before it. A touch that starts with the pad already pressed gets
// OnDrag instead, which this class leaves empty, and so stays in Began until the pad is let go.
void VekIVAnalogMoveOverGestureRecognizer::OnTouchRelease() {
  SetState(State() == IVGestureRecognizerStateChanged ? IVGestureRecognizerStateEnded : IVGestureRecognizerStateFailed);
}
