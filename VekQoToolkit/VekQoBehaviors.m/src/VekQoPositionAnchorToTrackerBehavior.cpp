/*
 * Makes a manipulator follow a tracker: while active, a move yields the tracker's pose combined
 * with the local offset, which MoveCB sets as the new position. The delegate must be set before
 * Activate, which otherwise marks the behaviour active without making a recognizer.
 */
#include "VekQoPositionAnchorToTrackerBehavior.h"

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
  // The state is read before the base call, so activating twice does not follow the tracker twice.
  if (!active && Delegate()) CreateMoveGestureRecognizerCB();
  return VekQoPositionBehavior::Activate();
}

HRESULT VekQoPositionAnchorToTrackerBehavior::Desactivate() {
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  return VekQoPositionBehavior::Desactivate();
}

VekIVSpatialMoveOverGestureRecognizer* VekQoPositionAnchorToTrackerBehavior::CreateMoveGestureRecognizer() {
  return VekQoBehaviorSupport::NewMoveRecognizer(this, _atomicID);
}

void VekQoPositionAnchorToTrackerBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  if (!Delegate()) return;
  VekMathTransformation pose;
  // When no pose can be had, the last position stays.
  if (SUCCEEDED(VekQoBehaviorSupport::TrackerPose(data, _offsetTransfoInLocalRef, pose))) SetPositionInternal(pose, 0);
}
