// The one-hand recognizers that follow a hand in space: each only sets states
// (and takes samples) in the hooks of the single-handed base.
#include <cmath>

#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekMathPlane.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"
#include "VekTolerance.h"

VekQoImplementClass(VekIVSpatialDragGestureRecognizer, 1, VekIVSingleHandedGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVSpatialMoveOverGestureRecognizer, 1, VekIVSingleHandedGestureRecognizer, "VekNull")
VekQoImplementClass(VekIVMultiDirectionalGestureRecognizer, 1, VekIVSingleHandedGestureRecognizer, "VekNull")

// --- spatial drag

VekIVSpatialDragGestureRecognizer::VekIVSpatialDragGestureRecognizer(VekCommand* father)
    : VekIVSpatialDragGestureRecognizer(father, VekString("VekIVSpatialDragGestureRecognizer")) {}

VekIVSpatialDragGestureRecognizer::VekIVSpatialDragGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVSingleHandedGestureRecognizer(father, name) {}

VekIVSpatialDragGestureRecognizer::~VekIVSpatialDragGestureRecognizer() = default;

unsigned char VekIVSpatialDragGestureRecognizer::Debug() { return 0; }

// Set the mode between drags: OnDragBegan takes the start location only if it is already on, and
// OnDragChanged measures from that location.
HRESULT VekIVSpatialDragGestureRecognizer::ActivateMinRecognitionDistance(const unsigned char& on) {
  _minDistanceMode = on;
  return S_OK;
}

// OnDragEnded leaves the state in Ended; the next move without a drag brings it back to Possible.
void VekIVSpatialDragGestureRecognizer::OnMoveOver() { SetState(IVGestureRecognizerStatePossible); }

// In distance mode the state is not touched here, and Began is left to OnDragChanged once the hand
// is far enough away.
void VekIVSpatialDragGestureRecognizer::OnDragBegan() {
  RegisterCurrGestureData();
  if (!_minDistanceMode) {
    SetState(IVGestureRecognizerStateBegan);
    return;
  }
  // An unreadable hand keeps the last start (the identity after a drag).
  VekImmersiveServices::TrackerLocationTransfInInteractiveContext(HandAtomicID(), _startLocation);
}

// The sample is registered before the distance test, so the data also covers the time of waiting.
void VekIVSpatialDragGestureRecognizer::OnDragChanged() {
  RegisterCurrGestureData();
  if (_minDistanceMode && !_minDistanceReached) {
    VekMathTransformation present;
    // A hand that cannot be read has not been seen to move away.
    if (FAILED(VekImmersiveServices::TrackerLocationTransfInInteractiveContext(HandAtomicID(), present))) return;
    // This is the distance from the start and not the path covered, so moving to and fro near the
    // start does not add up. The call that reaches it sets Began only; Changed starts with the
    // next one.
    if (VekQoMathServices::LenghtBetween(_startLocation, present) >= MinRecognitionDistance) {
      _minDistanceReached = 1;
      SetState(IVGestureRecognizerStateBegan);
    }
    return;
  }
  SetState(IVGestureRecognizerStateChanged);
}

// Ended is set while the samples are still there, and the reset follows. Clearing
// _minDistanceReached makes the next drag wait for its distance again.
void VekIVSpatialDragGestureRecognizer::OnDragEnded() {
  RegisterCurrGestureData();
  SetState(IVGestureRecognizerStateEnded);
  ResetGestureData();
  _minDistanceReached = 0;
  _startLocation = VekMathTransformation();
}

// --- spatial move-over

VekIVSpatialMoveOverGestureRecognizer::VekIVSpatialMoveOverGestureRecognizer(VekCommand* father)
    : VekIVSpatialMoveOverGestureRecognizer(father, VekString("VekIVSpatialMoveOverGestureRecognizer")) {}

VekIVSpatialMoveOverGestureRecognizer::VekIVSpatialMoveOverGestureRecognizer(VekCommand* father,
                                                                             const VekString& name)
    : VekIVSingleHandedGestureRecognizer(father, name) {
  SetState(IVGestureRecognizerStatePossible);
}

VekIVSpatialMoveOverGestureRecognizer::~VekIVSpatialMoveOverGestureRecognizer() = default;

unsigned char VekIVSpatialMoveOverGestureRecognizer::Debug() { return 0; }

// Each move registers a sample and sets Recognized anew; this class has no Began or Ended.
void VekIVSpatialMoveOverGestureRecognizer::OnMoveOver() {
  RegisterCurrGestureData();
  SetState(IVGestureRecognizerStateRecognized);
}

// --- multi-directional

