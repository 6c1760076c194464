/*
 * Activates by touch: while active, it follows a tracked hand and turns the distance of its offset
 * pose to the area into sleep, preactivate or activate. The recognizer is created on activation
 * and destroyed on deactivation.
 */
#include "VekQoContactActivationBehavior.h"

#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"

VekQoImplementClass(VekQoContactActivationBehavior, 1, VekQoActivationBehavior, "VekNull")

VekQoContactActivationBehavior::VekQoContactActivationBehavior(const VekUnicodeString& name)
    : VekQoActivationBehavior(name) {}

VekQoContactActivationBehavior::~VekQoContactActivationBehavior() = default;

HRESULT VekQoContactActivationBehavior::SetAtomicID(unsigned int id) {
  _atomicID = id;
  return S_OK;
}

HRESULT VekQoContactActivationBehavior::ActivateHapticFeedback(unsigned char flag) {
  _hapticFeedback = flag;
  return S_OK;
}

HRESULT VekQoContactActivationBehavior::Activate() {
  // Activity() is tested before the base call so that a repeated Activate() does not create a
  // second recognizer.
  if (!Activity() && Delegate()) CreateMoveGestureRecognizerCB();
  return VekQoActivationBehavior::Activate();
}

HRESULT VekQoContactActivationBehavior::Desactivate() {
  // The recognizers go first, so no move is handled once the base deactivates.
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  return VekQoActivationBehavior::Desactivate();
}

VekIVSpatialMoveOverGestureRecognizer* VekQoContactActivationBehavior::CreateMoveGestureRecognizer() {
  return VekQoBehaviorSupport::NewMoveRecognizer(this, _atomicID);
}

void VekQoContactActivationBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  VekQoGeometricalArea* area = GeometricalArea();
  if (!delegate || !area) return;
  VekMathTransformation pose;
  if (FAILED(VekQoBehaviorSupport::TrackerPose(data, _offsetTransfoInLocalRef, pose))) return;
  // Here a ratio above 1 activates with no press needed.
  VekQoBehaviorSupport::DispatchRatio(delegate, area->DistanceActivationRatio(pose));
}
