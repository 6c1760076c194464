// The smartmenu and watch verbs: the smart menu and the watch as the UI
// controller shows them. The smart menu hangs at the left hand, 60 along
// that hand's x axis, and lists the function ids of the script's
// `delegate functions` line as header buttons that the right hand's trigger
// selects; the watch follows the left hand and opens its menu while the head
// looks at it. After each line the trace tells what changed: the menu's
// state, buttons and place (its header and body in its frame), each button's
// control and manipulator state and its ItemActivatedEvent; the watch's state, picture, menu and place, and the
// entries of its menu as they light up and go white again.
#include <map>
#include <string>
#include <vector>

#include "Vek3DCustomRep.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoRepManipulator.h"
#include "VekQoSimDelegate.h"
#include "VekQoSimGestures.h"
#include "VekQoSimVerbs.h"
#include "VekQoSmartMenu.h"
#include "VekQoUIControl.h"
#include "VekQoWatch.h"
#include "VekSUIImageRep.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

using VekQoSimText::ControlState;
using VekQoSimText::ManipulatorState;
using VekQoSimText::Origin;

// The functions of the script's `delegate functions` line, as the UI
// controller offers its delegate's.
class SimFunctionSource : public VekIQoSkillSetDataSource {
public:
  VekListPtrVekIQoSkillSet SkillSetListDataSource() override { return {}; }
  VekIQoSkillSet* ActivatedSkillSetDataSource() override { return nullptr; }
  VekListValVekString GetGenericFunctionsDataSource() override {
    VekListValVekString ids;
    if (const auto& set = VekQoSimDelegateSettings().functions)
      for (const std::string& id : *set) ids.Append(VekString(id.c_str()));
    return ids;
  }
};

// Tells the menu's ItemActivatedEvent with the name it carries.
class SimItemListener : public VekBaseUnknown {
public:
  void OnItem(VekBaseUnknown*, VekSYPEventArgs* args) {
    VekQoSimTrace(std::string("smartmenu: ItemActivatedEvent carrying '") +
                  VekQoManipulatorEventArgs::Name(args).ConvertToChar() + "'");
  }
};

// The watch's picture, read through its rep displayer.
class SimWatch : public VekQoWatch {
public:
  SimWatch() : VekQoWatch("VekQoWatch", 3) {}
  std::string Picture() {
    Vek3DBagRep* rep = RepDisplayer()->Rep("watchPreviewKey");
    if (!rep || !rep->IsAKindOf("VekSUIImageRep")) return "none";
    return static_cast<VekSUIImageRep*>(rep)->ImagePath().ConvertToChar();
  }
};

// Whether a watch entry's text is drawn in the highlight colour.
bool Lit(VekQoManipulator* entry) {
  Vek3DBagRep* rep = static_cast<VekQoRepManipulator*>(entry)->Rep(entry->Name());
  if (!rep || !rep->IsAKindOf("VekSUI2DTextRep") || !rep->GetChildren()) return false;
  auto* text = dynamic_cast<Vek3DCustomRep*>((*rep->GetChildren())[1]);
  return text && text->GetPrimitiveAttributes(1) && text->GetPrimitiveAttributes(1)->GetColorWord() == 0x42A2DAFFu;
}

// Traces `prefix` and `now` when `now` differs from what was last seen.
void Changed(std::string& seen, const std::string& now, const std::string& prefix) {
  if (seen == now) return;
  seen = now;
  VekQoSimTrace(prefix + now);
}

class SimMenus : public VekQoSimHost::Extension {
public:
  explicit SimMenus(VekQoSimHost& host) : _father(host.Get<VekQoSimGestures>().Father()) {}
  ~SimMenus() override {
    if (_menu) {
      _menu->RemoveHandler(VekQoSmartMenu::ItemActivatedEvent(), _handler);
      _handler->Release();
      _listener->Release();
      _menu->Release();
      _source->Release();
    }
    if (_watch) _watch->Release();
  }

  VekQoSmartMenu* Menu() {
    if (_menu) return _menu;
    _menu = new VekQoSmartMenu("VekQoSmartMenu", 3);
    _menu->SetFather(_father);
    _source = new SimFunctionSource();
    VekIQoSkillSetDataSource_var handle(_source);
    _menu->SetDataSource(handle);
    _listener = new SimItemListener();
    _handler = new VekSYPWRefMethEventHandler<SimItemListener>(_listener, &SimItemListener::OnItem);
    _menu->AddHandler(VekQoSmartMenu::ItemActivatedEvent(), _handler, 0);
    // Made closed, as the UI controller makes it.
    _menu->Sleep(0, 1);
    _menu->Desactivate(1, 1);
    auto* anchor = new VekQoPositionAnchorToTrackerBehavior("SmartMenuAnchorBehavior");
    anchor->SetAtomicID(VekImmersiveServices::SecondaryHandID());
    anchor->SetOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(60.0, 0, 0)));
    _menu->SetPositionBehavior(anchor);
    anchor->Release();
    VekQoSimTrace("smartmenu: made, 60 along the left hand's x axis");
    return _menu;
  }

  SimWatch* Watch() {
    if (_watch) return _watch;
    _watch = new SimWatch();
    _watch->SetFather(_father);
    VekQoSimTrace("watch: made, for the left wrist");
    return _watch;
  }

  void AfterLine() override {
    if (_menu) TraceMenu();
    if (_watch) TraceWatch();
  }

