#pragma once
// Arguments of IVDeviceHandleEvents::IVDeviceButtonUpdated. After the
// platform's own fields: the button id (unsigned 32-bit), then its state
// (unsigned 32-bit: 1 pressed, 0 released).
#include <cstdint>
#include "VekSYPEventArgs.h"

class IVDeviceButtonEvtArgs : public VekSYPEventArgs {
  VekDeclareClass;
  IVDeviceButtonEvtArgs(VekSYPEvent* event, std::uint32_t buttonId, std::uint32_t state)
      : VekSYPEventArgs(event), _buttonId(buttonId), _state(state) {}
  ~IVDeviceButtonEvtArgs() override = default;
  std::uint32_t GetButtonId() const { return _buttonId; }
  std::uint32_t GetState() const { return _state; }

private:
  std::uint32_t _buttonId;
  std::uint32_t _state;
};
