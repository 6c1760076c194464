/*
 * Drags three sliders, X, Y and Z, with one hand. SetDragButton ties the recognizer to hand and
 * button, and its begin, change and end callbacks carry the drag. In lock mode each change goes
 * through SliderSelection, which picks one axis from the hand's travel, and LockAxis then shifts
 * the other two sliders along it; otherwise the begin step activates all three at once. The father
 * hears of each step, and FinishDrag closes the drag, whether the gesture ended or the manipulator
 * went to sleep or was deactivated first.
 */
#include "VekQoMultiSliderManip.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoActivationBehavior.h"
#include "VekQoClassMacros.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoDragBeginNotification.h"
#include "VekQoDragChangeNotification.h"
#include "VekQoDragEndNotification.h"
#include "VekQoGeometricalArea.h"
#include "VekQoMultipleValueChangeNotification.h"
#include "VekQoSliderManip.h"
#include "VekQoSliderManipShared.h"

VekQoImplementClass(VekQoMultiSliderManip, 1, VekQoManipulator, "VekNull")

namespace {
// Given to SetDragButton as the hand, this takes the drag callbacks off.
const unsigned int kNoHand = 0xFFFFFFFFu;

// X, Y and Z: the Y slider runs along local Z, the Z slider along local Y.
struct SliderKind {
  // Also the key by which DesactivateSlider finds the child, so a slider handed in is renamed to
  // it.
  const char* name;
  VekMathVector direction;
  VekVisColor color;
};
// The position here is the axis index used throughout, 0 to 2; _lockedAxis holds that index plus
// 1, with 0 for none.
const SliderKind kKinds[3] = {{"XSlider", VekMathVector(1, 0, 0), VekVisColor(255, 0, 0, 255)},
                              {"YSlider", VekMathVector(0, 0, 1), VekVisColor(0, 255, 0, 255)},
                              {"ZSlider", VekMathVector(0, 1, 0), VekVisColor(0, 0, 255, 255)}};

// A cube from -150 to 450 on each axis: a slider of length 300 starting at 0 has 150 to spare at
// either end.
VekQoBox AreaBox() {
  return VekQoBox(VekMathPoint(-150, -150, -150), VekMathVector(600, 0, 0), VekMathVector(0, 600, 0),
                  VekMathVector(0, 0, 600));
}

// Asks for the position only to learn whether it can be read; the point itself is dropped.
bool HandReadable() {
  VekMathPoint p;
  return SUCCEEDED(VekImmersiveServices::TrackerLocationPointInWord(VekImmersiveServices::PrimaryHandID(), p));
}

}  // namespace

using VekQoSliderManipShared::MadeOnDemand;
using VekQoSliderManipShared::ReleaseSlot;

VekQoMultiSliderManip::VekQoMultiSliderManip(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  // A slider that cannot be made leaves a null pointer, which the other methods test for.
  for (int axis = 0; axis < 3; ++axis) _pSliders[axis] = MakeSlider(axis, 3);
  FinishConstruction();
}

VekQoMultiSliderManip::VekQoMultiSliderManip(const VekUnicodeString& name, VekQoSliderManip* x, VekQoSliderManip* y,
                                             VekQoSliderManip* z, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  VekQoSliderManip* given[3] = {x, y, z};
  // Given (a, a, b), X takes a, Y stays null and Z takes b.
  for (int axis = 0; axis < 3; ++axis) {
    VekQoSliderManip* s = given[axis];
    // A slider given twice is taken once: the second time it counts as none.
    if (!s || std::find(given, given + axis, s) != given + axis) continue;
    // Set before Add, so the child goes in under its final name. A slider refused below keeps this
    // new name and direction.
    s->SetDirection(kKinds[axis].direction);
    s->SetName(kKinds[axis].name);
    // Refused, it stays the caller's, reference and all.
    if (FAILED(Add(s, 0))) continue;
    s->SetFather(this);
    _pSliders[axis] = s;  // the caller's reference
    // The slider must not wake by itself: this manipulator activates it and puts it to sleep
    // during a drag.
    s->RemoveActivationBehavior();
  }
  FinishConstruction();
}

