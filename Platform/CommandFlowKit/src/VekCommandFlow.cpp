/*
 * Drives a dialog from notification to state change. VekStateCommand::AnalyseNotification offers a
 * notification to the current state's agents; a match ends in OnAccepted, which marks the agent
 * and calls AgentValued on its father. AgentValued picks a transition, runs its action and
 * switches _current, all before AnalyseNotification regains control, so code after such a call
 * must expect another current state. Agents, conditions and actions are shared by reference count,
 * while a state points back to its command without a count.
 */
#include <algorithm>
#include <new>

#include "VekDegVidNotification.h"
#include "VekDiaAction.h"
#include "VekDialogAgent.h"
#include "VekDialogState.h"
#include "VekDialogTransition.h"
#include "VekStateCommand.h"
#include "VekStateCondition.h"
#include "VekVidDialogAgent.h"

VekImplementClass(VekDegVidNotification, VekNotification)
VekImplementClass(VekStateCondition, VekBaseUnknown)
VekImplementClass(VekDiaAction, VekBaseUnknown)
VekImplementClass(VekDialogTransition, VekBaseUnknown)
VekImplementClass(VekDialogState, VekBaseUnknown)
VekImplementClass(VekDialogAgent, VekCommand)
VekImplementClass(VekVidDialogAgent, VekDialogAgent)
VekImplementClass(VekStateCommand, VekCommand)

namespace {

void Hold(VekBaseUnknown* o) {
  if (o) o->AddRef();
}
void Drop(VekBaseUnknown* o) {
  if (o) o->Release();
}

class AndConditionImpl : public VekStateCondition {
public:
  AndConditionImpl(VekStateCondition* a, VekStateCondition* b) : _a(a), _b(b) {
    Hold(_a);
    Hold(_b);
  }
  ~AndConditionImpl() override {
    Drop(_a);
    Drop(_b);
  }
  // A null part counts as true, and the second part is not asked once the first fails. Parts
  // answering 1 and null give 1; two null parts give 1 as well.
  int Evaluate(VekStateCommand* c) override { return (!_a || _a->Evaluate(c)) && (!_b || _b->Evaluate(c)); }

private:
  VekStateCondition* _a;
  VekStateCondition* _b;
};

class NotConditionImpl : public VekStateCondition {
public:
  explicit NotConditionImpl(VekStateCondition* a) : _a(a) { Hold(_a); }
  ~NotConditionImpl() override { Drop(_a); }
  int Evaluate(VekStateCommand* c) override { return _a ? !_a->Evaluate(c) : 0; }

private:
  VekStateCondition* _a;
};

class LastModifiedAgentConditionImpl : public VekStateCondition {
public:
  explicit LastModifiedAgentConditionImpl(VekDialogAgent* agent) : _agent(agent) {}
  // Without the test on _agent, a null agent would match before the first valuation, when
  // GetLastModifiedAgent is null too.
  int Evaluate(VekStateCommand* c) override { return c && _agent && c->GetLastModifiedAgent() == _agent; }

private:
  VekDialogAgent* _agent;  // compared only
};

class MethodActionImpl : public VekDiaAction {
public:
  // Undo and redo are not kept: the stand-in has no undo.
  MethodActionImpl(VekActionMethod method, void* data) : _method(method), _data(data) {}
  // The method runs on the command given to Execute, so a method cast from a derived class needs a
  // command of that class.
  int Execute(VekStateCommand* c) override { return c && _method ? (c->*_method)(_data) : 0; }

private:
  VekActionMethod _method;
  void* _data;
};

class AndActionImpl : public VekDiaAction {
public:
  AndActionImpl(VekDiaAction* a, VekDiaAction* b) : _a(a), _b(b) {
    Hold(_a);
    Hold(_b);
  }
  ~AndActionImpl() override {
    Drop(_a);
    Drop(_b);
  }
  // The second part runs even when the first answers 0; only the answers are combined. Answers 0
  // and 1 give 0, 5 and 2 give 1, and 5 with no second part stays 5.
  int Execute(VekStateCommand* c) override {
    int r = _a ? _a->Execute(c) : 1;
    if (_b) r = _b->Execute(c) && r;
    return r;
  }

private:
  VekDiaAction* _a;
  VekDiaAction* _b;
};

}  // namespace

// ---- notification

VekDegVidNotification::VekDegVidNotification(VekSYPEventArgs* args) : _args(args) { Hold(_args); }

VekDegVidNotification::~VekDegVidNotification() { Drop(_args); }

// ---- transition

VekDialogTransition::VekDialogTransition(VekDialogState* from, VekDialogState* to, VekStateCondition* condition,
                                         VekDiaAction* action)
    : _from(from), _to(to), _condition(condition), _action(action) {
  Hold(_condition);
  Hold(_action);
}

