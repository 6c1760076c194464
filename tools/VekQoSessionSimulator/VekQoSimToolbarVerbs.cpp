// The toolbar verb: free toolbars in the scene, toolbars on a hand's tracker,
// cross and radial toolbars on a hand's touch pad and the toolbar of a
// controller's physical buttons, each made activated, with push, check and
// header buttons the host makes for them, as the hand controllers do. The
// thumb on the pad (`pad` lines) wakes the pad button under it and the pad's
// press (`press ... pad`) presses it; a controller button's own button wakes
// and presses it.
//
// The trace tells where each toolbar stands and lays its buttons out, what
// the toolbar writes on the standard output, its feedback text shown and
// hidden, each button's manipulator and control states and control events,
// and the icon size of the pad buttons as it changes.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "VekCommandHeader.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekQoAnalogButton.h"
#include "VekQoAnalogCheckButton.h"
#include "VekQoAnalogHeaderButton.h"
#include "VekQoButton.h"
#include "VekQoCheckButton.h"
#include "VekQoControllerButton.h"
#include "VekQoControllerCheckButton.h"
#include "VekQoControllerHeaderButton.h"
#include "VekQoControllerToolbar.h"
#include "VekQoCrossAnalogToolbar.h"
#include "VekQoHeaderButton.h"
#include "VekQoGeometricalArea.h"
#include "VekQoMathServices.h"
#include "VekQoRadialAnalogToolbar.h"
#include "VekQoRadialManipulatorLayout.h"
#include "VekQoSimButtons.h"
#include "VekQoSimVerbs.h"
#include "VekQoToolbar.h"
#include "VekQoTrackerToolbar.h"
#include "VekSUI2DTextRep.h"

namespace {

bool g_tracing = true;

std::string Std(const VekUnicodeString& s) { return s.ConvertToChar(); }
std::string At(const VekMathTransformation& t) {
  const VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}

// What a call writes on the standard output, line by line: the toolbars
// write there, and the trace tells it in its place.
template <class F>
std::vector<std::string> Written(F run) {
  std::vector<std::string> lines;
  std::fflush(stdout);
  FILE* capture = std::tmpfile();
  const int saved = capture ? dup(STDOUT_FILENO) : -1;
  if (saved < 0 || dup2(fileno(capture), STDOUT_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (capture) std::fclose(capture);
    run();
    return lines;
  }
  run();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::rewind(capture);
  std::string line;
  for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  std::fclose(capture);
  return lines;
}

// A toolbar that tells its feedback text each time it is shown or hidden.
template <class Base>
class SimToolbar : public Base {
public:
  template <class... Args>
  explicit SimToolbar(Args&&... args) : Base(args...) {}

  HRESULT HideFeedback() override {
    const HRESULT hr = Base::HideFeedback();
    Tell();
    return hr;
  }
  HRESULT DisplayFeedbackForSelectedItem(const VekUnicodeString& name) override {
    const HRESULT hr = Base::DisplayFeedbackForSelectedItem(name);
    Tell();
    return hr;
  }
  HRESULT DisplayFeedbackForPreSelecteItem(const VekUnicodeString& name) override {
    const HRESULT hr = Base::DisplayFeedbackForPreSelecteItem(name);
    Tell();
    return hr;
  }

private:
  void Tell() {
    VekIVRepDisplayer* d = this->RepDisplayer();
    Vek3DBagRep* found = d ? d->Rep("TitleRepKey") : nullptr;
    if (!found || !found->IsAKindOf("VekSUI2DTextRep")) return;
    auto* rep = static_cast<VekSUI2DTextRep*>(found);
    unsigned char visible = 0;
    d->GetRepVisibility("TitleRepKey", visible);
    VekMathTransformation t;
    VekIVRepServices::GetBagRepTransfo(rep, t);
    const VekMathVector x = t.GetVector();
    const std::string now = visible ? "feedback '" + Std(rep->PrimaryText()) + "' shown at " +
                                          VekQoSimText::Triple(x.GetX(), x.GetY(), x.GetZ())
                                    : std::string("feedback hidden");
    if (now == _told) return;
    _told = now;
    if (g_tracing) VekQoSimTrace("toolbar " + Std(this->Name()) + ": " + now);
  }
  std::string _told = "feedback hidden";
};

// A toolbar's button: it also tells its manipulator states and, for the pad
// buttons, the size of its icon as it changes.
template <class Base>
class SimToolbarButton : public VekQoSimButton<Base> {
public:
  template <class... Args>
  explicit SimToolbarButton(Args&&... args) : VekQoSimButton<Base>(&g_tracing, args...) {}

  HRESULT UpdateUI() override {
    const HRESULT hr = VekQoSimButton<Base>::UpdateUI();
    int w = 0, h = 0, d = 0;
    if (SUCCEEDED(this->GetGraphicalContentSize(2, w, h, d))) {
      const std::string size = std::to_string(w) + " x " + std::to_string(h) + " x " + std::to_string(d);
      if (size != _size && this->Tracing()) VekQoSimTrace(this->Subject() + ": icon " + size);
      _size = size;
    }
    return hr;
  }

protected:
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override {
    Tell("preactivated");
    return VekQoSimButton<Base>::PreactivateInternal(ratio, notify);
  }
  HRESULT ActivateInternal(int mode, unsigned char& notify) override {
    Tell("activated");
    return VekQoSimButton<Base>::ActivateInternal(mode, notify);
  }
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    Tell("asleep");
    return VekQoSimButton<Base>::SleepInternal(mode, notify);
  }

private:
  void Tell(const char* state) {
    if (this->Tracing()) VekQoSimTrace(this->Subject() + ": " + state);
  }
  std::string _size;
};

enum Kind { kFree, kTracker, kCross, kRadial, kController };
const char* const kKindNames[] = {"free", "tracker", "cross", "radial", "controller"};

// A button of the controller by its name: its id on that hand.
bool ControllerButton(unsigned int hand, const std::string& word, unsigned int& id) {
  return VekQoSimRead::Button(hand == VekImmersiveServices::RightHandID() ? "right" : "left", word, id);
}

struct SimToolbarEntry {
  VekQoAbstractToolbar* toolbar;
  Kind kind;
  unsigned int hand;
  std::string told;     // the pose last traced
  std::string laidOut;  // and the layout
};

// The script's toolbars; the buttons are the toolbars' children.
class SimToolbars : public VekQoSimHost::Extension {
public:
  explicit SimToolbars(VekQoSimHost&) : _listener(new VekQoSimControlListener(&g_tracing)) { g_tracing = true; }
  ~SimToolbars() override {
    g_tracing = false;
    for (auto& [name, entry] : _toolbars) entry.toolbar->Release();
    _listener->Release();
  }

