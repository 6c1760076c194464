// The input verbs: actions fed by gesture bindings in the host's action map.
#include <utility>
#include <vector>

#include "VekQoGestureInputBinding.h"
#include "VekQoInputAction.h"
#include "VekQoInputActionArgs.h"
#include "VekQoInputActionMap.h"
#include "VekQoSimGestures.h"
#include "VekQoSimVerbs.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

// Traces every action event with the name its arguments carry.
class VekQoSimActionTracer : public VekBaseUnknown {
public:
  void OnActionEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
    VekQoSimTrace("action " + VekQoInputActionArgs::GetInputActionName(args).Std() + ": " +
                  args->GetEvent()->GetName().Std());
  }
  void Listen(VekQoInputAction* action) {
    for (VekSYPEvent* event : {VekQoInputAction::ActionPossibleEvent(), VekQoInputAction::ActionBeganEvent(),
                               VekQoInputAction::ActionPerformedEvent(), VekQoInputAction::ActionEndedEvent(),
                               VekQoInputAction::ActionCancelledEvent()}) {
      VekSYPEventHandler* handler =
          new VekSYPWRefMethEventHandler<VekQoSimActionTracer>(this, &VekQoSimActionTracer::OnActionEvent);
      action->AddHandler(event, handler, 0);
      handler->Release();
    }
  }
};

// The host's action map, and the bindings the script made, named after their gestures.
class VekQoSimInputs : public VekQoSimHost::Extension {
public:
  explicit VekQoSimInputs(VekQoSimHost&) {}
  ~VekQoSimInputs() override {
    for (auto& [name, binding] : _bindings) binding->Release();
    _map->Release();
    _tracer->Release();
  }

  VekQoInputActionMap* Map() const { return _map; }

  // The binding takes the gesture's script name; a new action is traced from its first event on.
  bool Bind(const std::string& actionName, const std::string& gestureName, VekIVGestureRecognizer* gesture,
            std::string& error) {
    const bool made = !_map->Action(actionName);
    auto* binding = new VekQoGestureInputBinding(gestureName, gesture);
    if (FAILED(_map->AddAction(actionName, binding))) {
      binding->Release();
      error = "a gesture not yet bound to " + actionName;
      return false;
    }
    if (made) _tracer->Listen(_map->Action(actionName));
    _bindings.emplace_back(gestureName, binding);
    VekQoSimTrace("action " + actionName + ": bound to gesture " + gestureName);
    return true;
  }

  // Every binding of that name, in every action; false when there is none.
  bool SwitchBindings(const std::string& name, bool on) {
    bool found = false;
    for (auto& [bindingName, binding] : _bindings) {
      if (bindingName != name) continue;
      found = true;
      if (on)
        binding->Activate();
      else
        binding->Deactivate();
    }
    if (found) VekQoSimTrace("binding " + name + (on ? ": on" : ": off"));
    return found;
  }

private:
  VekQoInputActionMap* _map = new VekQoInputActionMap("VekQoSimActions");
  VekQoSimActionTracer* _tracer = new VekQoSimActionTracer();
  std::vector<std::pair<std::string, VekQoGestureInputBinding*>> _bindings;
};

}  // namespace

VEKQO_SIM_VERB(Action, "action", "action NAME bind GESTURE | action NAME off|on") {
  VekQoSimInputs& inputs = host.Get<VekQoSimInputs>();
  if (words.size() == 4 && words[2] == "bind") {
    VekIVGestureRecognizer* gesture = host.Get<VekQoSimGestures>().Find(words[3]);
    if (!gesture) {
      error = "a gesture made by a gesture line, not " + words[3];
      return false;
    }
    return inputs.Bind(words[1], words[3], gesture, error);
  }
  if (words.size() != 3 || (words[2] != "off" && words[2] != "on")) return false;
  VekQoInputAction* action = inputs.Map()->Action(words[1]);
  if (!action) {
    error = "an action made by an action bind line, not " + words[1];
    return false;
  }
  // The action's flag is only recorded: its events go on.
  if (words[2] == "on")
    action->Activate();
  else
    action->Deactivate();
  VekQoSimTrace("action " + words[1] + ": " + words[2]);
  return true;
}

VEKQO_SIM_VERB(Binding, "binding", "binding GESTURE off|on") {
  if (words.size() != 3 || (words[2] != "off" && words[2] != "on")) return false;
  if (!host.Get<VekQoSimInputs>().SwitchBindings(words[1], words[2] == "on")) {
    error = "a binding made by an action bind line, not " + words[1];
    return false;
  }
  return true;
}
