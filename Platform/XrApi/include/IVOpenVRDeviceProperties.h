#pragma once
// Properties of one device known to the device manager: its tracking-system
// name ("lighthouse" for HTC Vive, "holographic" for Windows Mixed Reality...).
#include "VekBaseUnknown.h"
#include "VekString.h"

class IVOpenVRDeviceProperties : public VekBaseUnknown {
  VekDeclareClass;
  explicit IVOpenVRDeviceProperties(const VekString& trackingSystemName) : _system(trackingSystemName) {}
  ~IVOpenVRDeviceProperties() override = default;
  virtual VekString GetTrackingSystemName() { return _system; }

private:
  VekString _system;
};
