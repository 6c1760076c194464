/*
 * Follows two hands and their trigger buttons as one gesture. Button events count how many of the
 * two buttons are held and drive the steps from possible through began to ended or canceled;
 * tracker events move the stored poses forward while the gesture runs. Each hand has a current, a
 * previous and an initial pose, which the length methods compare between the hands, and a list of
 * the poses read. ResetGestureData clears all of these together with the button states.
 */
#include "VekIVTwoHandedGestureRecognizer.h"

#include "IVDeviceButtonEvtArgs.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekIVTwoHandedGestureRecognizer, 1, VekIVGestureRecognizer, "VekNull")

VekIVTwoHandedGestureRecognizer::VekIVTwoHandedGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVGestureRecognizer(father, name) {
  _hand1AtomicId = VekImmersiveServices::PrimaryHandID();
  _button1AtomicId = VekImmersiveServices::TriggerButton(_hand1AtomicId);
  _hand2AtomicId = VekImmersiveServices::SecondaryHandID();
  _button2AtomicId = VekImmersiveServices::TriggerButton(_hand2AtomicId);
  VekIVTwoHandedGestureRecognizer::ResetGestureData();
}

VekIVTwoHandedGestureRecognizer::~VekIVTwoHandedGestureRecognizer() = default;

int VekIVTwoHandedGestureRecognizer::MaxLocationsItemsInList() { return 15; }

VekIVGestureRecognizerState VekIVTwoHandedGestureRecognizer::OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* button = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
  if (!button) return State();
  const unsigned int id = button->GetButtonId();
  const unsigned int state = button->GetState();
  if (id != _button1AtomicId && id != _button2AtomicId) return State();

  enum Step { None, Possible, Began, Ended, Canceled } step = None;
  // Counts the buttons down before this event, so it has to be taken before the new state is
  // stored below. Pressing one button finds 0 held and gives Possible, pressing the other finds 1
  // and gives Began, and letting either go finds 2 and gives Ended. Letting go of the first
  // without pressing the second finds 1 and gives Canceled.
  const unsigned int held = _button1State + _button2State;
  if (state == 1 && held == 0)
    step = Possible;
  else if (state == 1 && held == 1)
    step = Began;
  else if (state == 0 && held == 2)
    step = Ended;
  else if (state == 0 && held == 1)
    step = Canceled;

  if (id == _button1AtomicId)
    _button1State = state;
  else
    _button2State = state;

  if (step == Began || step == Ended) {
    RestartHand(_hand1AtomicId, _tracker1, _previousTracker1, _initialTracker1, _hand1Locations);
    RestartHand(_hand2AtomicId, _tracker2, _previousTracker2, _initialTracker2, _hand2Locations);
  }
  switch (step) {
    case Possible: OnTwoHandedGesturePossible(); break;
    case Began: OnTwoHandedGestureBegan(); break;
    case Ended:
      // The hook runs before the reset so that it still finds the poses. The reset zeroes both
      // button states, so when the second button is let go later, the held count is 0 and no step
      // follows.
      OnTwoHandedGestureEnded();
      ResetGestureData();
      OnTwoHandedGestureUnknown();
      break;
    case Canceled: OnTwoHandedGestureCanceled(); break;
    case None: break;
  }
  return State();
}

VekIVGestureRecognizerState VekIVTwoHandedGestureRecognizer::OnTrackerEvent(unsigned int trackerId, void*) {
  if (trackerId != _hand1AtomicId && trackerId != _hand2AtomicId) return State();
  if (State() != IVGestureRecognizerStateBegan && State() != IVGestureRecognizerStateChanged) return State();
  // An event from either hand advances both, so the two current poses are read in the same call.
  AdvanceHand(_hand1AtomicId, _tracker1, _previousTracker1, _hand1Locations);
  if (AdvanceHand(_hand2AtomicId, _tracker2, _previousTracker2, _hand2Locations)) OnTwoHandedGestureChanged();
  return State();
}

void VekIVTwoHandedGestureRecognizer::RestartHand(unsigned int hand, VekMathTransformation& current,
                                                  VekMathTransformation& previous, VekMathTransformation& initial,
                                                  VekListValVekMathTransformation& locations) {
  VekMathTransformation pose;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(hand, pose))) return;
  // All three poses start equal, so the first change is measured from the place where the hand was
  // restarted. A failed read leaves the old values.
  current = previous = initial = pose;
  locations.Append(pose);
}

bool VekIVTwoHandedGestureRecognizer::AdvanceHand(unsigned int hand, VekMathTransformation& current,
                                                  VekMathTransformation& previous,
                                                  VekListValVekMathTransformation& locations) {
  // The pose is read into a local first, so a failed read leaves both current and previous
  // untouched.
  VekMathTransformation pose;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(hand, pose))) return false;
  previous = current;
  current = pose;
  locations.Append(pose);
  return true;
}

float VekIVTwoHandedGestureRecognizer::GetLengthBetweenTracker() const {
  return VekQoMathServices::LenghtBetween(_tracker1, _tracker2);
}

float VekIVTwoHandedGestureRecognizer::GetPreviousLengthBetweenTracker() const {
  return VekQoMathServices::LenghtBetween(_previousTracker1, _previousTracker2);
}

float VekIVTwoHandedGestureRecognizer::GetInitialLengthBetweenTracker() const {
  return VekQoMathServices::LenghtBetween(_initialTracker1, _initialTracker2);
}

unsigned char VekIVTwoHandedGestureRecognizer::IsHandActivated(unsigned int hand) const {
  if (hand == _hand1AtomicId) return _button1State > 0 ? 1 : 0;
  if (hand == _hand2AtomicId) return _button2State > 0 ? 1 : 0;
  return 0;
}

void VekIVTwoHandedGestureRecognizer::ResetGestureData() {
  _hand1Locations.RemoveAll();
  _hand2Locations.RemoveAll();
  _button1State = _button2State = 0;
  _tracker1 = _tracker2 = _previousTracker1 = _previousTracker2 = _initialTracker1 = _initialTracker2 =
      VekMathTransformation();
}

HRESULT VekIVTwoHandedGestureRecognizer::RegisterHand1Location(VekMathTransformation& pose) {
  _hand1Locations.Append(pose);
  return S_OK;
}

HRESULT VekIVTwoHandedGestureRecognizer::RegisterHand2Location(VekMathTransformation& pose) {
  _hand2Locations.Append(pose);
  return S_OK;
}

// These bodies do nothing and leave State() as it is, while OnTrackerEvent passes poses on only in
// the Began or Changed state, which therefore has to be set elsewhere.
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureUnknown() {}
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGesturePossible() {}
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureBegan() {}
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureChanged() {}
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureEnded() {}
void VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureCanceled() {}
