#pragma once
// Activates its manipulator while a tracker point lies in the manipulator's
// area, and puts it to sleep when it leaves: the area's ratio decides.
#include "VekMathTransformation.h"
#include "VekQoActivationBehavior.h"

class VekQoContactActivationBehavior : public VekQoActivationBehavior {
  VekDeclareClass;
  explicit VekQoContactActivationBehavior(const VekUnicodeString& name);
  ~VekQoContactActivationBehavior() override;

  unsigned int AtomicID() const { return _atomicID; }
  // Taken by the recognizer made at the next activation.
  HRESULT SetAtomicID(unsigned int id);
  // Kept for clients; the behaviour does not act on it.
  unsigned char HapticFeedbackActivity() const { return _hapticFeedback; }
  HRESULT ActivateHapticFeedback(unsigned char flag);
  VekMathTransformation OffsetTransfoInLocalRef() const { return _offsetTransfoInLocalRef; }
  void SetOffsetTransfoInLocalRef(const VekMathTransformation& t) { _offsetTransfoInLocalRef = t; }

  // Listens to the tracker; a second call while active listens no more.
  HRESULT Activate() override;
  HRESULT Desactivate() override;
  using VekQoActivationBehavior::Activate;
  using VekQoActivationBehavior::Desactivate;

protected:
  VekIVSpatialMoveOverGestureRecognizer* CreateMoveGestureRecognizer() override;
  void MoveCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  unsigned int _atomicID = 0xFFFFFFFFu;
  unsigned char _hapticFeedback = 1;
  VekMathTransformation _offsetTransfoInLocalRef;
};
