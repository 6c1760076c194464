/*
 * Tracks one hand and its trigger button, and turns presses and releases into the start and end of
 * a drag. Button events and tracker updates both lead to PollTrigger, which reads the current
 * button state and has it compared with the last one. An update of the tracked hand then goes to
 * the drag or the move-over handling, depending on _dragging. Poses are kept with their times in
 * _gestureData, from which getDt takes its interval.
 */
#include "VekIVSingleHandedGestureRecognizer.h"

#include "IVDeviceButtonEvtArgs.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VisGetSystemTime.h"

VekQoImplementClass(VekIVSingleHandedGestureRecognizer, 1, VekIVGestureRecognizer, "VekNull")

namespace {
// Trigger ids from here on are not polled at tracker updates.
const unsigned int kFirstUnpolledTrigger = 23;
}  // namespace

VekIVSingleHandedGestureRecognizer::VekIVSingleHandedGestureRecognizer(VekCommand* father)
    : VekIVSingleHandedGestureRecognizer(father, VekString("VekIVSingleHandedGestureRecognizer")) {}

VekIVSingleHandedGestureRecognizer::VekIVSingleHandedGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVGestureRecognizer(father, name) {
  _gestureData.SetMaxNbOfLastInData(2);
}

VekIVSingleHandedGestureRecognizer::~VekIVSingleHandedGestureRecognizer() = default;

unsigned char VekIVSingleHandedGestureRecognizer::Debug() { return 0; }

int VekIVSingleHandedGestureRecognizer::DefaultMaxLocationsItemsInList() { return 2; }

VekIVGestureRecognizerState VekIVSingleHandedGestureRecognizer::OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  return State();
}

VekIVGestureRecognizerState VekIVSingleHandedGestureRecognizer::OnButtonEvent(VekBaseUnknown*,
                                                                              VekSYPEventArgs* args) {
  // A recognizer deaf to buttons (a move-over) does not look at the event.
  if (_listenToButton != 1) return State();
  auto* button = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
  if (button && button->GetButtonId() == _triggerAtomicId) PollTrigger();
  return State();
}

VekIVGestureRecognizerState VekIVSingleHandedGestureRecognizer::OnTrackerEvent(unsigned int trackerId, void*) {
  if (trackerId != _handAtomicId) return State();
  // Polling comes before the test of _dragging, so a change of that flag during the poll already
  // decides how this same update is handled.
  if (_listenToButton != 0 && _triggerAtomicId < kFirstUnpolledTrigger) PollTrigger();
  if (_dragging == 1)
    OnDragChangedInternal();
  else
    OnMoveOverInternal();
  return State();
}

void VekIVSingleHandedGestureRecognizer::PollTrigger() {
  unsigned int state = 0xFFFFFFFFu;
  if (SUCCEEDED(VekImmersiveServices::GetButtonState(_triggerAtomicId, state))) OnButtonStateChangedInternal(state);
}

void VekIVSingleHandedGestureRecognizer::OnButtonStateChangedInternal(unsigned int state) {
  if (state == _lastButtonState) return;
  // A drag starts on the step from 0 to 1 and ends on the step from 1 to 0, and _dragging must
  // agree. A repeated state has already returned above, so one press seen through both an event
  // and a tracker poll starts one drag, not two.
  if (_lastButtonState == 0 && state == 1 && _dragging == 0)
    OnDragBeganInternal();
  else if (_lastButtonState == 1 && state == 0 && _dragging == 1)
    OnDragEndedInternal();
  _lastButtonState = state;
}

HRESULT VekIVSingleHandedGestureRecognizer::ActivateInternal() {
  _gestureData.RemoveAll();
  return S_OK;
}

HRESULT VekIVSingleHandedGestureRecognizer::DesactivateInternal() { return S_OK; }

void VekIVSingleHandedGestureRecognizer::ResetGestureData() {
  _lastButtonState = 0;
  _dragging = 0;
  _gestureData.RemoveAll();
}

long long VekIVSingleHandedGestureRecognizer::getDt() const {
  // Without a previous sample PreviousTime is -1, so a single sample at time 1000 would give 1001
  // instead of 0.
  if (_gestureData.Length() < 2) return 0;
  return _gestureData.Time() - _gestureData.PreviousTime();
}

HRESULT VekIVSingleHandedGestureRecognizer::RegisterCurrGestureData() {
  VekMathTransformation pose;
  // A pose that can't be read adds no sample, so the last one stored stays the latest.
  if (SUCCEEDED(VekImmersiveServices::TrackerLocationTransfInWord(_handAtomicId, pose)))
    _gestureData.Add(pose, VisGetSystemTime());
  return S_OK;
}

HRESULT VekIVSingleHandedGestureRecognizer::RegisterHandLocation(VekMathTransformation& pose, long long& time) {
  _gestureData.Add(pose, time);
  return S_OK;
}

void VekIVSingleHandedGestureRecognizer::OnMoveOver() {}
void VekIVSingleHandedGestureRecognizer::OnDragBegan() {}
void VekIVSingleHandedGestureRecognizer::OnDragChanged() {}
void VekIVSingleHandedGestureRecognizer::OnDragEnded() {}
