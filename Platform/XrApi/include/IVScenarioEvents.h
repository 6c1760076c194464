#pragma once
// Events of a scenario. IVScenarioChanged is raised by the scenario with
// IVScenarioEvtArgs: change kind 0 when it has started, 1 when it has stopped.
#include "VekSYPEvent.h"

class IVScenarioEvents {
public:
  // One event object for the whole process, made on first call.
  static VekSYPEvent* IVScenarioChanged();
};
