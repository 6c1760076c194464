// The pan, pinch and rotate recognizers: the same states on the hooks of the
// two-handed base; the pinch also returns to Unknown after an end and gives
// the scale between the hands.
#include "VekIVSpatialPanGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekQoClassMacros.h"

// One macro below gives the three classes their shared hooks, so a change there reaches all of
// them. Its Ended and Cancelled hooks do not go on to Possible; that takes a call of
// OnTwoHandedGesturePossible, which runs the base's step before it sets the state.
VekQoImplementClass(VekIVSpatialPanGestureRecognizer, 1, VekIVTwoHandedGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVSpatialPinchGestureRecognizer, 1, VekIVTwoHandedGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVSpatialRotateGestureRecognizer, 1, VekIVTwoHandedGestureRecognizer, "VekNull")

#define VEKQO_TWO_HANDED_RECOGNIZER(cls)                                                             \
  cls::cls(VekCommand* father) : VekIVTwoHandedGestureRecognizer(father, VekString(#cls)) {           \
    SetState(IVGestureRecognizerStatePossible);                                                      \
  }                                                                                                  \
  cls::~cls() = default;                                                                             \
  unsigned char cls::Debug() { return 0; }                                                           \
  void cls::OnTwoHandedGesturePossible() {                                                           \
    VekIVTwoHandedGestureRecognizer::OnTwoHandedGesturePossible();                                   \
    SetState(IVGestureRecognizerStatePossible);                                                      \
  }                                                                                                  \
  void cls::OnTwoHandedGestureBegan() { SetState(IVGestureRecognizerStateBegan); }                   \
  void cls::OnTwoHandedGestureChanged() { SetState(IVGestureRecognizerStateChanged); }               \
  void cls::OnTwoHandedGestureEnded() { SetState(IVGestureRecognizerStateEnded); }                   \
  void cls::OnTwoHandedGestureCanceled() { SetState(IVGestureRecognizerStateCancelled); }

VEKQO_TWO_HANDED_RECOGNIZER(VekIVSpatialPanGestureRecognizer)
VEKQO_TWO_HANDED_RECOGNIZER(VekIVSpatialPinchGestureRecognizer)
VEKQO_TWO_HANDED_RECOGNIZER(VekIVSpatialRotateGestureRecognizer)

void VekIVSpatialPinchGestureRecognizer::OnTwoHandedGestureUnknown() {
  // The base's own step runs first, so the state changes to Unknown only when that is done.
  VekIVTwoHandedGestureRecognizer::OnTwoHandedGestureUnknown();
  SetState(IVGestureRecognizerStateUnknown);
}

namespace {
// A length of exactly 0 before gives 0.0 instead of a division by zero, so a caller that
// multiplies by the result must expect 0 as well as real scales.
float Ratio(float now, float before) { return before == 0.0f ? 0.0f : now / before; }
}  // namespace

// Measured against the initial length, this is the whole scale so far: 0.6 now and 0.4 at first
// give 1.5. It must not be multiplied up from call to call.
float VekIVSpatialPinchGestureRecognizer::Scale() {
  return Ratio(GetLengthBetweenTracker(), GetInitialLengthBetweenTracker());
}

// Measured against the previous length, this is one step only. With lengths 0.4, 0.5 and 0.6 the
// steps are 1.25 and 1.2, and their product is the 1.5 that Scale gives for 0.6 against 0.4.
float VekIVSpatialPinchGestureRecognizer::IterativeScale() {
  return Ratio(GetLengthBetweenTracker(), GetPreviousLengthBetweenTracker());
}
