/*
 * Models a slider in an immersive scene: a value between a minimum and a maximum, shown as a
 * cursor on a bar and dragged with the primary hand. Setters and drags both turn the value into
 * _pointValue, a distance along _direction, and MoveCursor then redraws the cursor, the progress
 * bar and the value text. During a drag the hand pose is projected onto the bar and mapped back to
 * a value, while the father is told of the begin, the changes and the end. _dragging and _cutting
 * keep the drag callbacks and the state changes from finishing the same drag twice.
 */
#include "VekQoSliderManip.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoActivationBehavior.h"
#include "VekQoClassMacros.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoDragBeginNotification.h"
#include "VekQoDragChangeNotification.h"
#include "VekQoDragEndNotification.h"
#include "VekQoHapticFeedback.h"
#include "VekQoMathServices.h"
#include "VekQoSliderManipShared.h"
#include "VekQoValueChangeNotification.h"

VekQoImplementClass(VekQoSliderManip, 1, VekQoManipulator, "VekNull")

namespace {
const VekMathVector kX(1.0, 0.0, 0.0), kY(0.0, 1.0, 0.0), kZ(0.0, 0.0, 1.0);

// The comparison is exact: (-1, 0, 0) or a vector that is only nearly an axis is not accepted. The
// area computation relies on this when it looks for a coordinate equal to 1.0.
bool IsAxis(const VekMathVector& v) { return v == kX || v == kY || v == kZ; }

// Computed on halves, so that no range of finite doubles overflows: the same
// results as the plain formulas wherever those do not.
double Fraction(double value, double minimum, double maximum) {
  // For 25 in the range 0 to 100 the half span is 50 and the result is 12.5 / 50 = 0.25. Lerp is
  // the inverse and takes 0.25 back to 25. An empty range gives 0 instead of a division by zero.
  const double span = maximum / 2.0 - minimum / 2.0;
  return span == 0.0 ? 0.0 : (value / 2.0 - minimum / 2.0) / span;
}
double Lerp(double minimum, double maximum, double f) {
  return 2.0 * (minimum / 2.0 + f * (maximum / 2.0 - minimum / 2.0));
}
}  // namespace

using VekQoSliderManipShared::MadeOnDemand;
using VekQoSliderManipShared::ReleaseSlot;

VekQoSliderManip::VekQoSliderManip(const VekUnicodeString& name, VekCommandMode mode) : VekQoManipulator(name, mode) {
  // Everything is drawn first from the members' initial values. The progress bar goes from _start
  // to _start, so it has no extent until a MoveCursor stretches it.
  UpdateBar(_start, _end, _barDiameter, _barColor, 1);
  UpdateProgressBar(_start, _start, _progressDiameter, _progressColor, 1);
  UpdateCursor(_start, _cursorDiameter, _cursorColor, 1);
  UpdateLowerBoundaryVisu(1, 0);
  UpdateUpperBoundaryVisu(1, 0);

  if (auto* contact = new (std::nothrow) VekQoContactActivationBehavior(name)) {
    contact->SetAtomicID(VekImmersiveServices::PrimaryHandID());
    SetActivationBehavior(contact);
    contact->Release();
  }

  // If the recognizer cannot be allocated the slider still exists and can be set from code, but no
  // drag callback is connected; the methods that use _pDragRecognizer directly test it for null.
  _pDragRecognizer = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  if (!_pDragRecognizer) return;
  _pDragRecognizer->SetHandAtomicID(VekImmersiveServices::PrimaryHandID());
  _pDragRecognizer->SetTriggerAtomicID(VekImmersiveServices::PrimaryTriggerButton());
  AddGestureRecognizer(_pDragRecognizer);
  // Through the virtual slots: a subclass's own handlers are the ones called.
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification(),
                           static_cast<VekCommandMethod>(&VekQoSliderManip::OnDragBegin), nullptr);
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSliderManip::OnDragChanged), nullptr);
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSliderManip::OnDragEnded), nullptr);
}

