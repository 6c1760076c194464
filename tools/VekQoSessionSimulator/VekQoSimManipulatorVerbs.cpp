// The manip verb: a tree of manipulators under the host's command, their
// states, moves and debug line. The trace tells each state hook with the state
// left (so cascades show child by child), the notifications the manipulators'
// father receives with the names they carry, the area events, the poses that
// changed on a line and the debug line while it follows the right hand.
// Behaviours put on a manipulator follow a hand or a button; the trace then
// tells what they ask of it (the delegations) and the closest-child rubber
// band as it appears, moves and goes.
// A control also tells its bit and control events with the name they carry,
// and its control state after each state hook.
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Vek3DBagRep.h"
#include "Vek3DBoundingSphere.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekQoButtonActivationBehavior.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoSimGestures.h"
#include "VekQoSimManipulators.h"
#include "VekQoSimVerbs.h"
#include "VekQoUIControl.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

std::string At(const VekMathTransformation& t) {
  VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}

// What the verb asks of every manipulator it made, whatever its class.
class SimTraced {
public:
  virtual void Forget() = 0;

protected:
  ~SimTraced() = default;
};

// A manipulator (Base VekQoManipulator) or a control (Base VekQoUIControl)
// whose own extent is a cube of the script's size about its origin, and
// which traces its hooks while the script runs.
template <class Base>
class SimNode : public Base, public SimTraced {
public:
  // `moved` collects the names of the manipulators whose pose was set since
  // the last line, so that only theirs are looked at after it.
  SimNode(const std::string& name, double size, std::set<std::string>& moved)
      : Base(name.c_str(), 0), _size(size), _moved(&moved) {}
  void Forget() override { _tracing = false; }

  VekQoBox GetMinimumAreaBox() override { return VekQoBox(VekMathPoint(0, 0, 0), _size / 2.0); }
  HRESULT ActivateInternal(int mode, unsigned char& notify) override {
    Tell("activate");
    return Told(Base::ActivateInternal(mode, notify));
  }
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override {
    Tell("deactivate");
    return Told(Base::DesactivateInternal(mode, notify));
  }
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    Tell("sleep");
    return Told(Base::SleepInternal(mode, notify));
  }
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override {
    Tell("preactivate");
    return Told(Base::PreactivateInternal(ratio, notify));
  }
  HRESULT DisplayDebugPosition() override {
    HRESULT hr = Base::DisplayDebugPosition();
    VekMathTransformation hand;
    if (_tracing && SUCCEEDED(hr) &&
        SUCCEEDED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::PrimaryHandID(), hand)))
      VekQoSimTrace("manip " + Std() + ": debug line from the right hand " + At(hand) + " to " +
                    At(this->Position()));
    return hr;
  }
  HRESULT PreactivateDelegation(double ratio) override {
    Heard("PreactivateDelegation " + VekQoSimText::Number(ratio));
    return Base::PreactivateDelegation(ratio);
  }
  HRESULT ActivateDelegation() override {
    Heard("ActivateDelegation");
    return Base::ActivateDelegation();
  }
  HRESULT SleepDelegation() override {
    Heard("SleepDelegation");
    return Base::SleepDelegation();
  }
  HRESULT SelectDelegation(VekQoManipulator* child) override {
    Heard(std::string("SelectDelegation ") + (child ? child->Name().ConvertToChar() : "null"));
    return Base::SelectDelegation(child);
  }
  HRESULT PreSelectDelegation(VekQoManipulator* child) override {
    Heard(std::string("PreSelectDelegation ") + (child ? child->Name().ConvertToChar() : "null"));
    return Base::PreSelectDelegation(child);
  }
  HRESULT PreSelectionEndedDelegation() override {
    Heard("PreSelectionEndedDelegation");
    return Base::PreSelectionEndedDelegation();
  }
  HRESULT SetPositionDelegation(const VekMathTransformation& t, VekMathTransformation& out) override {
    Heard("SetPositionDelegation to " + At(t));
    return Base::SetPositionDelegation(t, out);
  }
  // Every pose change ends here, the father frame's included (it changes with the pose).
  HRESULT DidSetPositionInternal(const VekMathTransformation& t, unsigned char& update) override {
    if (_tracing) _moved->insert(Std());
    return Base::DidSetPositionInternal(t, update);
  }