  SimToolbarEntry* Find(const std::string& name) {
    auto it = _toolbars.find(name);
    return it == _toolbars.end() ? nullptr : &it->second;
  }

  bool Make(const std::string& name, Kind kind, unsigned int hand, const VekMathTransformation& pose,
            std::string& error) {
    if (_toolbars.count(name)) {
      error = "a new toolbar name, not '" + name + "'";
      return false;
    }
    if (!VekQoSimLinked("toolbar", error)) return false;
    const VekUnicodeString id(name.c_str());
    VekQoAbstractToolbar* toolbar = nullptr;
    const std::vector<std::string> written = Written([&] {
      switch (kind) {
        case kFree: toolbar = new SimToolbar<VekQoToolbar>(id, 3); break;
        case kTracker: toolbar = new SimToolbar<VekQoTrackerToolbar>(id, hand, 3); break;
        case kCross: toolbar = new SimToolbar<VekQoCrossAnalogToolbar>(id, hand, 3); break;
        case kRadial: toolbar = new SimToolbar<VekQoRadialAnalogToolbar>(id, hand, 3); break;
        case kController: toolbar = new SimToolbar<VekQoControllerToolbar>(id, hand, 3); break;
      }
    });
    _toolbars[name] = {toolbar, kind, hand, "", ""};
    std::string what = std::string(kKindNames[kind]) + " toolbar";
    if (kind == kFree) {
      toolbar->SetPosition(pose, 1);
      what += " at " + At(toolbar->Position());
    } else {
      what += std::string(" of the ") + (hand == VekImmersiveServices::RightHandID() ? "right" : "left") + " hand";
      // The circle the toolbar's layout puts its buttons on.
      VekQoManipulatorLayout* layout = toolbar->ManipulatorLayout();
      if (kind == kCross)
        what += ", on its pad, radius " +
                VekQoSimText::Number(static_cast<VekQoCrossManipulatorLayout*>(layout)->GetRadius());
      if (kind == kRadial)
        what += ", on its pad, radius " +
                VekQoSimText::Number(static_cast<VekQoRadialManipulatorLayout*>(layout)->GetRadius());
    }
    VekQoSimTrace("toolbar " + name + ": " + what);
    Tell(name, written);
    toolbar->Activate(1, 1);
    VekQoSimTrace("toolbar " + name + ": activated, its buttons asleep");
    return true;
  }

