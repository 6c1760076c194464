#include "VekQoPositionAnchorToTrackerBehavior.h"

#include <new>

#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoPositionAnchorToTrackerBehavior, 1, VekQoPositionBehavior, "VekNull")

VekQoPositionAnchorToTrackerBehavior::VekQoPositionAnchorToTrackerBehavior(const VekString& name)
    : VekQoPositionBehavior(name) {}

VekQoPositionAnchorToTrackerBehavior::~VekQoPositionAnchorToTrackerBehavior() = default;

HRESULT VekQoPositionAnchorToTrackerBehavior::SetAtomicID(unsigned int id) {
  _atomicID = id;
  return S_OK;
}

HRESULT VekQoPositionAnchorToTrackerBehavior::Activate() {
  unsigned char active = 0;
  GetActivationState(active);
  if (!active && Delegate()) CreateMoveGestureRecognizerCB();
  return VekQoPositionBehavior::Activate();
}

HRESULT VekQoPositionAnchorToTrackerBehavior::Desactivate() {
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  return VekQoPositionBehavior::Desactivate();
}

VekIVSpatialMoveOverGestureRecognizer* VekQoPositionAnchorToTrackerBehavior::CreateMoveGestureRecognizer() {
  auto* r = new (std::nothrow) VekIVSpatialMoveOverGestureRecognizer(this);
  if (r) r->SetHandAtomicID(_atomicID);
  return r;
}

void VekQoPositionAnchorToTrackerBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  if (!Delegate()) return;
  VekMathTransformation pose;
  if (SUCCEEDED(VekQoBehaviorSupport::TrackerPose(data, _offsetTransfoInLocalRef, pose))) SetPositionInternal(pose, 0);
}
