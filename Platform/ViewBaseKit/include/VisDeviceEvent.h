#pragma once
// An event of an input device of a viz viewer.
#include "VekBaseUnknown.h"

class VisDeviceEvent : public VekBaseUnknown {
  VekDeclareClass;
  VisDeviceEvent() = default;
  ~VisDeviceEvent() override = default;
};
