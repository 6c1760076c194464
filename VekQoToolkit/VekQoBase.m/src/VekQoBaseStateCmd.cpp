/*
 * Base for state commands that adds three things to VekStateCommand: transitions fired by
 * notifications or events, deferred destruction on the last Release, and event handlers passed on
 * to a shared helper template. The AddTransitionOn... methods each build an agent, put it in the
 * cleanup list and hand it to Add, which wires the states and re-arms the agent after it fires.
 * The destructor removes the handlers, then asks the listed commands to go. Header arguments are
 * read one by one through a method that is empty here.
 */
#include "VekQoBaseStateCmd.h"

#include <new>

#include "VekAfrCommandHeaderArgsIterator.h"
#include "VekQoClassMacros.h"
#include "VekQoSYPEventDialogAgent.h"
#include "VekQoUIEventHandlers.h"
#include "VekVidDialogAgent.h"

// The handler methods at the end pass `*this` to this template, which works on the command's own
// handler data.
typedef VekQoUIEventHandlers<VekQoBaseStateCmd> Handlers;

VekQoImplementClass(VekQoBaseStateCmd, 1, VekStateCommand, "VekNull")
VekQoImplementDefaultFctCreate(VekQoBaseStateCmd)
VekQoRegisterCreation("VekQoBaseStateCmd", fctCreateVekQoBaseStateCmd)

VekSYPEventFactory* VekQoBaseStateCmd::_pEventFactory = nullptr;

VekQoBaseStateCmd::VekQoBaseStateCmd(const VekString& name, unsigned long long behaviour, VekCommandMode mode)
    : VekStateCommand(name, behaviour, mode) {}

VekQoBaseStateCmd::VekQoBaseStateCmd() : VekQoBaseStateCmd(VekString("VekQoBaseStateCmd"), 0, 0) {}

VekQoBaseStateCmd::~VekQoBaseStateCmd() {
  Handlers::RemoveAllHandlers(*this);
  CleanCmdList(_cleanupList);
  Handlers::Destroy(*this);
}

// Giving up the last reference becomes a request for delayed destruction. That request may call
// Release again before it returns: the inner call sets the outer one's local flag through
// `_releasedDuringRequest` and goes on to the base Release, and the outer call then returns 0
// without touching a member.
ULONG VekQoBaseStateCmd::Release() {
  if (GetRefCount() == 1 && !_destructionRequested) {
    unsigned char released = 0;
    _releasedDuringRequest = &released;
    RequestDelayedDestruction();
    if (released) return 0;  // the command may be gone: nothing of it is read
    // Destruction is still to come: the pointer to the local variable must not outlive this call,
    // and 1 is returned because the reference is still held.
    _releasedDuringRequest = nullptr;
    return 1;
  }
  if (_destructionRequested && _releasedDuringRequest) {
    *_releasedDuringRequest = 1;
    // Cleared before the base Release, after which the members may no longer exist.
    _releasedDuringRequest = nullptr;
  }
  return VekStateCommand::Release();
}

// The flag is set first because the base call can re-enter Release; with the flag still 0 and a
// count of 1, that call would request destruction again.
void VekQoBaseStateCmd::RequestDelayedDestruction() {
  _destructionRequested = 1;
  VekStateCommand::RequestDelayedDestruction();
}

// Names VekCommand explicitly, so an override in VekStateCommand would be passed over; Desactivate
// and Cancel do the same.
HRESULT VekQoBaseStateCmd::Activate(VekCommand* from, VekNotification* notification) {
  return VekCommand::Activate(from, notification);
}

// The common step runs before the base class acts, here and in Cancel, so clean-up placed in
// DesactivateorCancel covers both ways out.
HRESULT VekQoBaseStateCmd::Desactivate(VekCommand* from, VekNotification* notification) {
  DesactivateorCancel(from, notification);
  return VekCommand::Desactivate(from, notification);
}

HRESULT VekQoBaseStateCmd::Cancel(VekCommand* from, VekNotification* notification) {
  DesactivateorCancel(from, notification);
  return VekCommand::Cancel(from, notification);
}

void VekQoBaseStateCmd::DesactivateorCancel(VekCommand*, VekNotification*) {}

// A null source means no agent, hence a transition that waits for no notification. Null is
// returned if the agent cannot be allocated or `from` is null.
VekDialogTransition* VekQoBaseStateCmd::AddTransitionOnNotif(VekCommand* source, VekNotification* notification,
                                                             VekDialogState* from, VekDialogState* to,
                                                             VekStateCondition* condition, VekDiaAction* action) {
  VekDialogAgent* agent = nullptr;
  if (source) {
    agent = new (std::nothrow) VekDialogAgent();
    if (!agent) return nullptr;
    agent->AcceptOnNotify(source, notification);
    AddToCleanupList(agent);
  }
  return Add(agent, from, to, condition, action);
}

// Here the event decides whether there is an agent, not the source, which is handed on as it is.
VekDialogTransition* VekQoBaseStateCmd::AddTransitionOnVIDEvent(VekCommand* source, VekSYPEvent* event,
                                                                VekDialogState* from, VekDialogState* to,
                                                                VekStateCondition* condition, VekDiaAction* action) {
  VekDialogAgent* agent = nullptr;
  if (event) {
    VekVidDialogAgent* vid = new (std::nothrow) VekVidDialogAgent(VekString("LPVidAgent"), 0);
    if (!vid) return nullptr;
    vid->AcceptOnEvent(source, event, 0);
    AddToCleanupList(agent = vid);
  }
  return Add(agent, from, to, condition, action);
}