private:
  // A menu is open while it sleeps and closed while deactivated.
  static std::string Opened(const VekQoManipulator* m) {
    if (!m) return "not made";
    const VekQoManipulatorState s = m->State();
    return s == VekQoManipulatorSleeping ? "open" : s == VekQoManipulatorDeactivated ? "closed" : ManipulatorState(s);
  }
  static std::string Shown(const VekQoManipulator* m) { return m->IsVisible() ? ", shown" : ", hidden"; }

  void TraceMenu() {
    VekQoManipulator* body = _menu->Manip("BodyManipulatorKey");
    const VekListPtrVekQoManipulator buttons = body ? body->ManipList() : VekListPtrVekQoManipulator();
    std::string names, places;
    for (int i = 1; i <= buttons.Size(); ++i) {
      const std::string id = buttons[i]->Name().ConvertToChar();
      names += (i > 1 ? ", " : "") + id;
      places += (i > 1 ? ", " : "") + id + " " + Origin(buttons[i]->Position());
    }
    Changed(_state, Opened(_menu) + Shown(_menu) + ", buttons " + (names.empty() ? "none" : names), "smartmenu: ");
    for (int i = 1; i <= buttons.Size(); ++i) {
      if (!buttons[i]->IsAKindOf("VekQoUIControl")) continue;
      const std::string id = buttons[i]->Name().ConvertToChar();
      const std::string now = ControlState(static_cast<VekQoUIControl*>(buttons[i])->GetControlState()) + ", " +
                              ManipulatorState(buttons[i]->State());
      Changed(_buttons[id], now, "smartmenu: button " + id + " state ");
    }
    if (!places.empty()) Changed(_places, places, "smartmenu: buttons at ");
    VekQoManipulator* header = _menu->Manip("HeaderManipulatorKey");
    std::string parts;
    if (header) parts += ", header at " + Origin(header->PositionInFatherRef());
    if (body) parts += ", body at " + Origin(body->PositionInFatherRef());
    if (!parts.empty()) Changed(_parts, parts.substr(2), "smartmenu: in the menu's frame, ");
    Changed(_pose, Origin(_menu->Position()), "smartmenu: at ");
  }

  void TraceWatch() {
    VekQoManipulator* menu = _watch->Manip("stackManipulatorKey");
    Changed(_watchState,
            std::string(ManipulatorState(_watch->State())) + Shown(_watch) + ", picture " + _watch->Picture() +
                ", menu " + Opened(menu),
            "watch: ");
    Changed(_watchPose, Origin(_watch->Position()), "watch: at ");
    if (!menu) return;
    const VekListPtrVekQoManipulator entries = menu->ManipList();
    std::string places;
    for (int i = 1; i <= entries.Size(); ++i)
      places += ", " + std::string(entries[i]->Name().ConvertToChar()) + " " + Origin(entries[i]->Position());
    Changed(_watchMenu, Origin(menu->Position()) + ", entries at" + places.substr(1), "watch: menu at ");
    for (int i = 1; i <= entries.Size(); ++i) {
      const std::string name = entries[i]->Name().ConvertToChar();
      std::string& seen = _entries[name];
      if (seen.empty()) seen = "white again";  // entries start white
      Changed(seen, Lit(entries[i]) ? "highlighted" : "white again", "watch: entry " + name + " ");
    }
  }

  VekCommand* _father;
  VekQoSmartMenu* _menu = nullptr;
  SimFunctionSource* _source = nullptr;
  SimItemListener* _listener = nullptr;
  VekSYPEventHandler* _handler = nullptr;
  SimWatch* _watch = nullptr;
  std::string _state, _places, _parts, _pose, _watchState, _watchPose, _watchMenu;
  std::map<std::string, std::string> _buttons, _entries;
};

// Their recognizers are the router's: nothing before the session has linked.
bool Linked(std::string& error, const char* verb) {
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0)) && router) return true;
  error = std::string(verb) + " lines after the session has linked (no router yet)";
  return false;
}

}  // namespace

VEKQO_SIM_VERB(SmartMenu, "smartmenu", "smartmenu open|close | smartmenu title WORDS... | smartmenu strategy 0|1") {
  if (words.size() < 2) return false;
  const std::string& what = words[1];
  if (what == "title") {
    if (words.size() < 3) return false;
  } else if (what == "strategy") {
    if (words.size() != 3 || (words[2] != "0" && words[2] != "1")) return false;
  } else if ((what != "open" && what != "close") || words.size() != 2) {
    return false;
  }
  if (!Linked(error, "smartmenu")) return false;
  VekQoSmartMenu* menu = host.Get<SimMenus>().Menu();
  if (what == "open") {
    menu->Sleep(1, 1);
  } else if (what == "close") {
    menu->Desactivate(1, 1);
  } else if (what == "title") {
    std::string title;
    for (size_t i = 2; i < words.size(); ++i) title += (i > 2 ? " " : "") + words[i];
    menu->SetTitle(title.c_str());
    VekQoSimTrace("smartmenu: title '" + title + "'");
  } else {
    const HRESULT hr = menu->SetPositioningStrategy(words[2] == "0" ? VekQoSmartMenuHeaderAtOrigin
                                                                     : VekQoSmartMenuHeaderLowered);
    VekQoSimTrace("smartmenu: strategy " + words[2] + (hr == S_FALSE ? ", already so" : ""));
  }
  return true;
}

VEKQO_SIM_VERB(Watch, "watch", "watch sleep|hide") {
  if (words.size() != 2 || (words[1] != "sleep" && words[1] != "hide")) return false;
  if (!Linked(error, "watch")) return false;
  SimWatch* watch = host.Get<SimMenus>().Watch();
  if (words[1] == "sleep")
    watch->Sleep(1, 0);
  else
    watch->Hide(1);
  return true;
}
