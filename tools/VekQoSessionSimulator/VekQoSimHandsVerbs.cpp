// The tracking system and the hands' user interface: a `system` line gives
// the headset and both controllers the devices of one tracking system, and
// the trace follows the tracker UI controller the session's UI controller
// builds, the hand controllers it starts, the platform's default controller
// models and the dot each hand controller shows under the thumb on the pad.
#include <map>
#include <string>
#include <vector>

#include "IVIDeviceManager.h"
#include "IVIOpenVRHandle.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVOpenVRDeviceProperties.h"
#include "Vek3DBagRep.h"
#include "Vek4x4Matrix.h"
#include "VekIVTrackerUIController.h"
#include "VekIVUIController.h"
#include "VekImmersiveSessionController.h"
#include "VekQoController.h"
#include "VekQoSimVerbs.h"
#include "VekSUIImageRep.h"
#include "VekViewer.h"
#include "VekVizViewer.h"
#include "VekXrSimRig.h"

namespace {

// The picture of the dot a hand controller puts under the thumb.
const char kPadDotImage[] = "I_IV_AnalogFeedback.png";

std::string Text(const VekString& s) { return s.CastToCharPtr() ? s.CastToCharPtr() : ""; }

class VekQoSimHands : public VekQoSimHost::Extension {
public:
  explicit VekQoSimHands(VekQoSimHost& host) : _host(host) {
    // A headset shows its default controller models until it is told otherwise.
    host.Rig()->Scenario()->DisplayDefaultControllers(1);
    _defaultModels = host.Rig()->Scenario()->IsDisplayingDefaultControllers();
  }
  ~VekQoSimHands() override {
    Forget();
    for (auto& [rep, dot] : _dots) rep->Release();
  }

  void AfterLine() override {
    TrackerUI();
    const unsigned char models = _host.Rig()->Scenario()->IsDisplayingDefaultControllers();
    if (models != _defaultModels) {
      _defaultModels = models;
      VekQoSimTrace(std::string("hand: default controller models ") + (models ? "shown" : "hidden"));
    }
    PadDots();
  }

private:
  // The tracker UI controller the session's UI controller holds, never made for the look.
  static VekIVTrackerUIController* HeldTrackerUI() {
    VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
    VekIVUIController* ui = session ? session->UIController(0) : nullptr;
    return ui ? ui->GetTrackerUIController(0) : nullptr;
  }

  void TrackerUI() {
    VekIVTrackerUIController* now = HeldTrackerUI();
    if (now == _trackerUI) return;
    if (_trackerUI) {
      // Its Stop stops every hand controller it made.
      VekQoSimTrace("trackerui: " + _trackerUIName + " stopped");
      for (const std::string& hand : _handControllers) VekQoSimTrace("hand: " + hand + " stopped");
      Forget();
    }
    if (!now) return;
    // Held, so that no later one takes its address unseen.
    now->AddRef();
    _trackerUI = now;
    _trackerUIName = Text(now->GetName()) + " (" + now->IsA() + ")";
    VekQoSimTrace("trackerui: " + _trackerUIName + " made and started");
    // Its Start made and started the primary and secondary hands' controllers:
    // asking for those hands makes nothing more.
    for (unsigned int hand : {VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::SecondaryHandID()}) {
      VekQoController* controller = hand == VekImmersiveServices::NoID ? nullptr : now->GetController(hand);
      if (!controller) continue;
      _handControllers.push_back(VekQoSimTrackerName(hand) + " controller " + Text(controller->GetName()) + " (" +
                                 controller->IsA() + ")");
      VekQoSimTrace("hand: " + _handControllers.back() + " made and started");
    }
  }

  void Forget() {
    if (_trackerUI) _trackerUI->Release();
    _trackerUI = nullptr;
    _handControllers.clear();
  }

  // The pad dots in the viewer's scene, each told by its hand: the hand whose
  // thumb moved on the line that made it (a `pad` line moves one thumb).
  void PadDots() {
    std::vector<VekSUIImageRep*> found;
    if (VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer())
      for (int i = 1; i <= viewer->GetScene().Size(); ++i) Collect(viewer->GetScene()[i], found);
    const unsigned int moved = ThumbMoved();
    std::map<VekSUIImageRep*, Dot> kept;
    for (VekSUIImageRep* rep : found) {
      auto it = _dots.find(rep);
      Dot dot = it != _dots.end() ? it->second : Dot{moved, ""};
      if (it != _dots.end()) _dots.erase(it);
      else rep->AddRef();
      const std::string now = Describe(rep);
      if (now != dot.traced) {
        dot.traced = now;
        VekQoSimTrace("hand: " + HandText(dot.hand) + " pad dot " + now);
      }
      kept[rep] = dot;
    }
    // Told by hand, not by address, so that every build traces them alike.
    std::map<unsigned int, int> gone;
    for (auto& [rep, dot] : _dots) {
      ++gone[dot.hand];
      rep->Release();
    }
    for (const auto& [hand, count] : gone)
      for (int i = 0; i < count; ++i) VekQoSimTrace("hand: " + HandText(hand) + " pad dot gone");
    _dots.swap(kept);
  }

