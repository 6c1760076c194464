#pragma once
// Events of a device handle, each one object for the whole process:
// - IVDeviceButtonUpdated with IVDeviceButtonEvtArgs (button id, state 1 pressed / 0 released),
// - IVDeviceAnalogUpdated with IVDeviceAnalogEvtArgs (axis id, value),
// - IVDeviceTrackerUpdated with IVDeviceTrackerEvtArgs (tracker id).
// The handle is the sender; the device state is already changed when the event is raised.
#include "VekSYPEvent.h"

class IVDeviceHandleEvents {
public:
  static VekSYPEvent* IVDeviceButtonUpdated();
  static VekSYPEvent* IVDeviceAnalogUpdated();
  static VekSYPEvent* IVDeviceTrackerUpdated();
};