// What both constructors do once the sliders are there.
void VekQoMultiSliderManip::FinishConstruction() {
  // Has to exist before Initialization, where SetDragButton gives it its hand and trigger. Without
  // it the sliders still work, but this class has no drag.
  _pDragRecognizer = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  if (_pDragRecognizer) AddGestureRecognizer(_pDragRecognizer);
  Initialization();
}

VekQoSliderManip* VekQoMultiSliderManip::MakeSlider(int axis, VekCommandMode mode) {
  const SliderKind& kind = kKinds[axis];
  auto* s = new (std::nothrow) VekQoSliderManip(kind.name, mode);
  if (!s) return nullptr;
  s->SetFather(this);
  s->SetDirection(kind.direction);
  s->SetLength(300);
  s->SetMinVal(0);
  s->SetMaxVal(100);
  s->SetBarColor(kind.color);
  s->RemoveActivationBehavior();
  // A slider the manipulator refuses is let go of completely, father and creation reference, and
  // the caller gets null.
  if (FAILED(Add(s, 0))) {
    s->SetFather(nullptr);
    s->Release();
    return nullptr;
  }
  return s;  // the creation reference is the pointer's
}

// The sliders' activation is stopped by name while they are still children, and their references
// go after that. The recognizer comes off before the representations are removed.
VekQoMultiSliderManip::~VekQoMultiSliderManip() {
  for (const SliderKind& kind : kKinds) DesactivateSlider(kind.name);
  for (VekQoSliderManip*& s : _pSliders) ReleaseSlot(s);
  ReleaseSlot(_pMultipleValueChange);
  ReleaseSlot(_pDragBegin);
  ReleaseSlot(_pDragChange);
  ReleaseSlot(_pDragEnd);
  DestroyGestureRecognizer();
  RemoveAllReps(0);
  Update();
}

HRESULT VekQoMultiSliderManip::Initialization() {
  InitActivationBehavior();
  SetDragButton(VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::PrimaryTriggerButton());
  // Lines the sliders up from the start. Each call moves the other two to the point of its own
  // axis, so they are ready before the first drag.
  if (_lockMode) {
    LockXAxis();
    LockYAxis();
    LockZAxis();
  }
  return S_OK;
}

HRESULT VekQoMultiSliderManip::InitActivationBehavior() {
  auto* contact = new (std::nothrow) VekQoContactActivationBehavior(Name());
  if (!contact) return E_FAIL;
  // Follows the primary hand, the same one the drag button is set for.
  contact->SetAtomicID(VekImmersiveServices::PrimaryHandID());
  const HRESULT hr = SetActivationBehavior(contact);
  contact->Release();
  return hr;
}

// ---- Sliders --------------------------------------------------------------

VekQoSliderManip* VekQoMultiSliderManip::GetSlider(int axis, unsigned char create) {
  if (!_pSliders[axis] && create == 1) _pSliders[axis] = MakeSlider(axis, 3);
  return _pSliders[axis];
}
VekQoSliderManip* VekQoMultiSliderManip::GetXSlider(unsigned char create) { return GetSlider(0, create); }
VekQoSliderManip* VekQoMultiSliderManip::GetYSlider(unsigned char create) { return GetSlider(1, create); }
VekQoSliderManip* VekQoMultiSliderManip::GetZSlider(unsigned char create) { return GetSlider(2, create); }

HRESULT VekQoMultiSliderManip::SetSlider(int axis, VekQoSliderManip* slider) {
  // A slider that is no child lives as long as the pointer does.
  if (slider) slider->AddRef();
  // Released after the AddRef above: setting the slider already there would otherwise risk
  // dropping its last reference in between.
  ReleaseSlot(_pSliders[axis]);
  _pSliders[axis] = slider;
  return S_OK;
}
HRESULT VekQoMultiSliderManip::SetXSlider(VekQoSliderManip* slider) { return SetSlider(0, slider); }
HRESULT VekQoMultiSliderManip::SetYSlider(VekQoSliderManip* slider) { return SetSlider(1, slider); }
HRESULT VekQoMultiSliderManip::SetZSlider(VekQoSliderManip* slider) { return SetSlider(2, slider); }

