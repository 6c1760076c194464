#pragma once
// Arguments of IVDeviceHandleEvents::IVDeviceTrackerUpdated. After the
// platform's own fields: the tracker id (unsigned 32-bit).
#include <cstdint>
#include "VekSYPEventArgs.h"

class IVDeviceTrackerEvtArgs : public VekSYPEventArgs {
  VekDeclareClass;
  IVDeviceTrackerEvtArgs(VekSYPEvent* event, std::uint32_t trackerId) : VekSYPEventArgs(event), _trackerId(trackerId) {}
  ~IVDeviceTrackerEvtArgs() override = default;
  std::uint32_t GetTrackerId() const { return _trackerId; }

private:
  std::uint32_t _trackerId;
};
