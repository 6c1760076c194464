// The skill sets of the session's UI controller and what they show: each
// skill set the UI controller makes, activated, paused, resumed, deactivated
// and released, a header wheel's current header, the current editor's default
// command, and on the hands the skill set's name above the primary hand, each
// hand controller's tint and the texts beside its buttons. Only what changed
// after a line is traced.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Vek3DBagRep.h"
#include "VekCommandHeader.h"
#include "VekFrmEditor.h"
#include "VekIQoSkillSet.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIController.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoController.h"
#include "VekQoControllerRep.h"
#include "VekQoHeaderWheelSkillSet.h"
#include "VekQoLabel.h"
#include "VekQoRepManipulator.h"
#include "VekQoSimVerbs.h"
#include "VekSUI2DTextRep.h"

namespace {

std::string Text(const VekUnicodeString& s) { return s.ConvertToChar() ? s.ConvertToChar() : ""; }

// What a header wheel, a hand controller and a tracker UI controller keep for
// their subclasses, read through pointers to their members (no object of
// these types is ever made).
struct WheelPeek : VekQoHeaderWheelSkillSet {
  static std::string Current(VekQoHeaderWheelSkillSet* wheel) { return Text((wheel->*&WheelPeek::CurrentHeader)()); }
};
struct ControllerPeek : VekQoController {
  static VekQoRepManipulator* View(VekQoController* controller) {
    const unsigned char dontCreate = 0;
    return (controller->*&ControllerPeek::GetControllerViewManipulator)(dontCreate);
  }
};
struct TrackerUIPeek : VekIVTrackerUIController {
  static VekIVRepDisplayer* Displayer(VekIVTrackerUIController* tracker) {
    return (tracker->*&TrackerUIPeek::RepDisplayer)();
  }
};

class VekQoSimSkillSets : public VekQoSimHost::Extension {
public:
  explicit VekQoSimSkillSets(VekQoSimHost& host) : _host(host) {}
  ~VekQoSimSkillSets() override {
    for (Tracked& t : _sets) t.set->Release();
  }

  void AfterLine() override {
    SkillSets();
    Editor();
    Hands();
  }

private:
  struct Tracked {
    VekIQoSkillSet* set;
    std::string name;
    std::string state;  // "", "active", "paused" or "inactive"
    std::string header;
    std::string running;
  };

  static VekIVSkillSetUIController* HeldUI() {
    VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
    return session ? dynamic_cast<VekIVSkillSetUIController*>(session->UIController(0)) : nullptr;
  }

  // Paused only when the skill set says so: a header wheel tells no state.
  static std::string StateOf(VekIQoSkillSet* set, VekIQoSkillSet* active) {
    SkillSetState state = SkillSetStateInitial;
    const bool told = SUCCEEDED(set->State(state));
    if (set == active) return told && state == SkillSetStatePaused ? "paused" : "active";
    return told && state == SkillSetStateDeactivated ? "inactive" : "";
  }

  static void TraceState(const Tracked& t, const std::string& now) {
    if (now == t.state) return;
    const char* what = now == "active" ? (t.state == "paused" ? "resumed" : "activated")
                       : now == "paused" ? "paused"
                                         : "deactivated";
    VekQoSimTrace("skillset: " + t.name + " " + what);
  }

  void SkillSets() {
    VekIVSkillSetUIController* ui = HeldUI();
    // The navigation its skill sets run is followed from the UI controller's
    // start on, before any skill set is activated.
    if (ui) VekQoSimWatchNavigation(_host);
    std::vector<VekIQoSkillSet*> now;
    if (ui) {
      VekListPtrVekIQoSkillSet list = ui->SkillSetListDataSource();
      for (int i = 1; i <= list.Size(); ++i)
        if (list[i]) now.push_back(list[i]);
    }
    VekIQoSkillSet* active = ui ? ui->ActivatedSkillSetDataSource() : nullptr;
    // Those the UI controller let go: a last deactivation, then the release.
    std::vector<Tracked> kept;
    for (Tracked& t : _sets) {
      bool held = false;
      for (VekIQoSkillSet* s : now) held = held || s == t.set;
      if (held) {
        kept.push_back(t);
        continue;
      }
      if (t.state == "active" || t.state == "paused") VekQoSimTrace("skillset: " + t.name + " deactivated");
      VekQoSimTrace("skillset: " + t.name + " released");
      t.set->Release();
    }
    _sets.swap(kept);
    for (VekIQoSkillSet* s : now) {
      Tracked* t = nullptr;
      for (Tracked& k : _sets) t = k.set == s ? &k : t;
      if (!t) {
        s->AddRef();
        VekUnicodeString name;
        s->Name(name);
        _sets.push_back({s, Text(name), "", "", ""});
        t = &_sets.back();
        VekQoSimTrace("skillset: " + t->name + " (" + s->IsA() + ") made");
      }
      const std::string state = StateOf(s, active);
      TraceState(*t, state);
      t->state = state;
      if (auto* wheel = dynamic_cast<VekQoHeaderWheelSkillSet*>(s)) {
        const std::string header = WheelPeek::Current(wheel);
        if (header != t->header) {
          t->header = header;
          VekQoSimTrace("skillset: " + t->name + " current header " + (header.empty() ? "none" : header));
        }
        // The wheel's headers whose command runs.
        std::string running;
        VekListValVekUnicodeString ids;
        wheel->WheelHeaders(ids);
        for (int i = 1; i <= ids.Size(); ++i) {
          VekCommandHeader* h = VekCommandHeader::GetHeaderFromList(VekString(ids[i].ConvertToChar()), 0);
          if (h && h->GetCmdState() != 0) running += (running.empty() ? "" : ", ") + Text(ids[i]);
        }
        if (running != t->running) {
          t->running = running;
          VekQoSimTrace("skillset: " + t->name + " running " + (running.empty() ? "nothing" : running));
        }
      }
    }
  }