// A missing slider reads as 0.0 with S_OK, so the result does not tell whether there is one. The
// setters likewise return S_OK and drop the value.
HRESULT VekQoMultiSliderManip::GetXVal(double& value) const {
  value = 0.0;
  return _pSliders[0] ? _pSliders[0]->GetValue(value) : S_OK;
}
HRESULT VekQoMultiSliderManip::GetYVal(double& value) const {
  value = 0.0;
  return _pSliders[1] ? _pSliders[1]->GetValue(value) : S_OK;
}
HRESULT VekQoMultiSliderManip::GetZVal(double& value) const {
  value = 0.0;
  return _pSliders[2] ? _pSliders[2]->GetValue(value) : S_OK;
}
HRESULT VekQoMultiSliderManip::SetXVal(const double& value) {
  return _pSliders[0] ? _pSliders[0]->SetValue(value) : S_OK;
}
HRESULT VekQoMultiSliderManip::SetYVal(const double& value) {
  return _pSliders[1] ? _pSliders[1]->SetValue(value) : S_OK;
}
HRESULT VekQoMultiSliderManip::SetZVal(const double& value) {
  return _pSliders[2] ? _pSliders[2]->SetValue(value) : S_OK;
}

// Carries the other two sliders to the current point of this one. With X locked at a point value
// of 120, Y and Z both get MoveSlider with direction (1, 0, 0) and 120.
HRESULT VekQoMultiSliderManip::LockAxis(int axis) {
  VekQoSliderManip* locked = _pSliders[axis];
  if (!locked) return S_OK;
  VekMathVector direction;
  double pointValue = 0.0;
  locked->GetDirection(direction);
  locked->GetPointValue(pointValue);
  for (int other = 0; other < 3; ++other)
    if (other != axis && _pSliders[other]) _pSliders[other]->MoveSlider(direction, pointValue);
  return S_OK;
}
HRESULT VekQoMultiSliderManip::LockXAxis() { return LockAxis(0); }
HRESULT VekQoMultiSliderManip::LockYAxis() { return LockAxis(1); }
HRESULT VekQoMultiSliderManip::LockZAxis() { return LockAxis(2); }

// A null slider is passed over with S_OK, so loops over the three need no test of their own.
HRESULT VekQoMultiSliderManip::ActivateManip(VekQoManipulator* m) { return m ? m->Activate(1, 1) : S_OK; }
HRESULT VekQoMultiSliderManip::SleepManip(VekQoManipulator* m) { return m ? m->Sleep(1, 1) : S_OK; }

// Stops the child's activation behaviour, not the child itself. A child without one is still S_OK;
// E_FAIL means no slider goes by that name.
HRESULT VekQoMultiSliderManip::DesactivateSlider(const VekUnicodeString& name) {
  VekQoManipulator* child = Manip(name);
  if (!child || !child->IsAKindOf("VekQoSliderManip")) return E_FAIL;
  if (VekQoActivationBehavior* b = child->ActivationBehavior()) b->Desactivate();
  return S_OK;
}

// ---- Drag button ----------------------------------------------------------

void VekQoMultiSliderManip::RegisterDragCallbacks() {
  // Once: a second set of callbacks would run each step twice.
  if (!_pDragRecognizer || _callbacksRegistered) return;
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification(),
                           static_cast<VekCommandMethod>(&VekQoMultiSliderManip::OnDragBegin), nullptr);
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification(),
                           static_cast<VekCommandMethod>(&VekQoMultiSliderManip::OnDragChanged), nullptr);
  AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification(),
                           static_cast<VekCommandMethod>(&VekQoMultiSliderManip::OnDragEnded), nullptr);
  _callbacksRegistered = 1;
}

// Does nothing unless the callbacks are on, and clears the flag so that they can be registered
// again.
void VekQoMultiSliderManip::RemoveDragCallbacks() {
  if (!_pDragRecognizer || !_callbacksRegistered) return;
  RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification());
  RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification());
  RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification());
  _callbacksRegistered = 0;
}

HRESULT VekQoMultiSliderManip::SetDragButton(const unsigned int& hand, const unsigned int& button) {
  // Takes off this object's own callbacks; the sliders keep the hand and button they had.
  if (hand == kNoHand) {
    RemoveDragCallbacks();
    return S_OK;
  }
  if (_pDragRecognizer) {
    _pDragRecognizer->SetHandAtomicID(hand);
    _pDragRecognizer->SetTriggerAtomicID(button);  // listens to it too
    RegisterDragCallbacks();
  }
  // The sliders get the same pair, so they and this manipulator answer to one trigger.
  for (VekQoSliderManip* s : _pSliders)
    if (s) s->SetDragButton(hand, button);
  return S_OK;
}