  // PLACE is a place 1 to 5 on a cross toolbar, a controller button on a
  // controller toolbar, and nothing on the others.
  bool Add(SimToolbarEntry& e, const std::string& name, const std::string& kind, const std::string* place,
           std::string& error) {
    int slot = 0;
    unsigned int id = 0xFFFFFFFFu;
    const std::string toolbarName = Std(e.toolbar->Name());
    if (e.kind == kCross && place && (!VekQoSimRead::Int(*place, slot) || slot < 1 || slot > 5)) {
      error = "a place 1 to 5 on a cross toolbar, not '" + *place + "'";
      return false;
    }
    if (e.kind == kController && (!place || !ControllerButton(e.hand, *place, id))) {
      error = "a button of the controller (trigger, grip, menu, pad or system) on toolbar " + toolbarName +
              (place ? ", not '" + *place + "'" : "");
      return false;
    }
    if (place && e.kind != kCross && e.kind != kController) {
      error = std::string("nothing after the button on a ") + kKindNames[e.kind] + " toolbar, not '" + *place + "'";
      return false;
    }
    if (kind == "header" && !VekCommandHeader::GetHeaderFromList(name.c_str())) {
      error = "a header declared before, not '" + name + "'";
      return false;
    }
    VekQoAbstractButton* b = MakeButton(e, name, kind, id);
    _listener->Listen(b);
    HRESULT hr = E_FAIL;
    auto* cross = e.kind == kCross ? static_cast<VekQoCrossAnalogToolbar*>(e.toolbar) : nullptr;
    const std::vector<std::string> written = Written([&] {
      hr = cross && slot ? cross->AddItem(QoPosition(slot), b) : e.toolbar->AddItem(b);
    });
    Tell(toolbarName, written);
    std::string where;
    if (slot) where = ", at place " + std::to_string(slot);
    if (e.kind == kController) where = ", at the " + *place;
    VekQoSimTrace("toolbar " + toolbarName + ": " + kind + " button " + name + where +
                  (SUCCEEDED(hr) ? ", added, " + VekQoSimArea(b) : ", refused"));
    b->Release();  // an added one is the toolbar's
    return true;
  }

  bool Remove(SimToolbarEntry& e, const std::string& name, std::string& error) {
    VekQoAbstractButton* b = e.toolbar->Item(name.c_str());
    if (!b) {
      error = "a button of toolbar " + Std(e.toolbar->Name()) + ", not '" + name + "'";
      return false;
    }
    const HRESULT hr = e.toolbar->RemoveItem(b);
    VekQoSimTrace("toolbar " + Std(e.toolbar->Name()) + ": " + name + (SUCCEEDED(hr) ? " removed" : " kept"));
    return true;
  }