VekDialogTransition::~VekDialogTransition() {
  Drop(_condition);
  Drop(_action);
}

// ---- state

VekDialogState::VekDialogState(VekStateCommand* command, const VekString& name) : _command(command), _name(name) {}

VekDialogState::~VekDialogState() {
  std::vector<VekDialogAgent*> agents;
  agents.swap(_agents);
  for (VekDialogAgent* a : agents) a->Release();
}

HRESULT VekDialogState::AddDialogAgent(VekDialogAgent* agent) {
  if (!agent) return E_FAIL;
  if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return S_FALSE;
  agent->AddRef();
  _agents.push_back(agent);
  agent->SetFather(_command);
  // The father is set before this, so an agent valued from now on can already reach the command.
  if (_command && _command->GetCurrentState() == this) agent->Activate(_command, nullptr);
  return S_OK;
}

VekDialogAgent* VekDialogState::GetAgent(int index) const {
  return index >= 1 && index <= GetAgentCount() ? _agents[index - 1] : nullptr;
}

void VekDialogState::ActivateAgents() {
  // Iterates over a copy, because activating an agent may run code that adds another to this state
  // and would invalidate the iterators.
  std::vector<VekDialogAgent*> agents = _agents;
  for (VekDialogAgent* a : agents) a->Activate(_command, nullptr);
}

void VekDialogState::DesactivateAgents() {
  std::vector<VekDialogAgent*> agents = _agents;
  for (VekDialogAgent* a : agents) a->Desactivate(_command, nullptr);
}

// ---- agents

VekDialogAgent::VekDialogAgent() : VekDialogAgent(VekString(), 0) {}

VekDialogAgent::VekDialogAgent(const VekString& name, unsigned long long behaviour)
    : VekCommand(name, 3), _behaviour(behaviour) {}

void VekDialogAgent::AcceptOnNotify(VekCommand* source, VekNotification* notification) {
  AddAnalyseNotificationCB(source, notification, static_cast<VekCommandMethod>(&VekDialogAgent::OnAccepted), nullptr);
}

void VekDialogAgent::AcceptOnNotify(VekCommand* source, const char* notificationClass) {
  AddAnalyseNotificationCB(source, notificationClass, static_cast<VekCommandMethod>(&VekDialogAgent::OnAccepted),
                           nullptr);
}

void VekDialogAgent::IgnoreOnNotify(VekCommand* source, VekNotification* notification) {
  RemoveAnalyseNotificationCB(source, notification);
}

void VekDialogAgent::IgnoreOnNotify(VekCommand* source, const char* notificationClass) {
  RemoveAnalyseNotificationCB(source, notificationClass);
}

void VekDialogAgent::OnAccepted(VekCommand*, VekNotification*, VekCommandClientData) {
  if (!IsActivated() || _outputSet) return;
  // Set before the father is told: an action run by AgentValued may send the same notification
  // again, and this flag stops a second valuation.
  _outputSet = 1;
  ++_valuations;
  VekCommand* father = GetFather();
  if (father && father->IsAKindOf("VekStateCommand")) static_cast<VekStateCommand*>(father)->AgentValued(this);
}

VekVidDialogAgent::VekVidDialogAgent(const VekString& name, unsigned long long behaviour)
    : VekDialogAgent(name, behaviour) {}

HRESULT VekVidDialogAgent::AcceptOnEvent(VekCommand* source, VekSYPEvent* event, int) {
  if (!event) return E_FAIL;
  // The event travels as the callback's client data. The class filter lets the notification in,
  // and OnWidgetEvent then compares the event by pointer.
  AddAnalyseNotificationCB(source, "VekDegVidNotification",
                           static_cast<VekCommandMethod>(&VekVidDialogAgent::OnWidgetEvent), event);
  return S_OK;
}

void VekVidDialogAgent::OnWidgetEvent(VekCommand* sender, VekNotification* notification, VekCommandClientData event) {
  if (static_cast<VekDegVidNotification*>(notification)->GetEvent() == event) OnAccepted(sender, notification, event);
}

// ---- state command

VekStateCommand::VekStateCommand(const VekString& name, unsigned long long behaviour, VekCommandMode mode)
    : VekCommand(name, mode), _behaviour(behaviour) {}

VekString VekStateCommand::GetResourceFilename(int) const { return VekString(""); }

