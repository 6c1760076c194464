#pragma once
// Test doubles of the input tests: a binding and an action that show their
// protected parts, and a listener that logs the action events it hears, in
// arrival order. Recognizers driven straight through their states are the
// gesture tests' TestRecognizer.
#include <string>
#include <vector>

#include "GestureTestSupport.h"
#include "VekQoDictionary.h"
#include "VekQoGestureInputBinding.h"
#include "VekQoInputAction.h"
#include "VekQoInputActionArgs.h"
#include "VekSYPWRefMethEventHandler.h"

class TestBinding : public VekQoGestureInputBinding {
public:
  using VekQoGestureInputBinding::VekQoGestureInputBinding;
  using VekQoGestureInputBinding::BindingData;
  using VekQoGestureInputBinding::GetGesture;
};

class TestAction : public VekQoInputAction {
public:
  using VekQoInputAction::VekQoInputAction;
  using VekQoInputAction::InputBinding;
  using VekQoInputAction::WillAddInputBinding;
  using VekQoInputAction::WillRemoveInputBinding;
  int Dispatch(VekSYPEventArgs* args) override { return dispatchFails ? 0 : VekQoInputAction::Dispatch(args); }
  bool dispatchFails = false;
};

// Registers a handler on any toolkit command, recorded for `listener`.
struct RecordedHandlers : VekQoCmd {
  static HRESULT Add(VekQoCmd* cmd, VekSYPEvent* event, VekBaseUnknown* listener, VekSYPEventHandler* handler) {
    return (cmd->*(&RecordedHandlers::AddSypEventHandler))(event, listener, handler);
  }
};

// Logs "<event name> <action name from the arguments> <state of the sender>".
class ActionListener : public VekBaseUnknown {
public:
  void OnEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    log.push_back(args->GetEvent()->GetName().Std() + " " + VekQoInputActionArgs::GetInputActionName(args).Std() +
                  " " + std::to_string(static_cast<VekQoInputAction*>(sender)->State()));
  }
  // Listens to the five action events on `action`, recorded for this listener.
  void ListenToAll(VekQoCmd* action) {
    for (VekSYPEvent* e : {VekQoInputAction::ActionPossibleEvent(), VekQoInputAction::ActionBeganEvent(),
                           VekQoInputAction::ActionPerformedEvent(), VekQoInputAction::ActionEndedEvent(),
                           VekQoInputAction::ActionCancelledEvent()}) {
      VekSYPEventHandler* handler = new VekSYPWRefMethEventHandler<ActionListener>(this, &ActionListener::OnEvent);
      RecordedHandlers::Add(action, e, this, handler);
      handler->Release();
    }
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }
  std::vector<std::string> log;
};
