/*
 * Activates a delegate while a ray from a tracked device hits the sphere around the area's box,
 * and puts it to sleep otherwise. MoveCB does the whole test anew at a move and keeps no earlier
 * result, so the delegate is called again even if the answer is the same.
 */
#include "VekQoRayActivationBehavior.h"

#include <cmath>

#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekQoRayActivationBehavior, 1, VekQoActivationBehavior, "VekNull")

VekQoRayActivationBehavior::VekQoRayActivationBehavior(const VekUnicodeString& name) : VekQoActivationBehavior(name) {}

VekQoRayActivationBehavior::~VekQoRayActivationBehavior() = default;

HRESULT VekQoRayActivationBehavior::SetAtomicID(unsigned int id) {
  _atomicID = id;
  return S_OK;
}

HRESULT VekQoRayActivationBehavior::ActivateHapticFeedback(unsigned char flag) {
  _hapticFeedback = flag;
  return S_OK;
}

HRESULT VekQoRayActivationBehavior::Activate() {
  if (!Activity() && Delegate()) CreateMoveGestureRecognizerCB();
  return VekQoActivationBehavior::Activate();
}

HRESULT VekQoRayActivationBehavior::Desactivate() {
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  return VekQoActivationBehavior::Desactivate();
}

VekIVSpatialMoveOverGestureRecognizer* VekQoRayActivationBehavior::CreateMoveGestureRecognizer() {
  return VekQoBehaviorSupport::NewMoveRecognizer(this, _atomicID);
}

void VekQoRayActivationBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  VekQoGeometricalArea* area = GeometricalArea();
  if (!delegate || !area) return;
  VekMathTransformation pose;
  if (FAILED(VekQoBehaviorSupport::TrackerPose(data, _offsetTransfoInLocalRef, pose))) return;
  // The target is the sphere around the area's box in the world.
  VekQoBox box = area->LayoutingBoundingBoxInWorldRef();
  // Half the box diagonal: a cube of edge 10 gives 0.5 * 17.32, about 8.66.
  double radius = 0.5 * (box.U() + box.V() + box.W()).Norm();
  // The ray leaves along the negative W axis of the pose, offset included.
  VekMathVector aim = -VekQoMathServices::AxisW(pose);
  aim.Normalize();
  VekMathVector toCentre = box.Center() - VekQoMathServices::Point(pose);
  // Taken before the vector is normalized, as the hit test needs both length and direction. From
  // (30, 5, 50) to the centre (5, 5, 5) the distance is 51.5; the sphere spans about 9.5 degrees
  // there, but an aim down -Z is 29 degrees off, so it misses.
  double distance = toCentre.Norm();
  toCentre.Normalize();
  // A ray starting inside the sphere, or pointing away, does not hit it.
  bool hit = distance >= radius && distance > 0.0 && radius > 0.0 && aim.Dot(toCentre) >= 0.0 &&
             std::atan(radius / distance) >= std::acos(std::fmin(1.0, aim.Dot(toCentre)));
  if (hit)
    delegate->ActivateDelegation();
  else
    delegate->SleepDelegation();
}
