#pragma once
// Keeps its manipulator at a fixed pose in a tracker's frame: at each move of
// the tracker the manipulator is asked to go to tracker pose x offset.
#include "VekMathTransformation.h"
#include "VekQoPositionBehavior.h"

class VekQoPositionAnchorToTrackerBehavior : public VekQoPositionBehavior {
  VekDeclareClass;
  explicit VekQoPositionAnchorToTrackerBehavior(const VekString& name);
  ~VekQoPositionAnchorToTrackerBehavior() override;

  unsigned int AtomicID() const { return _atomicID; }
  // Taken by the recognizer made at the next activation.
  HRESULT SetAtomicID(unsigned int id);
  VekMathTransformation OffsetTransfoInLocalRef() const { return _offsetTransfoInLocalRef; }
  void SetOffsetTransfoInLocalRef(const VekMathTransformation& t) { _offsetTransfoInLocalRef = t; }

  // Listens to the tracker once, and only with a delegate.
  HRESULT Activate() override;
  HRESULT Desactivate() override;
  using VekQoPositionBehavior::Activate;
  using VekQoPositionBehavior::Desactivate;

protected:
  VekIVSpatialMoveOverGestureRecognizer* CreateMoveGestureRecognizer() override;
  void MoveCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  unsigned int _atomicID = 0xFFFFFFFFu;
  VekMathTransformation _offsetTransfoInLocalRef;
};