private:
  std::string Std() const { return this->Name().ConvertToChar(); }
  void Heard(const std::string& what) {
    if (_tracing) VekQoSimTrace("manip " + Std() + ": " + what);
  }
  void Tell(const char* what) {
    if (_tracing) VekQoSimTrace("manip " + Std() + ": " + what + " (was " + VekQoSimStateName(this->State()) + ")");
  }
  // The hook's answer; a control first tells the state its base hook left.
  HRESULT Told(HRESULT hr) {
    if constexpr (std::is_base_of_v<VekQoUIControl, Base>)
      if (_tracing)
        VekQoSimTrace("control " + Std() + ": state " + VekQoSimText::ControlState(this->GetControlState()));
    return hr;
  }
  double _size;
  std::set<std::string>* _moved;
  bool _tracing = true;
};
using SimManipulator = SimNode<VekQoManipulator>;
using SimControl = SimNode<VekQoUIControl>;

void Forget(VekQoManipulator* m) {
  if (auto* traced = dynamic_cast<SimTraced*>(m)) traced->Forget();
}

// Under the host's command; tells the manipulator notifications it receives.
class SimManipulatorFather : public VekCommand {
public:
  explicit SimManipulatorFather(VekCommand* host) : VekCommand(host, "VekQoSimManipulatorFather") {
    AddAnalyseNotificationCB(nullptr, "VekQoManipulatorNotification",
                             static_cast<VekCommandMethod>(&SimManipulatorFather::OnState), nullptr);
  }
  void OnState(VekCommand*, VekNotification* n, VekCommandClientData) {
    if (tracing)
      VekQoSimTrace(std::string("manip father: ") + n->IsA() + " carrying '" +
                    static_cast<VekQoManipulatorNotification*>(n)->GetName().ConvertToChar() + "'");
  }
  bool tracing = true;
};

// Hears the area events of every manipulator the script made and the
// events of its controls.
class SimAreaListener : public VekBaseUnknown {
public:
  void OnControl(VekBaseUnknown*, VekSYPEventArgs* args) {
    if (tracing)
      VekQoSimTrace("control " + std::string(VekQoManipulatorEventArgs::Name(args).ConvertToChar()) + ": " +
                    args->GetEvent()->GetName().Std());
  }
  void OnArea(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    if (!tracing || !sender || !sender->IsAKindOf("VekQoManipulator")) return;
    VekQoGeometricalArea* area = static_cast<VekQoManipulator*>(sender)->GeometricalArea(0);
    if (!area) return;
    VekQoBox box = area->LayoutingBoundingBoxInWorldRef();
    VekMathPoint c = box.Center();
    VekQoSimTrace("manip " + std::string(VekQoManipulatorEventArgs::Name(args).ConvertToChar()) +
                  ": GeomAreaUpdatedEvent, box " +
                  VekQoSimText::Triple(box.U().Norm(), box.V().Norm(), box.W().Norm()) + " centred at " +
                  VekQoSimText::Triple(c.GetX(), c.GetY(), c.GetZ()));
  }
  bool tracing = true;
};

