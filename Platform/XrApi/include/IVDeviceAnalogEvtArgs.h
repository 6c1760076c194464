#pragma once
// Arguments of IVDeviceHandleEvents::IVDeviceAnalogUpdated. After the
// platform's own fields: one axis id (unsigned 32-bit), then that axis's value (double).
#include <cstdint>
#include "VekSYPEventArgs.h"

class IVDeviceAnalogEvtArgs : public VekSYPEventArgs {
  VekDeclareClass;
  IVDeviceAnalogEvtArgs(VekSYPEvent* event, std::uint32_t axisId, double value)
      : VekSYPEventArgs(event), _axisId(axisId), _value(value) {}
  ~IVDeviceAnalogEvtArgs() override = default;
  std::uint32_t GetAxisId() const { return _axisId; }
  double GetValue() const { return _value; }

private:
  std::uint32_t _axisId;
  double _value;
};
