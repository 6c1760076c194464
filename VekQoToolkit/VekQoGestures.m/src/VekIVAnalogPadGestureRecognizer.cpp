/*
 * Turns the separate X and Y events of one hand's analog pad into a gesture that runs from
 * Possible through Began and Changed to Ended, then back to Possible. An X event only stores its
 * value; the Y event drives the states and uses the X stored last. While Possible, movement is
 * measured from the first position taken until it passes StartDistance, and from then on each
 * non-zero Y event sets Changed. Axis numbers are 1 for X and 2 for Y, with 0 for no restriction,
 * both in the listened axis and in the lock chosen at the start.
 */
#include "VekIVAnalogPadGestureRecognizer.h"

#include <cmath>

#include "IVDeviceAnalogEvtArgs.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVAnalogPadGestureRecognizer, 1, VekIVGestureRecognizer, "VekNull")

namespace {
// Y events ignored after the thumb lands, while the pad settles.
const int kIgnoredYEvents = 2;
}  // namespace

VekIVAnalogPadGestureRecognizer::VekIVAnalogPadGestureRecognizer(VekCommand* father)
    : VekIVAnalogPadGestureRecognizer(father, VekString("VekIVAnalogPadGestureRecognizer")) {}

VekIVAnalogPadGestureRecognizer::VekIVAnalogPadGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVGestureRecognizer(father, name) {
  SetState(IVGestureRecognizerStatePossible);
}

VekIVAnalogPadGestureRecognizer::~VekIVAnalogPadGestureRecognizer() = default;

unsigned char VekIVAnalogPadGestureRecognizer::Debug() { return 0; }

// An id other than these three is refused and the earlier hand stays in place. A gesture under way
// is not reset by a change of hand.
HRESULT VekIVAnalogPadGestureRecognizer::SetHandAtomicID(unsigned int hand) {
  if (hand != VekImmersiveServices::LeftHandID() && hand != VekImmersiveServices::RightHandID() &&
      hand != VekImmersiveServices::StylusID())
    return E_FAIL;
  _handAtomicId = hand;
  return S_OK;
}

// The zeros in _firstX and _firstY also serve as the mark that no start has been taken, which
// OnYInPossible relies on. State and type are left to the callers.
void VekIVAnalogPadGestureRecognizer::ClearValues() {
  _x = _previousX = _firstX = 0.0;
  _y = _previousY = _firstY = 0.0;
  _currentLockedAxis = 0;
}

void VekIVAnalogPadGestureRecognizer::Reset() {
  ClearValues();
  _type = IVAnalogGestureTypeNone;
  _ignoredYCount = 0;
  SetState(IVGestureRecognizerStatePossible);
}

VekIVGestureRecognizerState VekIVAnalogPadGestureRecognizer::OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* analog = SYPEventDynamicCast<IVDeviceAnalogEvtArgs>(args);
  if (!analog) return State();
  const unsigned int axis = analog->GetAxisId();
  const bool isX = axis == VekImmersiveServices::AnalogXAxis(_handAtomicId);
  const bool isY = axis == VekImmersiveServices::AnalogYAxis(_handAtomicId);
  if (!isX && !isY) return State();
  const double v = analog->GetValue();
  if (v == 0.0) {
    // The thumb left the pad; only the Y axis ends the gesture.
    _ignoredYCount = 0;
    if (!isY) return State();
    // Ended is set while the last position and the type are still in place, and only then are they
    // cleared. In Possible there is nothing to end, so just the values go.
    if (State() != IVGestureRecognizerStatePossible) SetState(IVGestureRecognizerStateEnded);
    ClearValues();
    if (State() != IVGestureRecognizerStatePossible) {
      SetState(IVGestureRecognizerStatePossible);
      _type = IVAnalogGestureTypeNone;
    }
    return State();
  }
  if (isX) {
    _x = (_listenedAxis == 0 || _listenedAxis == 1) ? v : 0.0;
    return State();
  }
  // An axis that is not listened to is stored as 0.0 and its event is not dropped: even when only
  // X counts, the Y events must still run the steps below.
  _y = (_listenedAxis == 0 || _listenedAxis == 2) ? v : 0.0;
  if (State() == IVGestureRecognizerStatePossible)
    OnYInPossible();
  else if (State() == IVGestureRecognizerStateChanged)
    OnYInChanged();
  return State();
}

void VekIVAnalogPadGestureRecognizer::OnYInPossible() {
  // The first two Y events have their position zeroed, so no start is taken from them. With Y
  // values 0.3, 0.35 and 0.4 the third becomes _firstY, and movement is measured from 0.4.
  if (_ignoredYCount < kIgnoredYEvents) {
    ++_ignoredYCount;
    _x = _y = 0.0;
  }
  // A first value of exactly 0.0 counts as not taken yet.
  if (_firstX == 0.0) _firstX = _x;
  if (_firstY == 0.0) _firstY = _y;
  double dx = std::fabs(_x - _firstX), dy = std::fabs(_y - _firstY);
  if (_listenedAxis == 1 || _currentLockedAxis == 1)
    dy = 0.0;
  else if (_listenedAxis == 2 || _currentLockedAxis == 2)
    dx = 0.0;
  if (!(dx > StartDistance) && !(dy > StartDistance)) return;
  // The lock goes to the axis that moved further, and to X when both moved equally. It then holds
  // until ClearValues.
  if (_lockAxis == 1 && _currentLockedAxis == 0) _currentLockedAxis = dy > dx ? 2 : 1;
  // The present position is kept aside because _x and _y go back to the start for Began. With a
  // start of 0.1 and a present X of 0.4, Began has _x 0.1, then Changed has _previousX 0.1 and _x
  // 0.4.
  const double x = _x, y = _y;
  // Began shows where the gesture started; the first Changed the move since.
  _x = _firstX;
  _y = _firstY;
  SetState(IVGestureRecognizerStateBegan);
  _previousX = _firstX;
  _previousY = _firstY;
  _x = x;
  _y = y;
  SetState(IVGestureRecognizerStateChanged);
  _previousX = _x;
  _previousY = _y;
}

void VekIVAnalogPadGestureRecognizer::OnYInChanged() {
  // The type is judged before the locked axis is zeroed, since the zero would otherwise be
  // measured as movement. Below TypeDistance the earlier type stays; at equal distances beyond it
  // Y wins.
  const double dx = std::fabs(_x - _firstX), dy = std::fabs(_y - _firstY);
  if (dx > TypeDistance || dy > TypeDistance) _type = dx > dy ? IVAnalogGestureTypeXAxis : IVAnalogGestureTypeYAxis;
  if (_currentLockedAxis == 1)
    _y = 0.0;
  else if (_currentLockedAxis == 2)
    _x = 0.0;
  SetState(IVGestureRecognizerStateChanged);
  _previousX = _x;
  _previousY = _y;
}
