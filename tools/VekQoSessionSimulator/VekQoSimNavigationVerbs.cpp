// The navigation verbs: moves, animations, glides and reframes of the user's
// interaction context, made through a host command's interactive context
// controller. From the first such line on (or the first header started), the
// trace gives the context's placement and the scenario's navigation behaviour
// (on or off, and its mode) after every line that changed them.
#include "IVISUIInteractionContext.h"
#include "IVISUINavigationBehaviour.h"
#include "IVISUIScenarioMultipipe.h"
#include "Vek3DBagRep.h"
#include "VekIVBaseCmd.h"
#include "VekIVInteractiveContextController.h"
#include "VekQoSimReps.h"
#include "VekQoSimVerbs.h"
#include "VekXrSimRig.h"

namespace {

// The host's immersive command: its controller is the one every command makes on first use.
class VekQoSimNavigationCmd : public VekIVBaseCmd {
public:
  VekQoSimNavigationCmd() : VekIVBaseCmd(VekString("VekQoSimNavigationCmd"), 0, 0) {}
  using VekIVBaseCmd::InteractiveContextController;
};

// Owns the command that gives the navigate verb its controller, and remembers the last traced
// placement and navigation texts so that AfterLine can tell what changed.
class VekQoSimNavigation : public VekQoSimHost::Extension {
public:
  // Takes the present state as the baseline, so only later changes are traced. Placement() and
  // Navigation() read _rig, which therefore has to stay declared before _last and _lastNavigation:
  // members are initialised in declaration order.
  explicit VekQoSimNavigation(VekQoSimHost& host)
      : _rig(*host.Rig()), _last(Placement()), _lastNavigation(Navigation()) {}
  // Gives back the reference held since the command was made with the extension.
  ~VekQoSimNavigation() override { _cmd->Release(); }

  VekIVInteractiveContextController* Controller() { return _cmd->InteractiveContextController(); }

  // Compares the texts, not the numbers, so a change too small to alter the printed text gives no
  // trace line. The two texts are tracked apart: a line that only switches the mode traces
  // "navigation:" and not "context:".
  void AfterLine() override {
    const std::string now = Placement();
    if (now != _last) VekQoSimTrace("context: at " + now);
    _last = now;
    const std::string navigation = Navigation();
    if (navigation != _lastNavigation) VekQoSimTrace("navigation: " + navigation);
    _lastNavigation = navigation;
  }

private:
  std::string Placement() const {
    VekMathTransformation t;
    _rig.Context()->GetTransformation(t);
    // The origin comes from the translation; u is where the context takes the X unit vector.
    // Turned 90 degrees about Z, the context shows a first axis along Y.
    const VekMathVector o = t.GetVector(), u = t * VekMathVector(1.0, 0.0, 0.0);
    return VekQoSimText::Triple(o.GetX(), o.GetY(), o.GetZ()) + ", first axis " +
           VekQoSimText::Triple(u.GetX(), u.GetY(), u.GetZ());
  }

  std::string Navigation() const {
    IVISUIScenarioMultipipe* scenario = _rig.Scenario();
    // A missing scenario and a scenario without this behaviour both read "none", so the trace
    // reports it when the behaviour first appears.
    IVISUIBehaviour* behaviour = scenario ? scenario->GetBehaviour("IVSUINavigationBehaviour") : nullptr;
    if (!behaviour) return "none";
    std::string text = behaviour->IsActivated() ? "on" : "off";
    // The mode is added only when the behaviour offers the navigation interface; otherwise the
    // text stops at "on" or "off".
    if (auto* navigation = dynamic_cast<IVISUINavigationBehaviour*>(behaviour))
      text += ", mode " + navigation->GetNavigationMode().Std();
    return text;
  }

  VekXrSimRig& _rig;
  VekQoSimNavigationCmd* _cmd = new VekQoSimNavigationCmd();
  std::string _last;
  std::string _lastNavigation;
};

}  // namespace

// The result of Get is dropped on purpose: asking for the extension is what makes it, and watching
// starts from there.
void VekQoSimWatchNavigation(VekQoSimHost& host) { host.Get<VekQoSimNavigation>(); }