  static void Collect(VekRep* rep, std::vector<VekSUIImageRep*>& found) {
    if (auto* image = dynamic_cast<VekSUIImageRep*>(rep); image && image->ImagePath() == VekUnicodeString(kPadDotImage))
      found.push_back(image);
    if (auto* bag = dynamic_cast<Vek3DBagRep*>(rep))
      for (int i = 1; i <= bag->GetChildren()->Size(); ++i) Collect((*bag->GetChildren())[i], found);
  }

  // Where it stands on its hand (its tracker's bag), or that it is hidden.
  static std::string Describe(VekSUIImageRep* rep) {
    if (rep->IsHidden()) return "hidden";
    const Vek4x4Matrix* m = rep->GetMatrix();
    if (!m) return "shown at the hand's origin";
    return "shown at " + VekQoSimText::Triple((*m)(3, 0), (*m)(3, 1), (*m)(3, 2)) + " on the hand";
  }

  static std::string HandText(unsigned int hand) {
    return hand == VekImmersiveServices::NoID ? "a hand's" : VekQoSimTrackerName(hand) + "'s";
  }

  // The hand whose pad axes changed since the last line (none when neither or both did).
  unsigned int ThumbMoved() {
    const unsigned int hands[2] = {VekImmersiveServices::RightHandID(), VekImmersiveServices::LeftHandID()};
    const unsigned int axes[2][2] = {
        {VekImmersiveServices::RightHandXAxisAnalogID(), VekImmersiveServices::RightHandYAxisAnalogID()},
        {VekImmersiveServices::LeftHandXAxisAnalogID(), VekImmersiveServices::LeftHandYAxisAnalogID()}};
    unsigned int moved = VekImmersiveServices::NoID;
    int count = 0;
    for (int h = 0; h < 2; ++h) {
      double value[2] = {0.0, 0.0};
      for (int a = 0; a < 2; ++a) _host.Rig()->Handle()->GetAnalogValue(axes[h][a], value[a]);
      if (value[0] != _thumbs[h][0] || value[1] != _thumbs[h][1]) {
        moved = hands[h];
        ++count;
      }
      _thumbs[h][0] = value[0];
      _thumbs[h][1] = value[1];
    }
    return count == 1 ? moved : VekImmersiveServices::NoID;
  }

  struct Dot {
    unsigned int hand;
    std::string traced;
  };

  VekQoSimHost& _host;
  unsigned char _defaultModels = 1;
  VekIVTrackerUIController* _trackerUI = nullptr;
  std::string _trackerUIName;
  std::vector<std::string> _handControllers;
  std::map<VekSUIImageRep*, Dot> _dots;
  double _thumbs[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};
VEKQO_SIM_WATCH(VekQoSimHands)

}  // namespace

VEKQO_SIM_VERB(System, "system", "system lighthouse|holographic") {
  if (words.size() != 2 || (words[1] != "lighthouse" && words[1] != "holographic")) return false;
  // The hand controllers' classes are chosen when the session starts.
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  if (session && session->IsActive()) {
    error = "system lines while no session runs (vr stop first)";
    return false;
  }
  // The host's headset and controllers are its first three devices; any
  // later one (a stylus's) stays, after them.
  IVIDeviceManager* devices = host.Rig()->DeviceManager();
  std::vector<std::string> others;
  for (int i = 3; i < devices->GetDeviceCount(); ++i) {
    IVOpenVRDeviceProperties* p = devices->GetDeviceProperties(i);
    others.push_back(p ? Text(p->GetTrackingSystemName()) : "");
  }
  while (devices->GetDeviceCount() > 0) devices->RemoveDevice(0);
  for (unsigned int tracker : {0u, 1u, 2u}) host.Rig()->Connect(tracker, words[1].c_str());
  for (const std::string& system : others) devices->AddDevice(system.empty() ? nullptr : system.c_str());
  VekQoSimTrace("host: headset and two controllers of the " + words[1] + " tracking system");
  return true;
}
