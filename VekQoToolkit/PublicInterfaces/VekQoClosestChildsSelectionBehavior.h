#pragma once
// Selects, at every move of a tracker, the child nearest to the tracker
// point, and draws a rubber band from the point to that child.
#include "VekMathTransformation.h"
#include "VekQoChildsSelectionBehavior.h"

class VekQoClosestChildsSelectionBehavior : public VekQoChildsSelectionBehavior {
  VekDeclareClass;
  explicit VekQoClosestChildsSelectionBehavior(const VekUnicodeString& name);
  ~VekQoClosestChildsSelectionBehavior() override;

  unsigned int AtomicID() const { return _atomicID; }
  // Taken by the recognizer made at the next activation.
  HRESULT SetAtomicID(unsigned int id);
  VekMathTransformation PointerOffsetTransfoInLocalRef() const { return _pointerOffsetTransfoInLocalRef; }
  void SetPointerOffsetTransfoInLocalRef(const VekMathTransformation& t) { _pointerOffsetTransfoInLocalRef = t; }

protected:
  HRESULT ActivateInternal() override;
  // Also takes the rubber band away.
  HRESULT DesactivateInternal() override;
  VekIVSpatialMoveOverGestureRecognizer* CreateMoveGestureRecognizer() override;
  void MoveCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  unsigned int _atomicID = 0xFFFFFFFFu;
  VekMathTransformation _pointerOffsetTransfoInLocalRef;
};
