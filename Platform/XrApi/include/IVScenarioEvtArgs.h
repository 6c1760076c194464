#pragma once
// Arguments of IVScenarioEvents::IVScenarioChanged: after the platform's own
// fields, one signed 32-bit change kind (0 started, 1 stopped; the stand-in can
// raise any other value on request).
#include <cstdint>
#include "VekSYPEventArgs.h"

class IVScenarioEvtArgs : public VekSYPEventArgs {
  VekDeclareClass;
  IVScenarioEvtArgs(VekSYPEvent* event, std::int32_t kind) : VekSYPEventArgs(event), _kind(kind) {}
  ~IVScenarioEvtArgs() override = default;
  std::int32_t GetChangeKind() const { return _kind; }

  enum { Started = 0, Stopped = 1 };

private:
  std::int32_t _kind;
};
