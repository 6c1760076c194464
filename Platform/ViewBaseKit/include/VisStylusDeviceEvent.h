#pragma once
// An event of the stylus device.
#include "VisDeviceEvent.h"

class VisStylusDeviceEvent : public VisDeviceEvent {
  VekDeclareClass;
  VisStylusDeviceEvent() = default;
  ~VisStylusDeviceEvent() override = default;
};