VekQoSliderManip::~VekQoSliderManip() {
  ReleaseSlot(_pValueChange);
  ReleaseSlot(_pDragBegin);
  ReleaseSlot(_pDragChange);
  ReleaseSlot(_pDragEnd);
  DestroyGestureRecognizer();
  // Passing 0 skips the refresh inside RemoveAllReps; the Update that follows does it once.
  RemoveAllReps(0);
  Update();
}

// The callbacks are removed while the recognizer still exists, because its notifications are
// needed to name them. The pointer is then cleared, so a second call skips that part and
// SetDragButton becomes a no-op.
HRESULT VekQoSliderManip::DestroyGestureRecognizer() {
  if (_pDragRecognizer) {
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification());
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification());
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification());
  }
  const HRESULT hr = RemoveAndDestroyAllGestureRecognizers();
  _pDragRecognizer = nullptr;
  return hr;
}

// ---- Notifications --------------------------------------------------------

VekQoValueChangeNotification* VekQoSliderManip::GetValueChangeNotification() {
  if (VekQoValueChangeNotification* n = MadeOnDemand(_pValueChange)) {
    // The notification object is kept and reused, so the current value is written into it at each
    // request. A receiver that needs the value later should store the number, not the
    // notification.
    n->SetValue(_value);
    return n;
  }
  return nullptr;
}
VekQoDragBeginNotification* VekQoSliderManip::GetDragBeginNotification() { return MadeOnDemand(_pDragBegin); }
VekQoDragChangeNotification* VekQoSliderManip::GetDragChangeNotification() { return MadeOnDemand(_pDragChange); }
VekQoDragEndNotification* VekQoSliderManip::GetDragEndNotification() { return MadeOnDemand(_pDragEnd); }

void VekQoSliderManip::SendToFather(VekNotification* notification) {
  if (notification) SendNotification(GetFather(), notification);
}

double VekQoSliderManip::MapRange(double x, double a, double b, double c, double d) {
  return VekQoSliderManipShared::MapRange(x, a, b, c, d);
}

// ---- Value model ----------------------------------------------------------

double VekQoSliderManip::PointValueOf(double value) const {
  // Distance of a value along the bar: with a range of 0 to 200 and a length of 100, the value 50
  // lies at 25. The negated test also sends a negative length to 0, and an empty range gives 0 as
  // well.
  if (!(_length > 0.0) || _maximum == _minimum) return 0.0;
  return Fraction(value, _minimum, _maximum) * _length;
}

// The minimum is tested first, so with a minimum of 10 and a maximum of 0 a value of 5 gives 10.
double VekQoSliderManip::Clamped(double value) const {
  // Plain comparisons: a minimum above the maximum is accepted and still gives a defined result.
  if (value < _minimum) return _minimum;
  if (value > _maximum) return _maximum;
  return value;
}

// The multiple of the rounded step nearest to the value, counted from 0 (a
// remainder of half the step rounds down), with the rounding and the
// remainder of the truncated integers; snapped is 0 for a rounded step below 1.
double VekQoSliderManip::Snapped(double value, double& candidate, unsigned char& snapped) const {
  // With a step of 5, 12.3 becomes the integer 12, leaves a remainder of 2 and goes down to 10,
  // while 13 leaves 3, more than the half of 2, and goes up to 15. A step of 0.3 rounds to 0, so
  // the value is only clamped. The candidate is handed back before clamping: with a maximum of 14,
  // 13 yields the candidate 15 but returns 14.
  const double istep = std::trunc(_step + 0.5);
  snapped = istep >= 1.0 ? 1 : 0;
  if (!snapped) {
    candidate = value;
    return Clamped(value);
  }
  const double iv = std::trunc(value + 0.5);
  const double r = std::fmod(iv, istep);  // the sign of iv
  const double half = std::trunc(std::trunc(_step) / 2.0);
  candidate = r == 0.0 ? iv : r > half ? iv + (istep - r) : iv - r;
  return Clamped(candidate);
}