// A closest-child selection whose rubber band the trace can read.
class SimClosest : public VekQoClosestChildsSelectionBehavior {
public:
  explicit SimClosest(const std::string& name) : VekQoClosestChildsSelectionBehavior(name.c_str()) {}
  // "" without band, else its bounding sphere.
  std::string Band() {
    VekUnicodeString key = GetName().CastToCharPtr();
    key += "_VekQoClosestChildsSelectionBehavior";
    Vek3DBagRep* band = RepDisplayer()->Rep(key);
    if (!band) return "";
    float x = 0, y = 0, z = 0;
    band->GetBoundingElement().GetCenter(x, y, z);
    return "centred at " + VekQoSimText::Triple(x, y, z) + ", bounding radius " +
           VekQoSimText::Number(band->GetBoundingElement().GetRadius());
  }
};

class SimManipulators : public VekQoSimHost::Extension {
public:
  explicit SimManipulators(VekQoSimHost& host)
      : _father(new SimManipulatorFather(host.Get<VekQoSimGestures>().Father())), _listener(new SimAreaListener()) {}
  ~SimManipulators() override {
    // Roots first: each releases its own children; the idle pass destroys them.
    _father->tracing = false;
    _listener->tracing = false;
    for (auto& [name, m] : _byName) Forget(m);
    for (auto& [m, handler] : _controlHandlers) Unsubscribe(m, handler);
    for (auto& [m, band] : _bands) band.first->Release();
    for (auto& [name, m] : _byName) m->Release();
    _listener->Release();
    _father->RequestDelayedDestruction();
  }

