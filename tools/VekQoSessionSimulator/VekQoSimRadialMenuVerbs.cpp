// The radial verb: a spatial radial gesture menu placed at a hand, shown and
// activated as the skill-set chooser does, driven by that hand's trigger.
// The trace tells where each drag lays the items out, the strokes the
// menu's selection behaviour reports, each change of the preselection, and
// what the menu's father hears at the release (the selection and the end of
// the drag); the haptics lines give the pulses.
#include <map>
#include <string>

#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoMathServices.h"
#include "VekQoSimGestures.h"
#include "VekQoSimVerbs.h"
#include "VekQoSpatialRadialGestureMenu.h"

namespace {

std::string Where(const VekMathPoint& p) { return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ()); }

// The menu, telling what it lays out, the strokes its behaviour reports and
// each change of its preselection.
class SimRadialMenu : public VekQoSpatialRadialGestureMenu {
public:
  SimRadialMenu(const std::string& name, unsigned int hand, unsigned int button)
      : VekQoSpatialRadialGestureMenu(name.c_str(), hand, button, 3), _name(name) {
    // After the menu's own callback, which was added first.
    if (VekIVGestureRecognizer* drag = GestureRecognizer("VekIVSpatialDragGestureRecognizer"))
      AddAnalyseNotificationCB(drag, drag->GetGestureBeganNotification(),
                               static_cast<VekCommandMethod>(&SimRadialMenu::AfterBegan), nullptr);
  }
  void Forget() { _tracing = false; }

  HRESULT SelectDelegation(VekQoManipulator* child) override {
    const HRESULT hr = VekQoSpatialRadialGestureMenu::SelectDelegation(child);
    if (_tracing) {
      std::string chosen = "nothing";
      const VekListPtrVekQoManipulator children = ManipList();
      for (int i = 1; i <= children.Size(); ++i)
        if (children[i]->State() == VekQoManipulatorActivated) chosen = children[i]->Name().Std();
      VekQoSimTrace("radial " + _name + ": " +
                    (child ? "stroke towards " + child->Name().Std() : "no direction, " + chosen + " activated"));
    }
    TellPreselection();
    return hr;
  }

  void TellPreselection() {
    const std::string now = PreselectedItem().Std();
    if (!_tracing || now == _told) return;
    _told = now;
    VekQoSimTrace("radial " + _name + ": " + (now.empty() ? std::string("no preselection") : "preselected " + now));
  }

private:
  void AfterBegan(VekCommand*, VekNotification*, void*) {
    if (!_tracing) return;
    const VekMathVector n = PlaneNormal();
    VekQoSimTrace("radial " + _name + ": drag began at " + Where(VekQoMathServices::Point(Position())) +
                  ", plane normal " + VekQoSimText::Triple(n.GetX(), n.GetY(), n.GetZ()));
    VekListPtrVekQoManipulator items = Manips(Items());
    for (int i = 1; i <= items.Size(); ++i)
      VekQoSimTrace("radial " + _name + ": item " + items[i]->Name().Std() + " at " +
                    Where(VekQoMathServices::Point(items[i]->Position())));
    TellPreselection();
  }

  std::string _name;
  std::string _told;
  bool _tracing = true;
};

// Under the host's command: tells the menus' two notifications.
class SimRadialFather : public VekCommand {
public:
  explicit SimRadialFather(VekCommand* host) : VekCommand(host, "VekQoSimRadialFather") {
    AddAnalyseNotificationCB(nullptr, "ManipulatorChangedNotification",
                             static_cast<VekCommandMethod>(&SimRadialFather::OnChanged), nullptr);
    AddAnalyseNotificationCB(nullptr, "RadialMenu_SelectionEndedNotification",
                             static_cast<VekCommandMethod>(&SimRadialFather::OnEnded), nullptr);
  }
  bool tracing = true;

private:
  void OnChanged(VekCommand* sender, VekNotification*, VekCommandClientData) {
    auto* menu = dynamic_cast<SimRadialMenu*>(sender);
    if (tracing && menu)
      VekQoSimTrace("radial father: ManipulatorChangedNotification from " + menu->Name().Std() + ", selected " +
                    menu->SelectedItem().Std());
  }
  void OnEnded(VekCommand* sender, VekNotification*, VekCommandClientData) {
    auto* menu = dynamic_cast<SimRadialMenu*>(sender);
    if (!tracing || !menu) return;
    menu->TellPreselection();  // cleared just before
    VekQoSimTrace("radial father: RadialMenu_SelectionEndedNotification from " + menu->Name().Std());
  }
};