HRESULT VekQoMultiSliderManip::DestroyGestureRecognizer() {
  // Needs the recognizer, so it runs before the recognizers are destroyed. The pointer is then
  // cleared, since the other methods take non-null to mean usable.
  RemoveDragCallbacks();
  const HRESULT hr = RemoveAndDestroyAllGestureRecognizers();
  _pDragRecognizer = nullptr;
  return hr;
}

// ---- Selection ------------------------------------------------------------

double VekQoMultiSliderManip::GetValueProjectedOnSlider(VekQoSliderManip* slider) {
  // The hand is projected on the slider's line in world space, then brought into local space and
  // measured along the slider's direction. With no offset or rotation, an X slider from (0, 0, 0)
  // to (300, 0, 0) and a hand at (120, 40, 5) give 120. That is a distance, not the slider's
  // value, and 0.0 also stands for failure.
  if (!slider) return 0.0;
  VekMathPoint hand;  // the origin: the call adds the hand's position to it
  if (FAILED(VekImmersiveServices::TrackerLocationPointInWord(VekImmersiveServices::PrimaryHandID(), hand)))
    return 0.0;
  VekMathPoint start, end;
  slider->GetStartPointInWorldRef(start);
  slider->GetEndPointInWorldRef(end);
  VekMathTransformation toLocal;
  if (FAILED(Position().ComputeInverse(toLocal))) return 0.0;
  VekMathVector direction;
  slider->GetDirection(direction);
  return VekQoSliderManipShared::AlongAxis(toLocal * VekQoSliderManipShared::ProjectOnLine(hand, start, end), direction);
}

// Signed travel since the reference: a projection of 120 against 150 gives -30.
double VekQoMultiSliderManip::ComputeDifference(VekQoSliderManip* slider, const double& reference) {
  return slider ? GetValueProjectedOnSlider(slider) - reference : 0.0;
}

// Axes without a slider get 0.
void VekQoMultiSliderManip::BeginAtHand(double* coordinates) {
  for (int axis = 0; axis < 3; ++axis) coordinates[axis] = GetValueProjectedOnSlider(_pSliders[axis]);
}

HRESULT VekQoMultiSliderManip::SliderSelection() {
  double p[3];
  BeginAtHand(p);
  // Two phases share this method: the first keeps the chosen axis and watches for a stop or a
  // sideways drift, the second, further down, chooses. _begin is where travel is counted from,
  // _last the previous place on the locked axis.
  if (_lockedAxis != 0 && _reselect != 1) {
    // Keeping the axis while the hand goes on along it.
    const int m = _lockedAxis - 1;
    // The two axes that are not m: 1 and 2 for 0, 0 and 2 for 1, 0 and 1 for 2.
    const int o1 = m == 0 ? 1 : 0, o2 = m == 2 ? 1 : 2;
    const double step = _pSliders[m] ? p[m] - _last[m] : 0.0;
    // _firstChange holds the stop test back for the change right after a choice, when the hand has
    // hardly left _last.
    if (std::fabs(step) < _stillDistance && _firstChange == 0) {
      // Stopped: the choice starts again from here; the slider stays active until then.
      _lockedAxis = 0;
      std::copy(p, p + 3, _begin);
      return S_OK;
    }
    // The larger of the two sideways travels, signs kept.
    const double side = std::max(_pSliders[o1] ? p[o1] - _begin[o1] : 0.0, _pSliders[o2] ? p[o2] - _begin[o2] : 0.0);
    // Both tests must pass. With a drift distance of 20 and a difference distance of 10, say, 5
    // along the axis and 40 sideways do: 40 is over 20, and 35 over 10.
    if (std::fabs(side) > _driftDistance &&
        std::fabs(std::fabs(p[m] - _begin[m]) - std::fabs(side)) > _differenceDistance) {
      std::copy(p, p + 3, _begin);
      // The axis stays locked for this change; the next one goes to the choosing part, counting
      // from the new _begin.
      _reselect = 1;
    }
    _last[m] = p[m];
    _firstChange = 0;
    return S_OK;
  }
  // Choosing an axis: the first of the farthest travels, once it reaches the choose distance.
  double travel[3];
  // A missing slider travels 0, so it is not chosen as long as the choose distance is above 0.
  for (int axis = 0; axis < 3; ++axis) travel[axis] = _pSliders[axis] ? std::fabs(p[axis] - _begin[axis]) : 0.0;
  const double farthest = *std::max_element(travel, travel + 3);
  if (farthest < _chooseDistance) {
    // Reached with an axis still locked after a drift: the hand has not gone far enough for a new
    // choice, so the old slider sleeps and no axis is locked.
    if (_lockedAxis != 0) SleepManip(_pSliders[_lockedAxis - 1]);
    _lockedAxis = 0;
    return S_OK;
  }
  // The exact comparison holds because farthest is a copy of one of the three. Travels of 12, 40
  // and 40 choose index 1, which makes _lockedAxis 2.
  const int chosen = static_cast<int>(std::find(travel, travel + 3, farthest) - travel);
  _lockedAxis = chosen + 1;
  ActivateManip(_pSliders[chosen]);
  for (int axis = 0; axis < 3; ++axis)
    if (axis != chosen) SleepManip(_pSliders[axis]);
  // Both start from the place of the choice, so the next change measures its step and its drift
  // from here.
  std::copy(p, p + 3, _begin);
  std::copy(p, p + 3, _last);
  _reselect = 0;
  _firstChange = 1;
  return S_OK;
}

