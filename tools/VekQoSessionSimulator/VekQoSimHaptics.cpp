// The haptic pulses the toolkit sends to the rig's controllers, one trace line each.
#include <cstdio>
#include <string>

#include "IVIOpenVRHandle.h"
#include "VekQoSimHost.h"
#include "VekXrSimRig.h"

class VekQoSimHaptics : public VekQoSimHost::Extension {
public:
  explicit VekQoSimHaptics(VekQoSimHost& host) : _host(host) {}
  void AfterLine() override {
    const auto& pulses = _host.Rig()->Handle()->HapticPulses();
    if (pulses.size() < _seen) _seen = 0;  // the record was cleared
    for (; _seen < pulses.size(); ++_seen) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", pulses[_seen].value);
      VekQoSimTrace("haptics: " + VekQoSimTrackerName(pulses[_seen].hand) + " pulsed, value " + value);
    }
  }

private:
  VekQoSimHost& _host;
  std::size_t _seen = 0;
};
VEKQO_SIM_WATCH(VekQoSimHaptics)
