#pragma once
// Activates its manipulator when a controller button is pressed. On a pad
// button the thumb's point decides: touching inside the area preactivates,
// pressing activates, lifting the thumb puts to sleep. The recognizers are
// made once and outlive deactivation; while inactive they are not heard.
#include "VekQoActivationBehavior.h"

class VekQoButtonActivationBehavior : public VekQoActivationBehavior {
  VekDeclareClass;
  VekQoButtonActivationBehavior(const VekUnicodeString& name, unsigned int button);
  ~VekQoButtonActivationBehavior() override;

  const unsigned int& GetButtonAtomicID() const { return _buttonAtomicID; }

  HRESULT Activate() override;
  using VekQoActivationBehavior::Activate;

protected:
  // Also the hand; the recognizers are made anew for the new button.
  HRESULT SetButtonAtomicID(unsigned int button);
  // The area's ratio at the hand's current pad point; -1.0 off a pad button.
  double ActivationRatioForAnalogButton();

  VekIVButtonGestureRecognizer* CreateButtonGestureRecognizer() override;
  VekIVAnalogPadGestureRecognizer* CreateAnalogGestureRecognizer() override;
  void ButtonOnPress(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  bool IsAnalogButton() const;
  void DestroyRecognizers();

  unsigned int _buttonAtomicID;
  unsigned int _handAtomicID;
  // Set once the recognizers are wired, so that a wake-up wires nothing more.
  bool _wired = false;
};