VekStateCommand::~VekStateCommand() {
  // A dying dialog stops listening before its parts go.
  if (VekDialogState* s = _current) {
    // Cleared first, so that an agent valued during the deactivation finds no current state in
    // AgentValued and fires no transition.
    _current = nullptr;
    s->DesactivateAgents();
  }
  // These calls give up the command's own references. A condition or action also held by a
  // transition or a combination lives until its last holder lets go.
  for (VekDialogTransition* t : _transitions) t->Release();
  for (VekDialogState* s : _states) s->Release();
  for (VekBaseUnknown* o : _made) o->Release();
}

template <class T>
T* VekStateCommand::Own(T* made) {
  // Takes over the reference the object was created with, so callers of the factory operations
  // must not release the result. A failed allocation passes through as null.
  if (made) _made.push_back(made);
  return made;
}

VekDialogState* VekStateCommand::GetInitialState(const VekString& name) {
  // Later calls ignore the name and do not restart a dialog that has ended, since _initial stays
  // set when _current becomes null.
  if (_initial) return _initial;
  _initial = AddDialogState(name);
  if (_initial && !_current) {
    _current = _initial;
    _current->ActivateAgents();
  }
  return _initial;
}

VekDialogState* VekStateCommand::AddDialogState(const VekString& name) {
  VekDialogState* s = new (std::nothrow) VekDialogState(this, name);
  if (s) _states.push_back(s);
  return s;
}

VekDialogTransition* VekStateCommand::AddTransition(VekDialogState* from, VekDialogState* to,
                                                    VekStateCondition* condition, VekDiaAction* action) {
  if (!from) return nullptr;
  VekDialogTransition* t = new (std::nothrow) VekDialogTransition(from, to, condition, action);
  if (!t) return nullptr;
  _transitions.push_back(t);
  // The state's list takes no reference; the one in _transitions keeps the transition alive.
  from->AddOutgoing(t);
  return t;
}

VekDiaAction* VekStateCommand::Action(VekActionMethod method, VekActionMethod, VekActionMethod, void* data) {
  return Own(new (std::nothrow) MethodActionImpl(method, data));
}

VekDiaAction* VekStateCommand::AndAction(VekDiaAction* first, VekDiaAction* second) {
  return Own(new (std::nothrow) AndActionImpl(first, second));
}

VekStateCondition* VekStateCommand::AndCondition(VekStateCondition* first, VekStateCondition* second) {
  return Own(new (std::nothrow) AndConditionImpl(first, second));
}

VekStateCondition* VekStateCommand::NotCondition(VekStateCondition* condition) {
  return Own(new (std::nothrow) NotConditionImpl(condition));
}

VekStateCondition* VekStateCommand::IsLastModifiedAgentCondition(VekDialogAgent* agent) {
  return Own(new (std::nothrow) LastModifiedAgentConditionImpl(agent));
}

VekNotifPropagation VekStateCommand::AnalyseNotification(VekCommand* sender, VekNotification* notification) {
  bool valued = false;
  // _current is read again on each pass because offering a notification can change it. Agent
  // indexes start at 1.
  for (int i = 1; _current && notification && i <= _current->GetAgentCount(); ++i) {
    VekDialogAgent* a = _current->GetAgent(i);
    int before = a->GetValuationCount();
    a->AnalyseNotification(sender, notification);  // a valuation may move the dialog on
    // Compares the count and not IsOutputSet, since an action may re-arm the agent before control
    // returns here. Stopping at once keeps the same notification from the agents of the state just
    // entered.
    if (a->GetValuationCount() != before) {
      valued = true;
      break;
    }
  }
  VekNotifPropagation own = VekCommand::AnalyseNotification(sender, notification);
  return valued ? VekNotifDontTransmitToFather : own;
}

void VekStateCommand::AgentValued(VekDialogAgent* agent) {
  _lastModified = agent;
  VekDialogState* from = _current;
  if (!from) return;
  // An action may drop the last reference to the command: it lives through the move.
  AddRef();
  // A copy, so an action can add transitions to this state without disturbing the loop.
  std::vector<VekDialogTransition*> outgoing = from->Outgoing();
  for (VekDialogTransition* t : outgoing) {
    VekStateCondition* c = t->GetCondition();
    if (c && !c->Evaluate(this)) continue;
    // The action's answer is not used: the move follows even when it returns 0.
    if (VekDiaAction* a = t->GetAction()) a->Execute(this);
    VekDialogState* to = t->GetTo();
    // The second test skips the move when the action has already taken the dialog elsewhere, for
    // instance by valuing another agent.
    if (to != from && _current == from) {
      // Switched before the agents are touched, so GetCurrentState already gives the target while
      // they change, and an agent added to the target meanwhile is activated by AddDialogAgent.
      _current = to;
      from->DesactivateAgents();
      if (to) to->ActivateAgents();
    }
    break;
  }
  Release();
}