  VekQoManipulator* Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
  }

  bool Make(const std::string& name, double size, VekQoManipulator* parent, bool control, std::string& error) {
    if (Find(name)) {
      error = "a new manipulator name, not '" + name + "'";
      return false;
    }
    VekQoManipulator* m = nullptr;
    if (control) m = new SimControl(name, size, _moved);
    else m = new SimManipulator(name, size, _moved);
    _byName[name] = m;
    auto* handler = new VekSYPWRefMethEventHandler<SimAreaListener>(_listener, &SimAreaListener::OnArea);
    m->AddHandler(VekQoManipulator::GeomAreaUpdatedEvent(), handler, 0);
    handler->Release();
    VekQoSimTrace("manip " + name + ": made, unique name '" + m->UniqueName().ConvertToChar() + "'");
    if (control) Subscribe(static_cast<SimControl*>(m));
    m->GeometricalArea(1)->SetLayoutingBoundingBox(m->GetMinimumAreaBox());
    if (parent) {
      parent->Add(m, 1);
      VekQoSimTrace("manip " + name + ": added under " + parent->Name().ConvertToChar());
    } else {
      m->SetFather(_father);
    }
    Remember(m);
    return true;
  }

  bool Remove(VekQoManipulator* m) {
    if (VekQoManipulator* parent = m->Parent()) {
      parent->Remove(m, 1);
      VekQoSimTrace(std::string("manip ") + m->Name().ConvertToChar() + ": removed from " +
                    parent->Name().ConvertToChar());
    } else {
      m->SetFather(nullptr);
      VekQoSimTrace(std::string("manip ") + m->Name().ConvertToChar() + ": released");
    }
    Forget(m);
    if (auto it = _controlHandlers.find(m); it != _controlHandlers.end()) {
      Unsubscribe(m, it->second);
      _controlHandlers.erase(it);
    }
    ForgetBand(m);
    _poses.erase(m);
    _byName.erase(m->Name().ConvertToChar());
    m->Release();
    return true;
  }

  // A behaviour of that kind on the manipulator, following the device.
  bool Behave(VekQoManipulator* m, const std::string& kind, unsigned int device, const VekMathTransformation& offset) {
    const std::string name = m->Name().ConvertToChar();
    HRESULT hr = E_FAIL;
    if (kind == "contact") {
      auto* b = new VekQoContactActivationBehavior((name + "Contact").c_str());
      b->SetAtomicID(device);
      b->SetOffsetTransfoInLocalRef(offset);
      hr = m->SetActivationBehavior(b);
      b->Release();
    } else if (kind == "button") {
      auto* b = new VekQoButtonActivationBehavior((name + "Button").c_str(), device);
      hr = m->SetActivationBehavior(b);
      b->Release();
    } else if (kind == "anchor") {
      auto* b = new VekQoPositionAnchorToTrackerBehavior((name + "Anchor").c_str());
      b->SetAtomicID(device);
      b->SetOffsetTransfoInLocalRef(offset);
      hr = m->SetPositionBehavior(b);
      b->Release();
    } else if (kind == "closest") {
      auto* b = new SimClosest(name + "Closest");
      b->SetAtomicID(device);
      b->SetPointerOffsetTransfoInLocalRef(offset);
      hr = m->SetManipulatorSelectionBehavior(b);
      ForgetBand(m);
      _bands[m] = {b, ""};  // the reference kept for the trace
    } else {
      return false;
    }
    VekQoSimTrace("manip " + name + ": " + kind + " behaviour " + (SUCCEEDED(hr) ? "set" : "refused"));
    return true;
  }

  // The poses and rubber bands that changed since the last line.
  void AfterLine() override {
    for (auto& [m, band] : _bands) {
      std::string now = band.first->Band();
      if (band.second == now) continue;
      band.second = now;
      VekQoSimTrace(std::string("manip ") + m->Name().ConvertToChar() + ": rubber band " +
                    (now.empty() ? "gone" : now));
    }
    // Only those whose pose was set, in the order of their names: the cost
    // does not grow with the manipulators that stood still.
    std::set<std::string> moved;
    moved.swap(_moved);
    for (const std::string& name : moved) {
      VekQoManipulator* m = Find(name);
      if (!m) continue;
      std::string now = Pose(m);
      if (_poses[m] == now) continue;
      _poses[m] = now;
      VekQoSimTrace("manip " + name + ": at " + now);
    }
  }

 private:
  static std::string Pose(const VekQoManipulator* m) {
    return At(m->Position()) + " in its father frame " + At(m->PositionInFatherRef());
  }
  void Remember(VekQoManipulator* m) { _poses[m] = Pose(m); }

  // The events a control sends.
  static constexpr VekSYPEvent* (*kControlEvents[])() = {
      &VekQoUIControl::NormalEvent,
      &VekQoUIControl::SelectEvent,
      &VekQoUIControl::FocusEvent,
      &VekQoUIControl::FocusOutEvent,
      &VekQoUIControl::ControlNormalEvent,
      &VekQoUIControl::ControlNormalFocusedEvent,
      &VekQoUIControl::ControlNormalHighlightedEvent,
      &VekQoUIControl::ControlSelectedEvent,
      &VekQoUIControl::ControlSelectedFocusEvent,
      &VekQoUIControl::ControlSelectedHighlightedEvent,
      &VekQoUIControl::ControlDisabledEvent};
  // One handler for all of the control's events, kept to be removed with it.
  void Subscribe(SimControl* control) {
    auto* handler = new VekSYPWRefMethEventHandler<SimAreaListener>(_listener, &SimAreaListener::OnControl);
    for (auto event : kControlEvents) control->AddHandler(event(), handler, 0);
    _controlHandlers[control] = handler;
    VekQoSimTrace("control " + std::string(control->Name().ConvertToChar()) + ": state " +
                  VekQoSimText::ControlState(control->GetControlState()) + ", " + VekQoSimStateName(control->State()));
  }
  static void Unsubscribe(VekQoManipulator* control, VekSYPEventHandler* handler) {
    for (auto event : kControlEvents) control->RemoveHandler(event(), handler);
    handler->Release();
  }
  void ForgetBand(VekQoManipulator* m) {
    auto it = _bands.find(m);
    if (it == _bands.end()) return;
    it->second.first->Release();
    _bands.erase(it);
  }

  SimManipulatorFather* _father;
  SimAreaListener* _listener;
  std::map<std::string, VekQoManipulator*> _byName;
  std::map<VekQoManipulator*, std::string> _poses;
  std::set<std::string> _moved;
  std::map<VekQoManipulator*, VekSYPEventHandler*> _controlHandlers;
  // Each closest behaviour made here and its last band text.
  std::map<VekQoManipulator*, std::pair<SimClosest*, std::string>> _bands;
};

}  // namespace