VekDialogTransition* VekQoBaseStateCmd::AddTransitionOnEvent(VekQoCmd* source, VekSYPEvent* event,
                                                             VekDialogState* from, VekDialogState* to,
                                                             VekStateCondition* condition, VekDiaAction* action) {
  VekDialogAgent* agent = nullptr;
  if (event) {
    VekQoSYPEventDialogAgent* qo = new (std::nothrow) VekQoSYPEventDialogAgent(VekString("QoEventAgent"), 0);
    if (!qo) return nullptr;
    qo->AcceptOnEvent(source, event, 0);
    AddToCleanupList(agent = qo);
  }
  return Add(agent, from, to, condition, action);
}

// Attaches the agent to `from` and builds the transitions on it. With a condition there are two:
// if the agent fires and the condition holds, `from` goes to `to`; if it does not hold, `from`
// returns to itself.
VekDialogTransition* VekQoBaseStateCmd::Add(VekDialogAgent* agent, VekDialogState* from, VekDialogState* to,
                                            VekStateCondition* condition, VekDiaAction* action) {
  if (!from) return nullptr;
  if (!agent) return AddTransition(from, to, nullptr, action);
  from->AddDialogAgent(agent);
  // The agent travels as the untyped argument of ReInitAgentAcquisition, which casts it back to
  // VekDialogAgent.
  VekDiaAction* rearm =
      Action(static_cast<VekActionMethod>(&VekQoBaseStateCmd::ReInitAgentAcquisition), nullptr, nullptr, agent);
  // Re-arming is placed ahead of the caller's action in the combined action.
  VekDiaAction* onFire = action ? AndAction(rearm, action) : rearm;
  if (!condition) return AddTransition(from, to, IsLastModifiedAgentCondition(agent), onFire);
  VekDialogTransition* forward =
      AddTransition(from, to, AndCondition(IsLastModifiedAgentCondition(agent), condition), onFire);
  // A refused valuation re-arms the agent and waits in `from` for the next one.
  AddTransition(from, from, AndCondition(IsLastModifiedAgentCondition(agent), NotCondition(condition)), rearm);
  // The caller receives the forward transition; the waiting one is not returned, and it does not
  // run the caller's action.
  return forward;
}

// Returns 1 when the agent was re-armed, 0 for a null agent or one without output, which is left
// as it is.
int VekQoBaseStateCmd::ReInitAgentAcquisition(void* agent) {
  VekDialogAgent* a = static_cast<VekDialogAgent*>(agent);
  if (!a || !a->IsOutputSet()) return 0;
  a->InitializeAcquisition();
  return 1;
}

HRESULT VekQoBaseStateCmd::AddCmdToCleanupList(VekCommand* command) {
  if (!command) return E_FAIL;
  AddToCleanupList(command);
  return S_OK;
}

// An object is listed once however often it is added, so CleanCmdList makes one destruction
// request for it.
void VekQoBaseStateCmd::AddToCleanupList(VekBaseUnknown* object) {
  if (!_cleanupList.Locate(object)) _cleanupList.Append(object);
}

// The list counts from 1. Entries that are commands are asked to go later; null or other entries
// are simply dropped from the list.
HRESULT VekQoBaseStateCmd::CleanCmdList(VekListPtrVekBaseUnknown& list) {
  for (int i = 1; i <= list.Size(); ++i) {
    VekBaseUnknown* o = list[i];
    if (o && o->IsAKindOf("VekCommand")) static_cast<VekCommand*>(o)->RequestDelayedDestruction();
  }
  list.RemoveAll();
  return S_OK;
}

// The loop ends at the first negative result, so S_FALSE would still count as an argument. One
// `arg` is reused for every step: an override of ReadCmdHeaderArg must copy what it wants to keep.
void VekQoBaseStateCmd::ReadCmdHeaderArgs(VekAfrCommandHeaderArgs* args) {
  if (!args) return;
  VekAfrCommandHeaderArgsIterator* it = args->CreateIterator();
  if (!it) return;
  VekAfrCommandHeaderArg arg;
  for (HRESULT hr = it->First(arg); hr >= 0; hr = it->Next(arg)) ReadCmdHeaderArg(arg);
  it->Release();
}

// The kind is checked before the cast; null and objects of another kind are ignored without a
// report.
void VekQoBaseStateCmd::ReadCmdHeaderArgs(VekBaseUnknown* object) {
  if (!object || !object->IsAKindOf("VekAfrCommandHeaderArgs")) return;
  ReadCmdHeaderArgs(static_cast<VekAfrCommandHeaderArgs*>(object));
}

void VekQoBaseStateCmd::ReadCmdHeaderArg(VekAfrCommandHeaderArg&) {}

int VekQoBaseStateCmd::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  return Handlers::AddHandler(*this, event, handler, flag);
}

int VekQoBaseStateCmd::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  return Handlers::RemoveHandler(*this, event, handler);
}

int VekQoBaseStateCmd::Dispatch(VekSYPEventArgs* args) { return Handlers::Dispatch(*this, args); }

// The factory pointer is static, so all commands of this class share one.
VekSYPEventFactory* VekQoBaseStateCmd::GetEventFactory() { return Handlers::EventFactory(_pEventFactory); }

HRESULT VekQoBaseStateCmd::AddSypEventHandler(VekSYPEvent* event, VekBaseUnknown* listener,
                                              VekSYPEventHandler*& handler) {
  return Handlers::AddSypEventHandler(*this, event, listener, handler);
}

HRESULT VekQoBaseStateCmd::RemoveEventHandler(VekSYPEvent* event, void* listener) {
  return Handlers::RemoveEventHandler(*this, event, listener);
}

HRESULT VekQoBaseStateCmd::RemoveAllEventHandlersForListener(void* listener) {
  return Handlers::RemoveAllEventHandlersForListener(*this, listener);
}