// A non-finite value is refused before any member changes. A value outside the range lands on the
// nearer bound without snapping, so in discrete mode a bound that is not a multiple of the step
// can still be reached. The father is not notified here; FinishDrag sends the value change.
HRESULT VekQoSliderManip::SetValue(const double& v) {
  if (!std::isfinite(v)) return E_FAIL;
  if (_minimum <= v && v <= _maximum) {
    _value = v;
    if (_discrete) {
      double candidate = v;
      unsigned char snapped = 0;
      _value = Snapped(v, candidate, snapped);
      // The unclamped candidate is remembered because UpdateCursor falls back on it during a drag
      // and clamps it at that moment, against the bounds then in force.
      if (snapped) _lastSnapped = candidate;
    }
  } else if (v < _minimum) {
    _value = _minimum;
  } else {
    _value = _maximum;
  }
  _pointValue = PointValueOf(_value);
  MoveCursor(_pointValue);
  return S_OK;
}

HRESULT VekQoSliderManip::GetValue(double& value) const {
  value = _value;
  return S_OK;
}
HRESULT VekQoSliderManip::GetPointValue(double& pointValue) const {
  pointValue = _pointValue;
  return S_OK;
}

HRESULT VekQoSliderManip::SetMinVal(const double& m) {
  if (!std::isfinite(m)) return E_FAIL;
  _minimum = m;
  // Raising the minimum above the value pulls the value and the remembered step along. Otherwise
  // the value stays but its place on the bar moves: with a length of 100, the value 50 in 0 to 100
  // goes from 50 to about 33.3 when the minimum becomes 25.
  if (m > _value) _value = _lastSnapped = m;
  _pointValue = PointValueOf(_value);
  MoveCursor(_pointValue);
  UpdateLowerBoundaryVisu(1, 0);
  return S_OK;
}

HRESULT VekQoSliderManip::SetMaxVal(const double& m) {
  if (!std::isfinite(m)) return E_FAIL;
  _maximum = m;
  if (_value > m) _value = _lastSnapped = m;
  _pointValue = PointValueOf(_value);
  MoveCursor(_pointValue);
  UpdateUpperBoundaryVisu(1, 0);
  return S_OK;
}

HRESULT VekQoSliderManip::GetMinVal(double& minimum) const {
  minimum = _minimum;
  return S_OK;
}
HRESULT VekQoSliderManip::GetMaxVal(double& maximum) const {
  maximum = _maximum;
  return S_OK;
}

HRESULT VekQoSliderManip::SetStepVal(const double& step) {
  if (!std::isfinite(step)) return E_FAIL;
  _step = step;
  return S_OK;
}
HRESULT VekQoSliderManip::GetStepVal(double& step) const {
  step = _step;
  return S_OK;
}

HRESULT VekQoSliderManip::SetDiscrete(const unsigned char& discrete) {
  _discrete = discrete;
  // Switching to 1 snaps the current value at once. Switching to 0 leaves the value where the last
  // snap put it.
  if (discrete == 1) {
    double candidate = _value;
    unsigned char snapped = 0;
    _value = Snapped(_value, candidate, snapped);
    if (snapped) _lastSnapped = candidate;
    _pointValue = PointValueOf(_value);
    MoveCursor(_pointValue);
  }
  UpdateStepsVisu(_discrete);
  return S_OK;
}
HRESULT VekQoSliderManip::GetDiscrete(unsigned char& discrete) const {
  discrete = _discrete;
  return S_OK;
}

// ---- Geometry -------------------------------------------------------------

HRESULT VekQoSliderManip::SetLength(const double& length) {
  if (!std::isfinite(length)) return E_FAIL;
  _length = length;
  _end = _start + _direction * length;
  UpdateBar(_start, _end, _barDiameter, _barColor, 1);
  InstallNewArea();
  return S_OK;
}
HRESULT VekQoSliderManip::GetLength(double& length) const {
  length = _length;
  return S_OK;
}

