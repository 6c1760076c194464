// The pointer verbs: a light saber on a hand, as client code makes one, shown,
// hidden and released; the trace gives its beam as drawn whenever it changed.
#include <cstdio>
#include <map>
#include <memory>

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "VekIVLightSaberController.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoSimVerbs.h"
#include "VekSUIElasticRep.h"

namespace {

const char* HandWord(unsigned int hand) { return hand == VekImmersiveServices::RightHandID() ? "right" : "left"; }

// A light saber that can tell what it draws: its beam's ends, radius and colour.
class VekQoSimLightSaber : public VekIVLightSaberController {
public:
  explicit VekQoSimLightSaber(unsigned int hand) : VekIVLightSaberController(hand), _hand(hand) {}

  std::string Beam() {
    VekIVRepDisplayer* displayer = RepDisplayer();
    auto* beam = displayer ? dynamic_cast<VekSUIElasticRep*>(displayer->Rep(CurveID(_hand))) : nullptr;
    if (!beam) return "no beam";
    if (beam->IsHidden()) return "beam hidden";
    // The band's cylinder is its first child while it is visible, as it always is here.
    auto* child = beam->GetChildren()->Size() > 0 ? dynamic_cast<Vek3DCustomRep*>((*beam->GetChildren())[1]) : nullptr;
    auto* cylinder = child ? dynamic_cast<Vek3DCylinderGP*>(child->GetPrimitive(1)) : nullptr;
    if (!cylinder) return "beam without its cylinder";
    const float* b = cylinder->GetBase();
    const float* a = cylinder->GetAxis();
    const std::uint32_t colour = child->GetPrimitiveAttributes(1)->GetColorWord();
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X", static_cast<unsigned int>(colour));
    const std::string colourText = colour == 0xFFFFFFFFu ? "white" : colour == 0x42A2DAFFu ? "blue" : word;
    return "beam from " + VekQoSimText::Triple(b[0], b[1], b[2]) + " to " +
           VekQoSimText::Triple(b[0] + a[0], b[1] + a[1], b[2] + a[2]) + ", radius " +
           VekQoSimText::Number(cylinder->GetRadius()) + ", " + colourText;
  }

private:
  unsigned int _hand;
};

// The light sabers of the script, one per hand at most.
class VekQoSimSabers : public VekQoSimHost::Extension {
public:
  explicit VekQoSimSabers(VekQoSimHost&) {}
  ~VekQoSimSabers() override { Quit(); }

  VekQoSimLightSaber* Find(unsigned int hand) const {
    auto it = _sabers.find(hand);
    return it == _sabers.end() ? nullptr : it->second.saber;
  }
  void Add(unsigned int hand, VekQoSimLightSaber* saber) { _sabers[hand] = {saber, "no beam"}; }
  void Remove(unsigned int hand) {
    auto it = _sabers.find(hand);
    if (it == _sabers.end()) return;
    // Its displayer goes with it, and the beam with the displayer.
    it->second.saber->Release();
    _sabers.erase(it);
    VekQoSimTrace(std::string("saber: ") + HandWord(hand) + " hand light saber released");
  }

  void AfterLine() override {
    for (auto& [hand, kept] : _sabers) {
      const std::string beam = kept.saber->Beam();
      if (beam == kept.traced) continue;
      kept.traced = beam;
      VekQoSimTrace(std::string("saber: ") + HandWord(hand) + " hand " + beam);
    }
  }
  // Client code lets go of its sabers before the session goes.
  void Quit() override {
    while (!_sabers.empty()) Remove(_sabers.begin()->first);
  }

private:
  struct Kept {
    VekQoSimLightSaber* saber;
    std::string traced;
  };
  std::map<unsigned int, Kept> _sabers;
};

const char* HResultText(HRESULT hr) { return hr == S_OK ? "S_OK" : hr == E_FAIL ? "E_FAIL" : "a failure"; }

}  // namespace

VEKQO_SIM_VERB(Saber, "saber", "saber right|left [hide|off]") {
  if (words.size() < 2 || words.size() > 3 || (words[1] != "right" && words[1] != "left")) return false;
  const std::string action = words.size() == 3 ? words[2] : "show";
  if (action != "show" && action != "hide" && action != "off") return false;
  VekImmersiveNotificationRouter* router = nullptr;
  if (FAILED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) {
    // Without a router the saber would get no recognizer and never follow its hand.
    error = "saber lines after the session has linked (no router yet)";
    return false;
  }
  const unsigned int hand =
      words[1] == "right" ? VekImmersiveServices::RightHandID() : VekImmersiveServices::LeftHandID();
  VekQoSimSabers& sabers = host.Get<VekQoSimSabers>();
  VekQoSimLightSaber* saber = sabers.Find(hand);
  const std::string subject = "saber: " + words[1] + " hand ";
  if (action != "show" && !saber) {
    error = "a light saber on the " + words[1] + " hand (saber " + words[1] + " first)";
    return false;
  }
  if (action == "off") {
    sabers.Remove(hand);
  } else if (action == "hide") {
    VekQoSimTrace(subject + "hidden, Hide answered " + HResultText(saber->Hide()) + " (the beam goes at its next move)");
  } else {
    if (!saber) {
      saber = new VekQoSimLightSaber(hand);
      sabers.Add(hand, saber);
      VekQoSimTrace(subject + "light saber made");
    }
    VekQoSimTrace(subject + "shown, Show answered " + HResultText(saber->Show()));
  }
  return true;
}
