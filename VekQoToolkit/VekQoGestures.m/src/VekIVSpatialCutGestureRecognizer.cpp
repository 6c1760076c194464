#include "VekIVSpatialCutGestureRecognizer.h"

#include "IVDeviceButtonEvtArgs.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekIVSpatialCutGestureRecognizer, 1, VekIVGestureRecognizer, "VekNull")

namespace {
// Segments of the stroke must be longer than this to count for its normal.
const double kMinSegment = 1.5;
// The whole stroke must be longer than this to have a normal.
const double kMinStroke = 30.0;
}  // namespace

VekIVSpatialCutGestureRecognizer::VekIVSpatialCutGestureRecognizer(VekCommand* father)
    : VekIVSpatialCutGestureRecognizer(father, VekString("VekIVSpatialCutGestureRecognizer")) {}

VekIVSpatialCutGestureRecognizer::VekIVSpatialCutGestureRecognizer(VekCommand* father, const VekString& name)
    : VekIVGestureRecognizer(father, name) {
  SetState(IVGestureRecognizerStatePossible);
}

VekIVSpatialCutGestureRecognizer::~VekIVSpatialCutGestureRecognizer() = default;

unsigned char VekIVSpatialCutGestureRecognizer::Debug() { return 0; }

bool VekIVSpatialCutGestureRecognizer::TakeLocation() {
  VekMathTransformation location;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(_handAtomicId, location))) return false;
  _locations.Append(location);
  return true;
}

VekIVGestureRecognizerState VekIVSpatialCutGestureRecognizer::OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* button = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
  if (!button || button->GetButtonId() != _triggerAtomicId) return State();
  const unsigned int state = button->GetState();
  if (_lastButtonState == 0 && state == 1) {
    if (TakeLocation()) SetState(IVGestureRecognizerStateBegan);
  } else if (_lastButtonState == 1 && state == 0) {
    // The release ends the stroke with what it has, also when this last
    // location cannot be read: a stroke left running would go on growing
    // with the trigger up and run into the next one.
    TakeLocation();
    SetState(HasEnoughData() ? IVGestureRecognizerStateEnded : IVGestureRecognizerStateFailed);
    _locations.RemoveAll();
    SetState(IVGestureRecognizerStatePossible);
  }
  _lastButtonState = state;
  return State();
}

VekIVGestureRecognizerState VekIVSpatialCutGestureRecognizer::OnTrackerEvent(unsigned int trackerId, void*) {
  if (trackerId != _handAtomicId) return State();
  if (State() != IVGestureRecognizerStateBegan && State() != IVGestureRecognizerStateChanged) return State();
  if (TakeLocation()) SetState(IVGestureRecognizerStateChanged);
  return State();
}

HRESULT VekIVSpatialCutGestureRecognizer::ComputePlaneNormal(VekMathVector& normal) {
  VekMathVector sum;
  double total = 0.0;
  const int n = _locations.Size();
  // Each segment starts where the last one ended; the walk ends when no
  // later location is far enough from the present start.
  int i = 1;
  while (i + 1 <= n) {
    const VekMathPoint start = VekQoMathServices::Point(_locations[i]);
    VekMathVector third = VekQoMathServices::AxisW(_locations[i]);
    third.Normalize();
    int j = i + 1;
    for (; j <= n; ++j) {
      VekMathVector segment = VekQoMathServices::Point(_locations[j]) - start;
      const double length = segment.Norm();
      if (!(length > kMinSegment)) continue;
      total += length;
      segment.Normalize();
      if (!third.IsParallel(segment)) sum += third.Cross(segment);
      break;
    }
    i = j > n ? n : j;
  }
  if (!(sum.Norm() > 0.0) || !(total > kMinStroke)) return E_FAIL;
  sum.Normalize();
  normal = sum;
  return S_OK;
}

HRESULT VekIVSpatialCutGestureRecognizer::ComputePlane(VekMathPlane& plane) {
  VekMathVector normal;
  if (FAILED(ComputePlaneNormal(normal)) || _locations.Size() < 3) return E_FAIL;
  const int middle = _locations.Size() / 2;
  plane = VekMathPlane(VekQoMathServices::Point(_locations[middle]), normal);
  return S_OK;
}

HRESULT VekIVSpatialCutGestureRecognizer::StoreLocation(VekMathTransformation& location) {
  _locations.Append(location);
  return S_OK;
}

HRESULT VekIVSpatialCutGestureRecognizer::ResetData() {
  _locations.RemoveAll();
  return S_OK;
}