// A direction that is not an axis is refused with E_FAIL, yet the slider is still redrawn with the
// direction it already had. The new area is installed before the boundary texts, since their
// updates enlarge whichever area is current.
HRESULT VekQoSliderManip::SetDirection(const VekMathVector& direction) {
  const bool taken = IsAxis(direction);
  if (taken) _direction = direction;
  _end = _start + _direction * _length;
  const VekMathPoint cursor = VekMathPoint() + _direction * _pointValue;
  UpdateBar(_start, _end, _barDiameter, _barColor, 1);
  UpdateProgressBar(_start, cursor, _progressDiameter, _progressColor, 1);
  UpdateCursor(cursor, _cursorDiameter, _cursorColor, 1);
  UpdateStepsVisu(_discrete);
  SetNormal();
  InstallNewArea();
  UpdateLowerBoundaryVisu(1, 0);
  UpdateUpperBoundaryVisu(1, 0);
  return taken ? S_OK : E_FAIL;
}
HRESULT VekQoSliderManip::GetDirection(VekMathVector& direction) const {
  direction = _direction;
  return S_OK;
}

// Picks an axis perpendicular to the bar, along which GetValueTextPosition lifts the value text
// off the cursor.
HRESULT VekQoSliderManip::SetNormal() {
  if (_direction == kX || _direction == kY)
    _normal = kZ;
  else if (_direction == kZ)
    _normal = kX;
  return S_OK;
}

HRESULT VekQoSliderManip::SetStartPoint(const VekMathPoint& p) {
  _start = p;
  UpdateBar(_start, _end, _barDiameter, _barColor, 1);
  // The progress bar is collapsed onto the new start; the next MoveCursor or DrawBars sets its far
  // end again.
  UpdateProgressBar(_start, _start, _progressDiameter, _progressColor, 1);
  UpdateLowerBoundaryVisu(1, 0);
  return S_OK;
}

HRESULT VekQoSliderManip::SetEndPoint(const VekMathPoint& p) {
  _end = p;
  UpdateBar(_start, _end, _barDiameter, _barColor, 1);
  UpdateProgressBar(_start, _start, _progressDiameter, _progressColor, 1);
  UpdateCursor(_start, _cursorDiameter, _cursorColor, 1);
  UpdateUpperBoundaryVisu(1, 0);
  return S_OK;
}

HRESULT VekQoSliderManip::GetStartPointInLocalRef(VekMathPoint& p) const {
  p = _start;
  return S_OK;
}
HRESULT VekQoSliderManip::GetEndPointInLocalRef(VekMathPoint& p) const {
  p = _end;
  return S_OK;
}
HRESULT VekQoSliderManip::GetStartPointInWorldRef(VekMathPoint& p) const {
  p = Position() * _start;
  return S_OK;
}
HRESULT VekQoSliderManip::GetEndPointInWorldRef(VekMathPoint& p) const {
  p = Position() * _end;
  return S_OK;
}

// Expressed in the hand's own frame, since it is multiplied to the right of the hand pose. It
// shifts the point that is projected onto the bar and takes effect at the next cursor update.
HRESULT VekQoSliderManip::SetOffsetTransfo(const VekMathTransformation& t) {
  _offset = t;
  return S_OK;
}
HRESULT VekQoSliderManip::GetOffsetTransfo(VekMathTransformation& t) const {
  t = _offset;
  return S_OK;
}

HRESULT VekQoSliderManip::SetBarColor(const VekVisColor& color) {
  _barColor = color;
  return UpdateBar(_start, _end, _barDiameter, _barColor, 1);
}
HRESULT VekQoSliderManip::GetBarColor(VekVisColor& color) const {
  color = _barColor;
  return S_OK;
}

