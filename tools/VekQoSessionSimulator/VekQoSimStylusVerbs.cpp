// The stylus verbs: a tracked stylus joins the headset, and the default
// mapping that lets it take over the primary hand is switched on or off.
#include "VekQoSimVerbs.h"
#include "VekXrSimRig.h"

namespace {

std::string HandName(unsigned int hand) {
  return hand == VekImmersiveServices::NoID ? "none" : VekQoSimTrackerName(hand);
}

// Traces the hands as the device services choose them whenever the choice
// changes: it follows the mapping flag, the connected trackers and systems.
class VekQoSimStylus : public VekQoSimHost::Extension {
public:
  explicit VekQoSimStylus(VekQoSimHost&) {}
  void AfterLine() override {
    const std::string hands = "primary hand " + HandName(VekImmersiveServices::PrimaryHandID()) +
                              ", secondary hand " + HandName(VekImmersiveServices::SecondaryHandID());
    if (hands == _hands) return;
    _hands = hands;
    VekQoSimTrace("stylus: " + hands);
  }

private:
  std::string _hands;
};

}  // namespace

VEKQO_SIM_VERB(Stylus, "stylus", "stylus connect [lighthouse|holographic] | stylus mapping on|off") {
  host.Get<VekQoSimStylus>();
  if (words.size() >= 2 && words[1] == "connect" && words.size() <= 3) {
    const std::string system = words.size() == 3 ? words[2] : "lighthouse";
    if (system != "lighthouse" && system != "holographic") return false;
    host.Rig()->Connect(VekImmersiveServices::StylusID(), system.c_str());
    VekQoSimTrace("stylus: connected, with a " + system + " device");
    return true;
  }
  if (words.size() == 3 && words[1] == "mapping" && (words[2] == "on" || words[2] == "off")) {
    VekImmersiveServices::UseStylusDefaultMapping(words[2] == "on" ? 1 : 0);
    VekQoSimTrace("stylus: default mapping " + words[2]);
    return true;
  }
  return false;
}