  void Editor() {
    VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
    const char* id =
        editor && !editor->GetDefaultCommand().IsNull() ? editor->GetDefaultCommand().CastToCharPtr() : nullptr;
    const std::string now = id ? id : "";
    if (now == _defaultCommand) return;
    _defaultCommand = now;
    VekQoSimTrace("editor: default command " + (now.empty() ? std::string("none") : now));
  }

  // What the hands show, one text per thing, traced when it changes.
  void Hands() {
    std::vector<std::pair<std::string, std::string>> now;
    VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
    VekIVTrackerUIController* tracker = session ? session->GetTrackerUIController() : nullptr;
    if (tracker) {
      VekIVRepDisplayer* displayer = TrackerUIPeek::Displayer(tracker);
      auto* name = displayer ? dynamic_cast<VekSUI2DTextRep*>(displayer->Rep("infoTextRep")) : nullptr;
      if (name && !name->IsHidden())
        now.emplace_back("skill-set name", "'" + Text(name->PrimaryText()) + "' above the " +
                                                VekQoSimTrackerName(VekImmersiveServices::PrimaryHandID()));
      for (unsigned int hand : {VekImmersiveServices::PrimaryHandID(), VekImmersiveServices::SecondaryHandID()})
        if (VekQoController* controller = hand == VekImmersiveServices::NoID ? nullptr : tracker->GetController(hand))
          Controller(hand, controller, now);
    }
    for (const auto& [what, text] : now) {
      std::string& was = _hands[what];
      if (was != text) VekQoSimTrace("hand: " + what + " " + text);
      was = text;
    }
    for (auto& [what, was] : _hands) {
      bool still = false;
      for (const auto& entry : now) still = still || entry.first == what;
      if (!still && !was.empty()) {
        VekQoSimTrace("hand: " + what + " gone");
        was.clear();
      }
    }
  }

  static void Controller(unsigned int hand, VekQoController* controller,
                         std::vector<std::pair<std::string, std::string>>& now) {
    VekQoRepManipulator* view = ControllerPeek::View(controller);
    if (!view) return;
    const std::string who = VekQoSimTrackerName(hand);
    if (auto* model = dynamic_cast<VekQoControllerRep*>(view->Rep("ControllerRep")))
      if (Vek3DBagRep* outlines = model->Rep("outlines")) {
        char word[16];
        std::snprintf(word, sizeof word, "%08X", outlines->GetGraphicAttributeSet().GetColorWord());
        now.emplace_back(who + " tint", std::string("outlines 0x") + word);
      }
    const std::pair<const char*, unsigned int> buttons[] = {{"trigger", VekImmersiveServices::TriggerButton(hand)},
                                                             {"grip", VekImmersiveServices::GripButton(hand)},
                                                             {"menu", VekImmersiveServices::MenuButton(hand)}};
    for (const auto& [button, id] : buttons) {
      auto* label = dynamic_cast<VekQoLabel*>(view->Manip(VekIVTrackerUIServices::ButtonKey(id)));
      if (label && label->IsVisible()) now.emplace_back(who + " " + button + " text", "'" + Text(label->Title()) + "'");
    }
  }

  VekQoSimHost& _host;
  std::vector<Tracked> _sets;
  std::string _defaultCommand;
  std::map<std::string, std::string> _hands;
};
VEKQO_SIM_WATCH(VekQoSimSkillSets)

}  // namespace