HRESULT VekQoSliderManip::MoveSlider(const VekMathVector& v, double d) {
  return SetPositionInFatherRef(VekMathTransformation(v * d), 0);
}

HRESULT VekQoSliderManip::SetSliderVisibility(const unsigned char& visible) {
  // A value other than 1 hides. Just the bar, the progress bar and the cursor are concerned; the
  // boundary and value texts keep their own visibility.
  DrawBars(visible == 1 ? 1 : 0);
  return S_OK;
}

// The bar, and the progress bar and the cursor where the value puts them.
void VekQoSliderManip::DrawBars(const unsigned char& visible) {
  const VekMathPoint cursor = VekMathPoint() + _direction * _pointValue;
  UpdateBar(_start, _end, _barDiameter, _barColor, visible);
  UpdateProgressBar(_start, cursor, _progressDiameter, _progressColor, visible);
  UpdateCursor(cursor, _cursorDiameter, _cursorColor, visible);
}

HRESULT VekQoSliderManip::SetDragButton(const unsigned int& hand, const unsigned int& button) {
  if (!_pDragRecognizer) return S_OK;
  _pDragRecognizer->SetHandAtomicID(hand);
  _pDragRecognizer->SetTriggerAtomicID(button);  // listens to it too
  return S_OK;
}

// ---- Drag -----------------------------------------------------------------

double VekQoSliderManip::GetValueProjectedOnSlider() {
  // The hand point is taken in world coordinates, projected onto the line through the bar's two
  // ends, brought back into the slider's frame and measured along _direction. The result is not
  // limited to the bar; UpdateCursor does that. A failure returns 0, which looks like a hand at
  // the origin, so UpdateCursor queries the tracker itself first.
  VekMathTransformation hand;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::PrimaryHandID(), hand)))
    return 0.0;
  // The hand point follows the hand alone: the slider's pose in its father
  // has no part in it, so turning the hand on the spot moves nothing.
  const VekMathPoint h = VekQoMathServices::Point(hand * _offset);
  const VekMathTransformation position = Position();
  VekMathTransformation toLocal;
  if (FAILED(position.ComputeInverse(toLocal))) return 0.0;
  const VekMathPoint onBar = VekQoSliderManipShared::ProjectOnLine(h, position * _start, position * _end);
  return VekQoSliderManipShared::AlongAxis(toLocal * onBar, _direction);
}

// Sets the value from the hand. If the tracker gives no pose, the value and the drawing stay as
// they were.
HRESULT VekQoSliderManip::UpdateCursor() {
  VekMathTransformation hand;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::PrimaryHandID(), hand)))
    return E_FAIL;
  const double p = GetValueProjectedOnSlider();
  // A bar without length has only its start: the minimum.
  double value = _minimum;
  if (_length > 0.0) {
    // The distance is held between 0 and the length before it is mapped: with a length of 100 and
    // a range of 0 to 10, a projection at 37 gives 3.7 and one at 130 gives 10.
    const double d = p > 0.0 ? std::min(_length, p) : 0.0;
    value = Lerp(_minimum, _maximum, d / _length);
  }
  if (_discrete) {
    double candidate = value;
    unsigned char snapped = 0;
    const double clamped = Snapped(value, candidate, snapped);
    if (snapped) {
      // The value changes step only within a fifth of a step of the candidate, which stops it from
      // flickering between two steps. With a step of 5 and 10 remembered, 12 and 13 both keep 10,
      // while 14.2 is within 1 of 15 and moves on to it.
      const double band = 0.2 * _step;
      const bool near = value > candidate ? candidate + band > value : value > candidate - band;
      if (near) _lastSnapped = candidate;
      value = Clamped(_lastSnapped);
    } else {
      value = clamped;
    }
  }
  _value = value;
  _pointValue = PointValueOf(value);
  MoveCursor(_pointValue);
  return S_OK;
}