// ---- Drag -----------------------------------------------------------------

void VekQoMultiSliderManip::OnDragBegin(VekCommand*, VekNotification*, void*) {
  _dragging = 1;
  if (_lockMode) {
    // A hand that cannot be read leaves the choice as it stands.
    if (HandReadable()) {
      BeginAtHand(_begin);
      _lockedAxis = 0;
      _reselect = 0;
    }
  } else {
    for (VekQoSliderManip* s : _pSliders) ActivateManip(s);
  }
  SendToFather(GetDragBeginNotification());
}

void VekQoMultiSliderManip::OnDragChanged(VekCommand*, VekNotification*, void*) {
  // Changes that arrive after the drag was cut short are ignored.
  if (!_dragging) return;
  if (_lockMode && HandReadable()) {
    SliderSelection();
    // Tested after the selection, which may just have dropped the axis; then no slider is moved.
    if (_lockedAxis != 0) LockAxis(_lockedAxis - 1);
  }
  SendToFather(GetDragChangeNotification());
}

void VekQoMultiSliderManip::OnDragEnded(VekCommand*, VekNotification*, void*) {
  if (_dragging) FinishDrag();
}

void VekQoMultiSliderManip::FinishDrag() {
  // Cleared before sliders and father are told, so an end that comes in meanwhile does not finish
  // the drag twice. The father gets the final values first, then the end of the drag.
  _dragging = 0;
  if (_lockMode) {
    _lockedAxis = 0;
    std::fill(_last, _last + 3, 0.0);
  }
  for (VekQoSliderManip* s : _pSliders) SleepManip(s);
  SendToFather(GetMultipleValueChangeNotification());
  SendToFather(GetDragEndNotification());
}

// For leaving the active state in mid-drag. _dragging is tested again after the trigger is read,
// in case the end has come through OnDragEnded by then: FinishDrag must run once per drag.
void VekQoMultiSliderManip::CutDragShort() {
  if (!_dragging) return;
  VekQoSliderManipShared::ReadTrigger(_pDragRecognizer);
  if (_dragging) FinishDrag();
}

void VekQoMultiSliderManip::SendToFather(VekNotification* notification) {
  // A notification that could not be made is null and is skipped; the drag goes on without it.
  if (notification) SendNotification(GetFather(), notification);
}

