#pragma once
// Puts its owner at a tracker's world pose times a local offset when
// activated and at every step-3 tick, active or not. A frame in which the
// tracker is not reported leaves the owner where it is.
#include "VekQoPositionComponent.h"

class VekQoPositionAnchorToTrackerComponent : public VekQoPositionComponent {
  VekDeclareClass;
  VekQoPositionAnchorToTrackerComponent(const VekUnicodeString& name, unsigned int tracker);

  VekMathTransformation OffsetTransfoInLocalRef() const { return _offsetTransfoInLocalRef; }
  void SetOffsetTransfoInLocalRef(const VekMathTransformation& t) { _offsetTransfoInLocalRef = t; }

  HRESULT Activate() override;
  HRESULT Deactivate() override;
  using VekQoPositionComponent::Activate;
  void Tick(float dt, const VekQoSceneController::QoExecutionStep& step) override;

protected:
  void UpdatePositionWithTracker();

private:
  VekMathTransformation _offsetTransfoInLocalRef;
  unsigned int _atomicID;
};