// Last stage of the value setters and of the drag. The distance is counted from the local origin
// along _direction. Missing reps are ignored, so S_OK does not mean that something was drawn.
HRESULT VekQoSliderManip::MoveCursor(const double& pointValue) {
  UpdateCursor(VekMathPoint() + _direction * pointValue, _cursorDiameter);
  UpdateProgressBar(pointValue);
  UpdateCursorTextVisu(1);
  return S_OK;
}

void VekQoSliderManip::OnDragBegin(VekCommand*, VekNotification*, void*) {
  _dragging = 1;
  // Leaving the contact area while dragging must not put the slider to sleep.
  if (VekQoActivationBehavior* b = ActivationBehavior()) b->Desactivate();
  // The cursor goes to the hand before the father is told, so a father that reads the value on
  // this notification gets the new one.
  UpdateCursor();
  SendToFather(GetDragBeginNotification());
}

void VekQoSliderManip::OnDragChanged(VekCommand*, VekNotification*, void*) {
  if (!_dragging) return;
  // Kept to detect a change of step: in discrete mode the controller pulses when the value jumps,
  // not at each hand movement.
  const double before = _value;
  UpdateCursor();
  if (_discrete && _value != before)
    VekQoHapticFeedback::LaunchControllerFeedback(VekImmersiveServices::PrimaryHandID(), VekQoHapticFeedback_Strong);
  SendToFather(GetDragChangeNotification());
}

void VekQoSliderManip::OnDragEnded(VekCommand*, VekNotification*, void*) {
  // A drag that CutDragShort has already finished is not finished again when the recognizer
  // reports its end later.
  if (!_dragging) return;
  FinishDrag();
  if (_cutting) return;  // the state change in progress sees to the behaviour
  if (VekQoActivationBehavior* b = ActivationBehavior()) b->Activate();
}

// The flag is cleared before anything is sent, so a father that puts the slider to sleep in
// response finds no drag left to cut. The final value goes out before the end of the drag.
void VekQoSliderManip::FinishDrag() {
  _dragging = 0;
  UpdateGeometricalAreaWithUI();
  SendToFather(GetValueChangeNotification());
  SendToFather(GetDragEndNotification());
}

void VekQoSliderManip::CutDragShort() {
  if (!_dragging) return;
  _cutting = 1;
  // The trigger may be up already, its release handled by a recognizer
  // before ours: ours then ends its drag, and its next one begins cleanly.
  VekQoSliderManipShared::ReadTrigger(_pDragRecognizer);
  // Reading the trigger may already have run OnDragEnded and thus FinishDrag; the second test
  // keeps the father from receiving the closing notifications twice.
  if (_dragging) FinishDrag();
  _cutting = 0;
}

// ---- States ---------------------------------------------------------------

HRESULT VekQoSliderManip::PreactivateInternal(double, unsigned char&) {
  Display(1);
  return S_OK;
}

HRESULT VekQoSliderManip::ActivateInternal(int, unsigned char& notify) {
  Display(1);
  // Set before the text is rebuilt, because UpdateCursorTextVisu picks the text colour from this
  // flag.
  _highlighted = 1;
  UpdateCursorTextVisu(1);
  notify = 0;
  VekQoHapticFeedback::LaunchControllerFeedback(VekImmersiveServices::PrimaryHandID(), VekQoHapticFeedback_Short);
  return S_OK;
}

HRESULT VekQoSliderManip::SleepInternal(int, unsigned char&) {
  // An open drag is closed first, so the father receives its value and end notifications before
  // the slider changes to its sleeping look. The slider remains displayed.
  CutDragShort();
  Display(1);
  _highlighted = 0;
  UpdateCursorTextVisu(1);
  return S_OK;
}

HRESULT VekQoSliderManip::DesactivateInternal(int, unsigned char&) {
  // The recognizer stays: the base has stopped it and starts it again at the next activation.
  CutDragShort();
  Hide(1);
  return S_OK;
}
