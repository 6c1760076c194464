/*
 * Draws a beam from a tracked hand, with a sphere at its end while a lock or impact point is set.
 * The methods that set or clear these points only store the change; it shows at the next Update,
 * which DisplayRay, HideRay and the drag callbacks run. Update reads the hand's aim, chooses the
 * end, then creates or moves the two reps, which the displayer keeps under names built from the
 * hand number. Hiding leaves the reps in place for the next showing.
 */
#include "VekIVRayController.h"

#include <new>

#include "Vek3DSUICurveRep.h"
#include "VekIVPointerSupport.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekSUISphereRep.h"

using namespace VekIVPointerSupport;

VekQoImplementClass(VekIVRayController, 1, VekIVBaseCmd, "VekNull")

extern "C" VekBaseUnknown* fctCreateVekIVRayController() {
  return new (std::nothrow) VekIVRayController(VekImmersiveServices::NoID);
}
VekQoRegisterCreation("VekIVRayController", fctCreateVekIVRayController)

namespace {
const double kLength = 15000.0;
const float kLockRadius = 12.0f, kImpactRadius = 5.0f;

VekUnicodeString CurveName(unsigned int hand) { return RepName("curveid_", hand); }
VekUnicodeString MarkerName(unsigned int hand) { return RepName("raypointid_", hand); }

// The foot of the point on the line through the origin along the direction (not zero).
VekMathPoint Foot(const VekMathPoint& point, const VekMathPoint& origin, const VekMathVector& direction) {
  // Dividing by the squared norm lets the direction have any length: with origin 0, direction
  // (2,0,0) and point (3,4,0) the factor is 6 / 4 = 1.5 and the foot (3,0,0).
  return origin + direction * ((point - origin).Dot(direction) / direction.SquareNorm());
}
}  // namespace

VekIVRayController::VekIVRayController(unsigned int hand)
    : VekIVBaseCmd(VekString("VekIVRayController"), 0, 3), _hand(hand) {
  CreateDragGestureRecognizerCB();
}

VekIVRayController::~VekIVRayController() {
  // Clearing the flag first sends Update into its hiding branch, so the ray does not stay on
  // screen after its controller.
  _shown = 0;
  Update();
}

HRESULT VekIVRayController::DisplayRay() {
  _shown = 1;
  return Update();
}

HRESULT VekIVRayController::HideRay() {
  _shown = 0;
  return Update();
}

HRESULT VekIVRayController::LockPoint(const VekMathPoint& point) {
  _lockPoint = point;
  return S_OK;
}

HRESULT VekIVRayController::UnlockPoint() {
  _lockPoint.reset();
  return S_OK;
}

HRESULT VekIVRayController::ImpactPoint(const VekMathPoint& point) {
  _impactPoint = point;
  return S_OK;
}

HRESULT VekIVRayController::RemoveImpactPoint() {
  _impactPoint.reset();
  return S_OK;
}

HRESULT VekIVRayController::Update() {
  if (!_shown) {
    VekIVRepDisplayer* displayer = RepDisplayer();
    // Hiding comes before the hand is read, so it also works while the tracker is missing. Both
    // reps are tried before either result is judged.
    const HRESULT marker = HideRep(displayer, MarkerName(_hand));
    const HRESULT curve = HideRep(displayer, CurveName(_hand));
    return FAILED(marker) || FAILED(curve) ? E_FAIL : S_OK;
  }
  VekMathPoint origin;
  VekMathVector direction;
  switch (HandAim(_hand, origin, direction)) {
    case Aim::Missing: return E_FAIL;  // the last drawing stays
    case Aim::NoDirection: {
      // Unlike the missing case, the hand is located here but the old beam would show a direction
      // it no longer has, so both reps are hidden.
      VekIVRepDisplayer* displayer = RepDisplayer();
      HideRep(displayer, MarkerName(_hand));
      HideRep(displayer, CurveName(_hand));
      return E_FAIL;
    }
    case Aim::Found: break;
  }
  // The length scales with the direction: a unit vector gives 15000, a vector of norm 2 gives
  // 30000. A lock point is taken as it is, even off the line; an impact point, when set, overrides
  // it below.
  VekMathPoint end = _lockPoint ? *_lockPoint : origin + direction * kLength;
  // On the straight line: an impact end never bends the beam.
  if (_impactPoint) end = Foot(*_impactPoint, origin, direction);
  const HRESULT marker =
      _lockPoint || _impactPoint ? DisplayRayPoint(_hand, end) : HideRep(RepDisplayer(), MarkerName(_hand));
  // The hand's direction is given for both ends, so with a lock point off the line the beam still
  // gets the hand's direction at its start.
  const HRESULT curve = DisplayCurve(_hand, origin, direction, end, direction);
  return FAILED(marker) || FAILED(curve) ? E_FAIL : S_OK;
}

HRESULT VekIVRayController::DisplayCurve(unsigned int hand, const VekMathPoint& start,
                                         const VekMathVector& startDirection, const VekMathPoint& end,
                                         const VekMathVector& endDirection) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  const VekUnicodeString name = CurveName(hand);
  // If a rep of another kind holds this name, the cast gives null, AddRep refuses the taken name
  // and the new beam is released below.
  if (auto* beam = dynamic_cast<Vek3DSUICurveRep*>(displayer->Rep(name))) {
    beam->SetBeamPoints(start, startDirection, end, endDirection);
    // HideRep may have hidden this rep since it was last drawn.
    displayer->SetRepVisibility(name, 1);
    return S_OK;
  }
  auto* beam = new (std::nothrow) Vek3DSUICurveRep();
  if (!beam) return E_FAIL;
  beam->SetBeamPoints(start, startDirection, end, endDirection);
  // Added, the rep is the displayer's; refused, it is ours to free.
  if (FAILED(displayer->AddRep(name, beam))) {
    beam->Release();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT VekIVRayController::DisplayRayPoint(unsigned int hand, const VekMathPoint& point) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  // Impact wins over lock here as it does for the end point in Update: radius 5 with an impact
  // point, 12 with a lock point alone.
  const float radius = _impactPoint ? kImpactRadius : kLockRadius;
  const VekUnicodeString name = MarkerName(hand);
  if (auto* marker = dynamic_cast<VekSUISphereRep*>(displayer->Rep(name))) {
    const HRESULT result = marker->SetData(point, radius, 1);
    displayer->SetRepVisibility(name, 1);
    return result;
  }
  auto* marker = new (std::nothrow) VekSUISphereRep();
  if (!marker) return E_FAIL;
  // A failure here does not stop the add. The sphere is still registered, the failure is returned
  // at the end, and the next Update sets the data again on the same rep.
  const HRESULT result = marker->SetData(point, radius, 1);
  if (FAILED(displayer->AddRep(name, marker))) {
    marker->Release();
    return E_FAIL;
  }
  return result;
}

VekIVSpatialDragGestureRecognizer* VekIVRayController::CreateDragGestureRecognizer() {
  auto* recognizer = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  // No button: the recognizer only ever reports a possible drag.
  if (recognizer) recognizer->SetHandAtomicID(_hand);
  return recognizer;
}

void VekIVRayController::DragPossibleCB(VekCommand*, VekNotification*, void*) { Update(); }
void VekIVRayController::DragBeganCB(VekCommand*, VekNotification*, void*) { Update(); }
void VekIVRayController::DragChangedCB(VekCommand*, VekNotification*, void*) { Update(); }
void VekIVRayController::DragEndedCB(VekCommand*, VekNotification*, void*) { Update(); }