  void AfterLine() override {
    for (auto& [name, e] : _toolbars) {
      const std::string pose = At(e.toolbar->Position());
      if (pose != e.told) {
        e.told = pose;
        if (e.kind != kFree) VekQoSimTrace("toolbar " + name + ": at " + pose);
      }
      std::string laidOut;
      const VekListPtrVekQoManipulator children = e.toolbar->ManipList();
      for (int i = 1; i <= children.Size(); ++i)
        laidOut += (i > 1 ? ", " : " ") + Std(children[i]->Name()) + " at " + At(children[i]->PositionInFatherRef());
      if (laidOut != e.laidOut) {
        e.laidOut = laidOut;
        VekQoSimTrace("toolbar " + name + ": laid out" + (laidOut.empty() ? " nothing" : laidOut));
      }
    }
  }

private:
  // The buttons of a free or tracker toolbar are those it makes itself: the
  // primary hand and its trigger, the small look; pad buttons go on the
  // toolbar's hand and its pad button, controller buttons on the hand of
  // their button. A header button is named after its header.
  VekQoAbstractButton* MakeButton(const SimToolbarEntry& e, const std::string& name, const std::string& kind,
                                  unsigned int id) {
    const VekUnicodeString n(name.c_str());
    VekQoAbstractButton* b = nullptr;
    if (e.kind == kFree || e.kind == kTracker) {
      const unsigned int hand = VekImmersiveServices::PrimaryHandID();
      const unsigned int trigger = VekImmersiveServices::PrimaryTriggerButton();
      const VekQoButton::QoButtonStyle style = VekQoButton::SmallHorizontalStyle;
      if (kind == "push") b = new SimToolbarButton<VekQoButton>(n, hand, trigger, style);
      if (kind == "check") b = new SimToolbarButton<VekQoCheckButton>(n, hand, trigger, style);
      if (kind == "header") return new SimToolbarButton<VekQoHeaderButton>(n, n, hand, trigger, style);
      b->SetTitle(n);
      return b;
    }
    if (e.kind == kCross || e.kind == kRadial) {
      const unsigned int pad = VekImmersiveServices::AnalogButton(e.hand);
      if (kind == "push") b = new SimToolbarButton<VekQoAnalogButton>(n, e.hand, pad, 3);
      if (kind == "check") b = new SimToolbarButton<VekQoAnalogCheckButton>(n, e.hand, pad, 3);
      if (kind == "header")
        return new SimToolbarButton<VekQoAnalogHeaderButton>(n, n, e.hand, pad, 3,
                                                             VekQoAnalogHeaderButton::FollowHeader);
    } else {
      const unsigned int hand = VekImmersiveServices::ButtonHand(id);
      if (kind == "push") b = new SimToolbarButton<VekQoControllerButton>(n, hand, id, 3);
      if (kind == "check") b = new SimToolbarButton<VekQoControllerCheckButton>(n, hand, id, 3);
      if (kind == "header") return new SimToolbarButton<VekQoControllerHeaderButton>(n, n, hand, id, 3);
    }
    b->SetTitle(n);
    // The icon the catalogs give when they have none.
    b->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "I_IV_Walk.png", 8);
    return b;
  }

  static void Tell(const std::string& toolbar, const std::vector<std::string>& written) {
    for (const std::string& line : written) VekQoSimTrace("toolbar " + toolbar + ": wrote '" + line + "'");
  }

  VekQoSimControlListener* _listener;
  std::map<std::string, SimToolbarEntry> _toolbars;
};

bool Hand(const std::string& word, unsigned int& hand) {
  if (word != "right" && word != "left") return false;
  hand = word == "right" ? VekImmersiveServices::RightHandID() : VekImmersiveServices::LeftHandID();
  return true;
}

}  // namespace

VEKQO_SIM_VERB(Toolbar, "toolbar",
               "toolbar NAME free X Y Z [turn x|y|z DEGREES] | toolbar NAME tracker|cross|radial|controller "
               "right|left | toolbar NAME push|check BUTTON [PLACE] | toolbar NAME header ID [PLACE] | "
               "toolbar NAME remove BUTTON | toolbar NAME exclusive on|off") {
  if (words.size() < 3) return false;
  SimToolbars& all = host.Get<SimToolbars>();
  const std::string& name = words[1];
  const std::string& verb = words[2];
  if (verb == "free") {
    VekMathTransformation pose;
    if (!VekQoSimRead::Placement(words, 3, pose)) return false;
    return all.Make(name, kFree, 0, pose, error);
  }
  for (int k = kTracker; k <= kController; ++k) {
    if (verb != kKindNames[k]) continue;
    unsigned int hand = 0;
    if (words.size() != 4 || !Hand(words[3], hand)) return false;
    return all.Make(name, Kind(k), hand, VekMathTransformation(), error);
  }
  const bool adds = verb == "push" || verb == "check" || verb == "header";
  if (!adds && verb != "remove" && verb != "exclusive") return false;
  if (words.size() < 4 || words.size() > (adds ? 5u : 4u)) return false;
  if (verb == "exclusive" && words[3] != "on" && words[3] != "off") return false;
  SimToolbarEntry* e = all.Find(name);
  if (!e) {
    error = "a toolbar made before, not '" + name + "'";
    return false;
  }
  if (verb == "remove") return all.Remove(*e, words[3], error);
  if (verb == "exclusive") {
    e->toolbar->SetExclusiveFlag(words[3] == "on" ? 1 : 0);
    VekQoSimTrace("toolbar " + name + ": exclusive " + words[3]);
    return true;
  }
  return all.Add(*e, words[3], verb, words.size() == 5 ? &words[4] : nullptr, error);
}