VEKQO_SIM_VERB(Manip, "manip",
               "manip NAME [control] SIZE [under PARENT] | manip NAME activate|deactivate|sleep|follow|remove | "
               "manip NAME preactivate RATIO | manip NAME at|move|infather X Y Z [turn x|y|z DEGREES] | "
               "manip NAME contact|closest|anchor head|right|left [X Y Z] | "
               "manip NAME button right|left trigger|grip|menu|pad|system") {
  if (words.size() < 3) return false;
  SimManipulators& all = host.Get<SimManipulators>();
  const std::string& name = words[1];
  const std::string& what = words[2];
  VekQoManipulator* m = all.Find(name);
  double size = 0.0;
  // Making one: the size is the third word, or the fourth after "control".
  const bool control = !m && what == "control";
  const size_t at = control ? 3 : 2;
  if (!m && words.size() > at && VekQoSimRead::Double(words[at], size)) {
    if (size <= 0.0) return false;
    if (words.size() == at + 1) return all.Make(name, size, nullptr, control, error);
    if (words.size() != at + 3 || words[at + 1] != "under") return false;
    VekQoManipulator* parent = all.Find(words[at + 2]);
    if (!parent) {
      error = "a manipulator made before, not '" + words[at + 2] + "'";
      return false;
    }
    return all.Make(name, size, parent, control, error);
  }
  if (control) return false;
  if (!m) {
    error = "a manipulator made before, not '" + name + "'";
    return false;
  }
  if (words.size() == 3) {
    if (what == "activate") return m->Activate(1, 1) == S_OK;
    if (what == "deactivate") return m->Desactivate(1, 1) == S_OK;
    if (what == "sleep") return m->Sleep(1, 1) == S_OK;
    if (what == "follow") return m->FollowDebugPosition() == S_OK;
    if (what == "remove") return all.Remove(m);
    return false;
  }
  if (what == "contact" || what == "closest" || what == "anchor") {
    unsigned int tracker = 0;
    VekMathTransformation offset;
    if (!VekQoSimRead::Tracker(words[3], tracker)) return false;
    if (words.size() != 4 && !VekQoSimRead::Placement(words, 4, offset)) return false;
    return all.Behave(m, what, tracker, offset);
  }
  unsigned int button = 0;
  if (what == "button")
    return words.size() == 5 && VekQoSimRead::Button(words[3], words[4], button) &&
           all.Behave(m, what, button, VekMathTransformation());
  double ratio = 0.0;
  if (what == "preactivate")
    return words.size() == 4 && VekQoSimRead::Double(words[3], ratio) && m->Preactivate(ratio, 1) == S_OK;
  VekMathTransformation t;
  if (!VekQoSimRead::Placement(words, 3, t)) return false;
  HRESULT hr = E_FAIL;
  if (what == "at") hr = m->SetPosition(t, 1);
  else if (what == "move") hr = m->ApplyTransfo(t, 1);
  else if (what == "infather") hr = m->SetPositionInFatherRef(t, 1);
  else return false;
  if (FAILED(hr)) VekQoSimTrace("manip " + name + ": the move was refused");
  return true;
}

const char* VekQoSimStateName(VekQoManipulatorState s) {
  switch (s) {
    case VekQoManipulatorActivated: return "activated";
    case VekQoManipulatorPreactivated: return "preactivated";
    case VekQoManipulatorDeactivated: return "deactivated";
    case VekQoManipulatorSleeping: return "sleeping";
  }
  return "?";
}

VekQoManipulator* VekQoSimFindManipulator(VekQoSimHost& host, const std::string& name) {
  return host.Get<SimManipulators>().Find(name);
}
