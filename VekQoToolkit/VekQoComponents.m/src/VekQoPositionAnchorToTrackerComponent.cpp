/*
 * Keeps the owning manipulator at a tracker's position, combined with a local offset. Activation
 * places it at once; after that the execution step subscribed by the base class refreshes it.
 */
#include "VekQoPositionAnchorToTrackerComponent.h"

#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoPositionAnchorToTrackerComponent, 1, VekQoPositionComponent, "VekNull")

VekQoPositionAnchorToTrackerComponent::VekQoPositionAnchorToTrackerComponent(const VekUnicodeString& name,
                                                                             unsigned int tracker)
    : VekQoPositionComponent(name), _atomicID(tracker) {}

HRESULT VekQoPositionAnchorToTrackerComponent::Activate() {
  VekQoPositionComponent::Activate();
  UpdatePositionWithTracker();
  return S_OK;
}

HRESULT VekQoPositionAnchorToTrackerComponent::Deactivate() {
  VekQoPositionComponent::Deactivate();
  return S_OK;
}

void VekQoPositionAnchorToTrackerComponent::Tick(float, const VekQoSceneController::QoExecutionStep& step) {
  if (step == VekQoSceneController::QoExecutionStep3) UpdatePositionWithTracker();
}

void VekQoPositionAnchorToTrackerComponent::UpdatePositionWithTracker() {
  VekMathTransformation tracker;
  // A tracker that gives no location leaves the owner where it last was.
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(_atomicID, tracker))) return;
  // The offset is applied in the tracker's own frame, so it turns with the tracker.
  SetPositionInternal(tracker * _offsetTransfoInLocalRef, 1);
}