VekQoMultipleValueChangeNotification* VekQoMultiSliderManip::GetMultipleValueChangeNotification() {
  // One object serves each call and is filled again with the current values, so a receiver that
  // needs them later must copy them. The reference stays here until the destructor.
  VekQoMultipleValueChangeNotification* n = MadeOnDemand(_pMultipleValueChange);
  if (!n) return nullptr;
  // An axis without a slider is reported as 0.
  double x = 0.0, y = 0.0, z = 0.0;
  GetXVal(x);
  GetYVal(y);
  GetZVal(z);
  n->SetXVal(x);
  n->SetYVal(y);
  n->SetZVal(z);
  return n;
}
VekQoDragBeginNotification* VekQoMultiSliderManip::GetDragBeginNotification() { return MadeOnDemand(_pDragBegin); }
VekQoDragChangeNotification* VekQoMultiSliderManip::GetDragChangeNotification() {
  return MadeOnDemand(_pDragChange);
}
VekQoDragEndNotification* VekQoMultiSliderManip::GetDragEndNotification() { return MadeOnDemand(_pDragEnd); }

double VekQoMultiSliderManip::MapRange(double x, double a, double b, double c, double d) {
  return VekQoSliderManipShared::MapRange(x, a, b, c, d);
}

// ---- States ---------------------------------------------------------------

HRESULT VekQoMultiSliderManip::PreactivateInternal(double, unsigned char&) {
  DisplayInternal();
  return S_OK;
}

HRESULT VekQoMultiSliderManip::ActivateInternal(int, unsigned char&) {
  DisplayInternal();
  return S_OK;
}

HRESULT VekQoMultiSliderManip::SleepInternal(int, unsigned char&) {
  // A sleeping manipulator stays visible, but its drag is closed, so the father still gets the
  // values and the end.
  CutDragShort();
  DisplayInternal();
  return S_OK;
}

HRESULT VekQoMultiSliderManip::DesactivateInternal(int, unsigned char&) {
  // The recognizer stays: the base has stopped it and starts it again at the next activation.
  CutDragShort();
  // Deactivation is the one state change here that hides the representations; preactivation,
  // activation and sleep show them.
  HideInternal();
  return S_OK;
}

// ---- Reps and area --------------------------------------------------------

HRESULT VekQoMultiSliderManip::DisplayInternal() {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->SetAllRepsVisibility(1) : E_FAIL;
}
HRESULT VekQoMultiSliderManip::HideInternal() {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->SetAllRepsVisibility(0) : E_FAIL;
}
// The cursor methods accept their calls and do nothing.
HRESULT VekQoMultiSliderManip::UpdateCursor(const VekMathPoint&, const double&, const VekVisColor&, unsigned char) {
  return S_OK;
}
HRESULT VekQoMultiSliderManip::UpdateCursor() { return S_OK; }
HRESULT VekQoMultiSliderManip::MoveCursor(double) { return S_OK; }

HRESULT VekQoMultiSliderManip::AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->AddRep(name, rep) : E_FAIL;
  // The display is refreshed when update is exactly 1, even if the representation was not added;
  // the result still tells which it was.
  if (update == 1) Update();
  return hr;
}
HRESULT VekQoMultiSliderManip::RemoveRep(const VekUnicodeString& name, unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  // Destroys the representation as well, so a pointer got earlier from GetRep must not be used
  // afterwards.
  const HRESULT hr = d ? d->RemoveAndDestroyRep(name) : E_FAIL;
  if (update == 1) Update();
  return hr;
}
HRESULT VekQoMultiSliderManip::RemoveAllReps(unsigned char update) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->RemoveAndDestroyAllReps() : E_FAIL;
  if (update == 1) Update();
  return hr;
}
HRESULT VekQoMultiSliderManip::SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->SetRepVisibility(name, visible) : E_FAIL;
  // Takes no update flag: each call refreshes, so many changes in a row cost as many refreshes.
  Update();
  return hr;
}
Vek3DBagRep* VekQoMultiSliderManip::GetRep(const VekUnicodeString& name) {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->Rep(name) : nullptr;
}

// Gives the area the same cube that GetMinimumAreaBox returns, so the two agree. A failed
// allocation returns null.
VekQoGeometricalArea* VekQoMultiSliderManip::CreateGeometricalArea() {
  auto* area = new (std::nothrow) VekQoGeometricalArea(Name() + VekUnicodeString("_GeomArea"));
  if (area) area->SetLayoutingBoundingBox(AreaBox());
  return area;
}

VekQoBox VekQoMultiSliderManip::GetMinimumAreaBox() { return AreaBox(); }
