#pragma once
// Activates its manipulator while a tracker's second axis is near the area's
// privileged direction, preactivates it in a ring around, and puts it to
// sleep beyond. The default tracker is the head.
#include "VekMathVector.h"
#include "VekQoActivationBehavior.h"

class VekQoDirectionalActivationBehavior : public VekQoActivationBehavior {
  VekDeclareClass;
  explicit VekQoDirectionalActivationBehavior(const VekUnicodeString& name);
  ~VekQoDirectionalActivationBehavior() override;

  // Radians, stored unchecked.
  double ActivationAngle() const { return _activationAngle; }
  HRESULT SetActivationAngle(double angle);
  double PreActivationAngle() const { return _preActivationAngle; }
  HRESULT SetPreActivationAngle(double angle);
  unsigned int AtomicID() const { return _atomicID; }
  HRESULT SetAtomicID(unsigned int id);

  HRESULT Activate() override;
  HRESULT Desactivate() override;
  using VekQoActivationBehavior::Activate;
  using VekQoActivationBehavior::Desactivate;

protected:
  // 1 or more within the activation angle of -direction, between 0 and 1 up
  // to the preactivation angle; -1.0 when the angles are not ordered.
  double ActivationRatio(VekMathVector& direction);
  VekIVSpatialMoveOverGestureRecognizer* CreateMoveGestureRecognizer() override;
  void MoveCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  double _activationAngle;
  double _preActivationAngle;
  unsigned int _atomicID;
};
