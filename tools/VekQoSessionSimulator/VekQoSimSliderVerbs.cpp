// Sliders placed in the world for the right hand: a one-axis slider of a
// range, a step and a mode, and a three-axis slider. Each is put to sleep at
// once, so that the hand's contact wakes it. The trace tells each state hook
// of every slider (the three-axis slider's own three included, named after
// it), the drag notifications their father receives with the value (or the
// locked axis) read then, the value and the three values reported at a
// drag's end, and where the three-axis slider's sliders cross after a line.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VekImmersiveNotificationRouter.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoMathServices.h"
#include "VekQoMultiSliderManip.h"
#include "VekQoMultipleValueChangeNotification.h"
#include "VekQoSimGestures.h"
#include "VekQoSimManipulators.h"
#include "VekQoSimVerbs.h"
#include "VekQoSliderManip.h"
#include "VekQoValueChangeNotification.h"

namespace {

// "level", or "xyz/XSlider" for a slider of a three-axis slider.
std::string Label(const VekQoManipulator* m) {
  std::string name = m->Name().ConvertToChar();
  if (const VekQoManipulator* parent = m->Parent()) return std::string(parent->Name().ConvertToChar()) + "/" + name;
  return name;
}

std::string Where(const VekMathTransformation& t) {
  const VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}

// A slider or a three-axis slider (Base) that tells its state hooks.
template <class Base>
class SimTold : public Base {
public:
  using Base::Base;
  bool tracing = true;

protected:
  HRESULT ActivateInternal(int mode, unsigned char& notify) override {
    Tell("activate");
    return Base::ActivateInternal(mode, notify);
  }
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override {
    Tell("deactivate");
    return Base::DesactivateInternal(mode, notify);
  }
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    Tell("sleep");
    return Base::SleepInternal(mode, notify);
  }
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override {
    Tell("preactivate");
    return Base::PreactivateInternal(ratio, notify);
  }

private:
  void Tell(const char* what) {
    if (tracing)
      VekQoSimTrace("slider " + Label(this) + ": " + what + " (was " + VekQoSimStateName(this->State()) + ")");
  }
};
using SimSlider = SimTold<VekQoSliderManip>;

class SimMultiSlider : public SimTold<VekQoMultiSliderManip> {
public:
  using SimTold<VekQoMultiSliderManip>::SimTold;
  const char* Locked() const {
    static const char* const axes[] = {"none", "X", "Y", "Z"};
    const int axis = LockedAxis();
    return axis >= 0 && axis <= 3 ? axes[axis] : "?";
  }
};

// Under the host's command; tells what the sliders report to it.
class SimSliderFather : public VekCommand {
public:
  explicit SimSliderFather(VekCommand* host) : VekCommand(host, "VekQoSimSliderFather") {}
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    if (tracing && sender && sender->IsAKindOf("VekQoManipulator")) Tell(static_cast<VekQoManipulator*>(sender), n);
    return VekCommand::AnalyseNotification(sender, n);
  }
  bool tracing = true;

private:
  // What the father reads from the sender at a drag step: a slider's value,
  // a three-axis slider's locked axis.
  static std::string Reading(VekQoManipulator* m) {
    if (auto* multi = dynamic_cast<SimMultiSlider*>(m)) return std::string(", locked ") + multi->Locked();
    if (auto* slider = dynamic_cast<VekQoSliderManip*>(m)) {
      double v = 0.0;
      slider->GetValue(v);
      return ", value " + VekQoSimText::Number(v);
    }
    return "";
  }
  static void Tell(VekQoManipulator* m, VekNotification* n) {
    std::string what;
    if (n->IsAKindOf("VekQoDragBeginNotification")) {
      what = "drag begin" + Reading(m);
    } else if (n->IsAKindOf("VekQoDragChangeNotification")) {
      what = "drag change" + Reading(m);
    } else if (n->IsAKindOf("VekQoDragEndNotification")) {
      what = "drag end";
    } else if (n->IsAKindOf("VekQoValueChangeNotification")) {
      double v = 0.0;
      static_cast<VekQoValueChangeNotification*>(n)->GetValue(v);
      what = "value change " + VekQoSimText::Number(v);
    } else if (n->IsAKindOf("VekQoMultipleValueChangeNotification")) {
      double x = 0.0, y = 0.0, z = 0.0;
      auto* values = static_cast<VekQoMultipleValueChangeNotification*>(n);
      values->GetXVal(x);
      values->GetYVal(y);
      values->GetZVal(z);
      what = "values " + VekQoSimText::Triple(x, y, z);
    } else {
      return;  // the state hooks tell the states
    }
    VekQoSimTrace("slider " + Label(m) + ": " + what);
  }
};