namespace {
// Equal within the default tolerance, component by component.
bool NearlyEqual(const VekMathVector& a, const VekMathVector& b) {
  // The allowed gap grows with the component of the first vector, and the absolute part keeps it
  // above zero when that component is 0. With 0.001 absolute and 0.01 relative, a component of 1
  // would allow 0.01001 and one of 0 would allow 0.00001. Two zero vectors thus count as equal.
  const VekTolerance& tolerance = VekGetDefaultTolerance();
  const double absolute = tolerance.EpsgForLengthTest(), relative = tolerance.EpsForAngleTest();
  const double ca[3] = {a.GetX(), a.GetY(), a.GetZ()}, cb[3] = {b.GetX(), b.GetY(), b.GetZ()};
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(ca[i] - cb[i]) < (std::fabs(ca[i]) + absolute) * relative)) return false;
  return true;
}
}  // namespace

VekIVMultiDirectionalGestureRecognizer::VekIVMultiDirectionalGestureRecognizer(VekCommand* father)
    : VekIVMultiDirectionalGestureRecognizer(father, VekString("VekIVMultiDirectionalGestureRecognizer")) {}

VekIVMultiDirectionalGestureRecognizer::VekIVMultiDirectionalGestureRecognizer(VekCommand* father,
                                                                               const VekString& name)
    : VekIVSingleHandedGestureRecognizer(father, name) {
  SetState(IVGestureRecognizerStatePossible);
}

VekIVMultiDirectionalGestureRecognizer::~VekIVMultiDirectionalGestureRecognizer() = default;

unsigned char VekIVMultiDirectionalGestureRecognizer::Debug() { return 0; }

// Directions are added to those already there, with their lengths and duplicates kept. Lists count
// from 1.
void VekIVMultiDirectionalGestureRecognizer::AddDirections(VekListValVekMathVector& directions) {
  for (int i = 1; i <= directions.Size(); ++i) _directions.Append(directions[i]);
}

// The id 0xFFFFFFFF stands for no trigger: then plain movement is examined, otherwise only drags
// are, so just one of the two hooks does the work.
void VekIVMultiDirectionalGestureRecognizer::OnMoveOver() {
  if (TriggerAtomicID() == 0xFFFFFFFFu) DetectDirection();
}

void VekIVMultiDirectionalGestureRecognizer::OnDragChanged() {
  if (TriggerAtomicID() != 0xFFFFFFFFu) DetectDirection();
}

// Compares the movement since the first sample with the candidate directions and sets Changed only
// when the choice differs from the last one. Without candidates it returns before a sample is
// registered.
void VekIVMultiDirectionalGestureRecognizer::DetectDirection() {
  if (_directions.Size() == 0) return;
  RegisterCurrGestureData();
  const VekIVGestureDataSet& samples = GestureDataSet();
  const VekMathPoint began = VekQoMathServices::Point(samples.BeganPosition());
  const VekMathPoint current = VekQoMathServices::Point(samples.Position());
  // Without a plane normal nothing is projected: the whole movement counts.
  VekMathVector normal = _plane;
  // The test itself normalizes the copy in place, so the plane gets a unit normal while _plane
  // stays as it was set.
  const VekMathPoint projected =
      normal.Normalize() == S_OK ? VekMathPlane(began, normal).Project(current) : current;
  const VekMathVector inPlane = projected - began;
  const double length = inPlane.Norm();
  const double offPlane = (projected - current).Norm();
  const long long dt = samples.Time() - samples.BeganTime();

  double best = 0.0;
  VekMathVector found;
  // A hand too far off the plane matches nothing, and found stays zero. Where nothing was
  // projected the distance is 0, so a positive _projectionMax lets it through.
  if (_projectionMax > offPlane) {
    for (int i = 1; i <= _directions.Size(); ++i) {
      VekMathVector unit = _directions[i];
      unit.Normalize();  // a zero candidate stays zero and never qualifies
      // This is the advance along the candidate; divided by the length it is the cosine of the
      // angle between them. A move of (3, 4, 0) has length 5: candidate (1, 0, 0) gives 3 and 0.6,
      // candidate (0, 2, 0) gives 4 and 0.8. If both pass the limits, the second wins; at equal
      // advance the earlier one stays.
      const double s = inPlane.Dot(unit);
      // In this order, each strictly; s > 0 makes the length positive, and
      // without time between the samples no speed is measured.
      if (!(s > best) || !(s / length > _detectionThreshold)) continue;
      // The speed is the mean since the first sample, not that of the last step: a length of 50
      // over a time of 100 gives 0.5.
      if (dt <= 0 || !(length / static_cast<double>(dt) > _detectionSpeed)) continue;
      if (!(length > _detectionRadius)) continue;
      best = s;
      // The candidate is kept as it was added, not as a unit vector.
      found = _directions[i];
    }
  }
  // No match is a result too: going from a direction to none stores the zero vector and sets
  // Changed once, and further misses end here.
  if (NearlyEqual(found, _direction)) return;
  _direction = found;
  SetState(IVGestureRecognizerStateChanged);
}
