#pragma once
// The device manager: the devices the machine has connected. The first
// manager constructed becomes the manager (GetManager) until it is destroyed;
// there is none before. Indices count from 0; getters hand out borrowed pointers.
#include <vector>

#include "IVOpenVRDeviceProperties.h"

class IVIDeviceManager : public VekBaseUnknown {
  VekDeclareClass;
  IVIDeviceManager();
  ~IVIDeviceManager() override;
  IVIDeviceManager(const IVIDeviceManager&) = delete;
  IVIDeviceManager& operator=(const IVIDeviceManager&) = delete;

  static IVIDeviceManager* GetManager();

  virtual int GetDeviceCount();
  // The device's OpenVR properties; null out of range or for a device without them.
  virtual IVOpenVRDeviceProperties* GetDeviceProperties(int index);

  // Driving: connects a device and answers its index. A null name makes a
  // device without OpenVR properties.
  int AddDevice(const char* trackingSystemName);
  // E_FAIL out of range; the later devices move down by one.
  HRESULT RemoveDevice(int index);

private:
  std::vector<IVOpenVRDeviceProperties*> _devices;  // null entries: no properties
};