class SimSliders : public VekQoSimHost::Extension {
public:
  explicit SimSliders(VekQoSimHost& host) : _father(new SimSliderFather(host.Get<VekQoSimGestures>().Father())) {}
  ~SimSliders() override {
    _father->tracing = false;
    for (SimSlider* s : _told) s->tracing = false;
    for (auto& [name, m] : _multis) m->tracing = false;
    for (SimSlider* s : _told) s->Release();
    for (auto& [name, m] : _multis) m->Release();
    _father->RequestDelayedDestruction();
  }

  bool Taken(const std::string& name, std::string& error) const {
    if (!_byName.count(name)) return false;
    error = "a new slider name, not '" + name + "'";
    return true;
  }

  void Slider(const std::string& name, double lo, double hi, double step, bool discrete,
              const VekMathTransformation& pose) {
    auto* s = Told(new SimSlider(name.c_str(), 0));
    s->SetMinVal(lo);
    s->SetMaxVal(hi);
    s->SetStepVal(step);
    s->SetDiscrete(discrete ? 1 : 0);
    VekQoSimTrace("slider " + name + ": made, " + VekQoSimText::Number(lo) + " to " + VekQoSimText::Number(hi) +
                  ", step " + VekQoSimText::Number(step) + (discrete ? ", discrete" : ", continuous"));
    Place(name, s, pose);
  }

  // Its three sliders made as the three-axis slider makes its own, but telling their hooks.
  void Multi(const std::string& name, const VekMathTransformation& pose) {
    static const VekVisColor colors[] = {VekVisColor(255, 0, 0), VekVisColor(0, 255, 0), VekVisColor(0, 0, 255)};
    SimSlider* sliders[3];
    for (int i = 0; i < 3; ++i) {
      sliders[i] = Told(new SimSlider("Slider", 3));
      sliders[i]->SetLength(300);
      sliders[i]->SetBarColor(colors[i]);
      sliders[i]->AddRef();  // the three-axis slider takes the creation reference
    }
    auto* m = new SimMultiSlider(name.c_str(), sliders[0], sliders[1], sliders[2], 0);
    _multis[name] = m;
    VekQoSimTrace("slider " + name + ": three-axis slider made");
    Place(name, m, pose);
    for (SimSlider* s : sliders) _crossings.emplace_back(s, Where(s->PositionInFatherRef()));
  }

  // Where the three-axis sliders' sliders moved in their father's frame.
  void AfterLine() override {
    for (auto& [s, at] : _crossings) {
      const std::string now = Where(s->PositionInFatherRef());
      if (now == at) continue;
      at = now;
      VekQoSimTrace("slider " + Label(s) + ": at " + now + " in its father frame");
    }
  }

private:
  SimSlider* Told(SimSlider* s) {
    _told.push_back(s);
    return s;
  }
  void Place(const std::string& name, VekQoManipulator* m, const VekMathTransformation& pose) {
    _byName[name] = m;
    m->SetFather(_father);
    m->SetPosition(pose, 1);
    VekQoSimTrace("slider " + name + ": at " + Where(m->Position()));
    m->Sleep(1, 1);
  }

  SimSliderFather* _father;
  // Borrowed: the references are those of the two containers below.
  std::map<std::string, VekQoManipulator*> _byName;
  // The three-axis sliders, with their creation references.
  std::map<std::string, SimMultiSlider*> _multis;
  // Every slider made here, with a reference of the extension's own.
  std::vector<SimSlider*> _told;
  // In the order the sliders were made: an order of addresses would change with the heap.
  std::vector<std::pair<SimSlider*, std::string>> _crossings;
};

// The sliders' contact and drag need the router: none before the session has linked.
bool Linked(std::string& error) {
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) return true;
  error = "slider lines after the session has linked (no router yet)";
  return false;
}

}  // namespace

VEKQO_SIM_VERB(Slider, "slider", "slider NAME MIN MAX STEP continuous|discrete X Y Z [turn x|y|z DEGREES]") {
  double lo = 0.0, hi = 0.0, step = 0.0;
  VekMathTransformation pose;
  if (words.size() < 6 || !VekQoSimRead::Double(words[2], lo) || !VekQoSimRead::Double(words[3], hi) ||
      !VekQoSimRead::Double(words[4], step) || (words[5] != "continuous" && words[5] != "discrete") ||
      !VekQoSimRead::Placement(words, 6, pose))
    return false;
  SimSliders& all = host.Get<SimSliders>();
  if (all.Taken(words[1], error) || !Linked(error)) return false;
  all.Slider(words[1], lo, hi, step, words[5] == "discrete", pose);
  return true;
}

VEKQO_SIM_VERB(MultiSlider, "multislider", "multislider NAME X Y Z [turn x|y|z DEGREES]") {
  VekMathTransformation pose;
  if (words.size() < 2 || !VekQoSimRead::Placement(words, 2, pose)) return false;
  SimSliders& all = host.Get<SimSliders>();
  if (all.Taken(words[1], error) || !Linked(error)) return false;
  all.Multi(words[1], pose);
  return true;
}
