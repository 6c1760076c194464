#pragma once
// Vibration pulses sent to a hand's controller: a short one (value 0.2) and a
// strong one (value 1.0); what the value means, strength or duration, is the
// device's. Static functions only. Only an OpenVR device handle takes pulses.
#include "VekBaseUnknown.h"
#include "VekHResult.h"

enum VekQoHapticFeedback_Level : unsigned int { VekQoHapticFeedback_Short = 1, VekQoHapticFeedback_Strong = 2 };

class VekQoHapticFeedback : public VekBaseUnknown {
  VekDeclareClass;
  VekQoHapticFeedback() = default;
  ~VekQoHapticFeedback() override = default;

  // A pulse of that level on the hand (any id is passed on); E_FAIL, no pulse,
  // for another level. The pulse's result.
  static HRESULT LaunchControllerFeedback(unsigned int hand, VekQoHapticFeedback_Level level);

protected:
  // E_FAIL without device handle or when it is not an OpenVR handle; otherwise
  // the pulse (hand, value, 0) is sent and S_OK answered, whatever the device
  // makes of it.
  static HRESULT HapticPulse(unsigned int hand, double value);
};