namespace {

// The father of the air-grab commands the script's headers start: traces
// their two notifications. Destroyed first, it leaves them fatherless.
class VekQoSimAirGrabFather : public VekCommand {
public:
  VekQoSimAirGrabFather() : VekCommand(nullptr, "VekQoSimAirGrabFather") {
    // Registered for the general notification class, so OnNotification sorts by kind and lets the
    // others pass without a trace.
    AddAnalyseNotificationCB(nullptr, "VekNotification",
                             static_cast<VekCommandMethod>(&VekQoSimAirGrabFather::OnNotification), nullptr);
  }
  void OnNotification(VekCommand*, VekNotification* n, VekCommandClientData) {
    if (n->IsAKindOf("UserStartsAirGrabNotification"))
      VekQoSimTrace("air grab: the user starts grabbing");
    else if (n->IsAKindOf("UserStopsAirGrabNotification"))
      VekQoSimTrace("air grab: the user stops grabbing");
  }
};

// Holds the one father that all the script's air-grab commands share, and releases it when the
// extension goes.
class VekQoSimAirGrab : public VekQoSimHost::Extension {
public:
  explicit VekQoSimAirGrab(VekQoSimHost&) : _father(new VekQoSimAirGrabFather()) {}
  ~VekQoSimAirGrab() override { _father->Release(); }
  VekCommand* Father() { return _father; }

private:
  VekQoSimAirGrabFather* _father;
};

}  // namespace

void VekQoSimWatchAirGrab(VekQoSimHost& host, VekCommand* command) {
  // Null and other kinds of command are left as they are. Get is reached only for an air-grab
  // command, so a script without one never makes the father.
  if (command && command->IsAKindOf("VekIVAirGrabCmd")) command->SetFather(host.Get<VekQoSimAirGrab>().Father());
}

// Each form checks its words before it asks for the controller, so a malformed line moves nothing.
// False means the line was not understood; a move the controller refuses is still a valid line.
VEKQO_SIM_VERB(Navigate, "navigate",
               "navigate move X Y Z [turn x|y|z DEGREES] | navigate animate SECONDS X Y Z [turn x|y|z DEGREES] | "
               "navigate glide VX VY VZ | navigate reframe [REP]") {
  if (words.size() < 2) return false;
  const std::string& form = words[1];
  VekMathTransformation t;
  HRESULT hr = E_FAIL;
  if (form == "move") {
    if (!VekQoSimRead::Placement(words, 2, t)) return false;
    hr = host.Get<VekQoSimNavigation>().Controller()->MoveInteractiveContextLocation(t);
  } else if (form == "animate") {
    double seconds = 0.0;
    // The count is tested before words[2] is read. The placement starts one word later than for
    // "move", at index 3, since SECONDS comes first.
    if (words.size() < 3 || !VekQoSimRead::Double(words[2], seconds) || !VekQoSimRead::Placement(words, 3, t))
      return false;
    float duration = static_cast<float>(seconds);
    hr = host.Get<VekQoSimNavigation>().Controller()->AnimateInteractiveContext(duration, t);
  } else if (form == "glide") {
    double v[3];
    // Exactly "navigate glide VX VY VZ"; unlike move and animate, it takes no turn.
    if (words.size() != 5) return false;
    for (int i = 0; i < 3; ++i)
      if (!VekQoSimRead::Double(words[2 + i], v[i])) return false;
    // From where the user stands now.
    host.Rig()->Context()->GetTransformation(t);
    VekMathVector velocity(v);
    hr = host.Get<VekQoSimNavigation>().Controller()->AnimateInteractiveWithInertia(t, velocity);
  } else if (form == "reframe") {
    if (words.size() > 3) return false;
    // Stays null for a plain "navigate reframe", and ReframeOn is then called with null.
    Vek3DBagRep* object = nullptr;
    if (words.size() == 3) {
      VekRep* rep = host.Get<VekQoSimReps>().Find(words[2]);
      // Covers both an unknown name and a rep of another class; the cast to Vek3DBagRep below
      // relies on it.
      if (!rep || !rep->IsAKindOf(Vek3DBagRep::ClassName())) {
        error = "the name of a bag rep, not '" + words[2] + "'";
        return false;
      }
      object = static_cast<Vek3DBagRep*>(rep);
    }
    hr = host.Get<VekQoSimNavigation>().Controller()->ReframeOn(object);
  } else {
    return false;
  }
  // A failure is put in the trace, as in "context: glide failed", and the verb still returns true.
  if (FAILED(hr)) VekQoSimTrace("context: " + form + " failed");
  return true;
}