class SimRadialMenus : public VekQoSimHost::Extension {
public:
  explicit SimRadialMenus(VekQoSimHost& host) : _father(new SimRadialFather(host.Get<VekQoSimGestures>().Father())) {}
  ~SimRadialMenus() override {
    _father->tracing = false;
    for (auto& [name, menu] : _byName) {
      menu->Forget();
      menu->Release();
    }
    _father->RequestDelayedDestruction();
  }

  bool Place(const std::string& name, unsigned int hand, double distance, double radius,
             const VekListValVekUnicodeString& items, const VekListValVekUnicodeString& files, std::string& error) {
    if (_byName.count(name)) {
      error = "a new radial menu name, not '" + name + "'";
      return false;
    }
    VekImmersiveNotificationRouter* router = nullptr;
    if (FAILED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) {
      error = "radial lines after the session has linked (no router yet)";
      return false;
    }
    auto* menu = new SimRadialMenu(name, hand, VekImmersiveServices::TriggerButton(hand));
    _byName[name] = menu;
    menu->SetFather(_father);
    // The chooser's settings, at the script's scale.
    menu->ItemDistance = distance;
    menu->SetDetectionRadius(radius);
    menu->SetDetectionThreshold(0.0);
    menu->SetDetectionSpeed(0.0);
    menu->SetProjectionMax(1000.0);
    const HRESULT set = menu->SetItems(items, files);
    std::string names;
    for (int i = 1; i <= menu->Items().Size(); ++i) names += (i > 1 ? ", " : "") + menu->Items()[i].Std();
    VekMathTransformation at;
    const bool placed = SUCCEEDED(VekImmersiveServices::TrackerLocationTransfInWord(hand, at));
    if (placed) menu->SetPosition(at, 0);
    menu->Display(1);
    menu->Activate(1, 1);
    VekQoSimTrace("radial " + name + ": " + (SUCCEEDED(set) ? "items " + names : std::string("items refused")) +
                  (placed ? ", at " + Where(VekQoMathServices::Point(at)) : ", not placed (no hand pose)") +
                  ", item distance " + VekQoSimText::Number(distance) + ", dead zone " +
                  VekQoSimText::Number(radius));
    return true;
  }

private:
  SimRadialFather* _father;
  std::map<std::string, SimRadialMenu*> _byName;
};

}  // namespace

VEKQO_SIM_VERB(Radial, "radial", "radial NAME right|left DISTANCE RADIUS ITEM FILE [ITEM FILE ...] (1 to 8 items)") {
  // The menu's own refusal of more than eight items is a console line, not a
  // trace line: such a script line is malformed here.
  if (words.size() < 7 || words.size() % 2 == 0 || words.size() > 5 + 2 * 8) return false;
  unsigned int hand = 0;
  double distance = 0.0, radius = 0.0;
  if ((words[2] != "right" && words[2] != "left") || !VekQoSimRead::Tracker(words[2], hand) ||
      !VekQoSimRead::Double(words[3], distance) || !VekQoSimRead::Double(words[4], radius) || distance <= 0.0 ||
      radius < 0.0)
    return false;
  VekListValVekUnicodeString items, files;
  for (size_t i = 5; i + 1 < words.size(); i += 2) {
    items.Append(words[i]);
    files.Append(words[i + 1]);
  }
  return host.Get<SimRadialMenus>().Place(words[1], hand, distance, radius, items, files, error);
}
