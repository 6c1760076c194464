#pragma once
// A device handle of the OpenVR kind: it also takes haptic pulses, which the
// stand-in records in call order (hand id, value, the third argument) and
// answers S_OK.
#include <vector>

#include "IVIDeviceHandle.h"

extern const IID IID_IVIOpenVRHandle;

struct IVHapticPulse {
  unsigned int hand;
  double value;
  int reserved;
};

class IVIOpenVRHandle : public IVIDeviceHandle {
  VekDeclareClass;
  IVIOpenVRHandle() = default;
  ~IVIOpenVRHandle() override = default;

  virtual HRESULT HapticPulse(unsigned int hand, double value, int reserved);
  const std::vector<IVHapticPulse>& HapticPulses() const { return _pulses; }
  void ClearHapticPulses() { _pulses.clear(); }

private:
  std::vector<IVHapticPulse> _pulses;
};
VekDeclareHandler(IVIOpenVRHandle);
