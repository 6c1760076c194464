/*
 * Turns the orientation of a tracked device into an activation ratio for a delegate. While the
 * behaviour is active, a tracker move reaches MoveCB, which reads the pose, takes the device's
 * second axis and has ActivationRatio compare it with the area's privileged directions.
 * DispatchRatio then passes the result on to the delegate. A delegate has to be set before
 * Activate, since without one no move recognizer is made.
 */
#include "VekQoDirectionalActivationBehavior.h"

#include <cmath>
#include <numbers>

#include "VekImmersiveServices.h"
#include "VekMathAxis.h"
#include "VekQoBehaviorSupport.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"

VekQoImplementClass(VekQoDirectionalActivationBehavior, 1, VekQoActivationBehavior, "VekNull")

VekQoDirectionalActivationBehavior::VekQoDirectionalActivationBehavior(const VekUnicodeString& name)
    : VekQoActivationBehavior(name),
      _activationAngle(std::numbers::pi / 8),
      _preActivationAngle(std::numbers::pi / 6),
      _atomicID(VekImmersiveServices::HeadID()) {}

VekQoDirectionalActivationBehavior::~VekQoDirectionalActivationBehavior() = default;

HRESULT VekQoDirectionalActivationBehavior::SetActivationAngle(double angle) {
  _activationAngle = angle;
  return S_OK;
}

HRESULT VekQoDirectionalActivationBehavior::SetPreActivationAngle(double angle) {
  _preActivationAngle = angle;
  return S_OK;
}

HRESULT VekQoDirectionalActivationBehavior::SetAtomicID(unsigned int id) {
  _atomicID = id;
  return S_OK;
}

HRESULT VekQoDirectionalActivationBehavior::Activate() {
  // Tested before the base class activates, so a repeated Activate makes no second recognizer.
  if (!Activity() && Delegate()) CreateMoveGestureRecognizerCB();
  return VekQoActivationBehavior::Activate();
}

HRESULT VekQoDirectionalActivationBehavior::Desactivate() {
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  return VekQoActivationBehavior::Desactivate();
}

VekIVSpatialMoveOverGestureRecognizer* VekQoDirectionalActivationBehavior::CreateMoveGestureRecognizer() {
  return VekQoBehaviorSupport::NewMoveRecognizer(this, _atomicID);
}

double VekQoDirectionalActivationBehavior::ActivationRatio(VekMathVector& direction) {
  double ratio = -1.0;
  VekQoGeometricalArea* area = GeometricalArea();
  // The pre-activation cone must be the wider one. Otherwise the ratio stays -1, which the
  // delegate hears as sleep.
  if (!(_preActivationAngle > 0.0 && _activationAngle > 0.0 && _preActivationAngle > _activationAngle && area))
    return ratio;
  double cosPre = std::cos(_preActivationAngle), cosAct = std::cos(_activationAngle);
  // MoveCB passes the negated second axis, so this second negation makes u point along that axis
  // again.
  VekMathVector u = -direction;
  u.Normalize();
  VekMathTransformation position = area->Position();
  VekListValVekMathVector directions = area->PrivilegedDirectionListV();
  // The last direction decides: every area of the toolkit has one.
  for (int i = 1; i <= directions.Size(); ++i) {
    VekMathVector w = position * directions[i];
    w.Normalize();
    // Linear in the cosine: 0 at the pre-activation angle, 1 at the activation angle. With the
    // default 30 and 22.5 degrees, a device 25 degrees off gives (0.9063 - 0.8660) / (0.9239 -
    // 0.8660), about 0.696.
    if (cosAct - cosPre > 0.0) ratio = (w.Dot(u) - cosPre) / (cosAct - cosPre);
  }
  return ratio;
}

void VekQoDirectionalActivationBehavior::MoveCB(VekCommand*, VekNotification*, void* data) {
  VekIQoActivationBehaviorDelegate_var delegate = Delegate();
  VekQoGeometricalArea* area = GeometricalArea();
  if (!delegate || !area || area->PrivilegedDirectionListV().Size() < 1) return;
  VekMathTransformation pose;
  if (FAILED(VekQoBehaviorSupport::TrackerPose(data, VekMathTransformation(), pose))) return;
  VekMathVector towards = -(pose * VekMathAxis()).GetSecondDirection();
  VekQoBehaviorSupport::DispatchRatio(delegate, ActivationRatio(towards));
}
