/*
 * Turns events raised by commands into notifications that a dialog agent sends to itself.
 * AcceptOnEvent records a command, an event and a flag in _events; Activate gives each record a
 * handler and subscribes it. When a command fires, HandleEvent looks up the sender among the
 * records, consumes the event if asked to, and sends a VekDegVidNotification that carries the
 * arguments. Desactivate and Cancel unsubscribe but keep the records, so the next Activate can
 * subscribe them again.
 */
#include "VekQoSYPEventDialogAgent.h"

#include <new>

#include "VekCheck.h"
#include "VekDegVidNotification.h"
#include "VekQoClassMacros.h"
#include "VekQoCmd.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoSYPEventDialogAgent, 1, VekDialogAgent, "VekNull")

VekQoSYPEventDialogAgent::VekQoSYPEventDialogAgent(const VekString& name, unsigned long long behaviour)
    : VekDialogAgent(name, behaviour) {}

VekQoSYPEventDialogAgent::~VekQoSYPEventDialogAgent() {
  // Must come first: unsubscribing needs the commands, whose references are released in the loop
  // below.
  RemoveHandlers();
  for (int i = 1; i <= _events.Size(); ++i) {
    ControlEvent* controlevent = static_cast<ControlEvent*>(_events[i]);
    if (!controlevent) continue;
    if (controlevent->command) controlevent->command->Release();
    delete controlevent;
  }
  _events.RemoveAll();
}

HRESULT VekQoSYPEventDialogAgent::AcceptOnEvent(VekQoCmd* command, VekSYPEvent* event, int flag) {
  // Only records the wish: the handler stays null until AddHandlers runs on activation. Duplicates
  // are not filtered out.
  ControlEvent* controlevent = new (std::nothrow) ControlEvent{command, event, flag, nullptr};
  if (!controlevent) return E_FAIL;
  // The record owns a reference to the command, given back by IgnoreOnEvent or by the destructor.
  if (command) command->AddRef();
  _events.Append(controlevent);
  return S_OK;
}

HRESULT VekQoSYPEventDialogAgent::IgnoreOnEvent(VekQoCmd* command, VekSYPEvent* event) {
  for (int i = 1; i <= _events.Size(); ++i) {
    ControlEvent* controlevent = static_cast<ControlEvent*>(_events[i]);
    if (!controlevent || controlevent->command != command || controlevent->event != event) continue;
    if (controlevent->handler) {
      // The handler leaves the command before either reference is released, since both objects are
      // needed for the call.
      RemoveHandler(controlevent->command, controlevent->event, controlevent->handler);
      controlevent->handler->Release();
    }
    if (controlevent->command) controlevent->command->Release();
    _events.RemovePosition(i);
    delete controlevent;
    // Stops at the first match, so a pair accepted twice must be ignored twice. Finding no match
    // is still S_OK.
    break;
  }
  return S_OK;
}

HRESULT VekQoSYPEventDialogAgent::Activate(VekCommand* from, VekNotification* notification) {
  // Handlers and the notification subscription are set up before the base class activates;
  // Desactivate and Cancel undo both before calling it.
  AddHandlers();
  AcceptOnNotify(this, "VekDegVidNotification");
  return VekDialogAgent::Activate(from, notification);
}

HRESULT VekQoSYPEventDialogAgent::Desactivate(VekCommand* from, VekNotification* notification) {
  RemoveHandlers();
  IgnoreOnNotify(this, "VekDegVidNotification");
  return VekDialogAgent::Desactivate(from, notification);
}

HRESULT VekQoSYPEventDialogAgent::Cancel(VekCommand* from, VekNotification* notification) {
  RemoveHandlers();
  IgnoreOnNotify(this, "VekDegVidNotification");
  return VekDialogAgent::Cancel(from, notification);
}

int VekQoSYPEventDialogAgent::IsListenningToEvent() { return _events.Size() > 0 ? 1 : 0; }

int VekQoSYPEventDialogAgent::GetListennedEventNb() { return _events.Size(); }

void VekQoSYPEventDialogAgent::GetListennedEvent(int index, VekCommand** command, VekString& name) {
  // Positions run from 1 to GetListennedEventNb(). A bad position or a record without an event
  // leaves both outputs as they were. The command is lent without an added reference.
  if (index < 1 || index > _events.Size() || !command) return;
  ControlEvent* controlevent = static_cast<ControlEvent*>(_events[index]);
  if (!controlevent || !controlevent->event) return;
  *command = controlevent->command;
  name = controlevent->event->GetName();
}

void VekQoSYPEventDialogAgent::AddHandlers() {
  for (int i = 1; i <= _events.Size(); ++i) {
    ControlEvent* controlevent = static_cast<ControlEvent*>(_events[i]);
    if (!controlevent) continue;
    // Expects that no handler is held yet: the first one found ends the whole loop, so
    // RemoveHandlers must have run since the last activation.
    if (controlevent->handler != NULL) {
      VEK_CHECK(controlevent->handler == NULL);
      return;
    }
    // The weak reference is taken on the implementation, as every listener's.
    VekQoSYPEventDialogAgent* impl = static_cast<VekQoSYPEventDialogAgent*>(GetImpl());
    controlevent->handler = new (std::nothrow)
        VekSYPWRefMethEventHandler<VekQoSYPEventDialogAgent>(impl, &VekQoSYPEventDialogAgent::HandleEvent);
    if (controlevent->handler && controlevent->command)
      controlevent->command->AddHandler(controlevent->event, controlevent->handler, controlevent->flag);
  }
}

void VekQoSYPEventDialogAgent::RemoveHandlers() {
  for (int i = 1; i <= _events.Size(); ++i) {
    ControlEvent* controlevent = static_cast<ControlEvent*>(_events[i]);
    if (!controlevent || !controlevent->handler) continue;
    RemoveHandler(controlevent->command, controlevent->event, controlevent->handler);
    controlevent->handler->Release();
    // Reset to null so that a second call skips this record and AddHandlers can fill it again.
    // Cancel after Desactivate is therefore harmless here.
    controlevent->handler = nullptr;
  }
}

void VekQoSYPEventDialogAgent::RemoveHandler(VekQoCmd* iCmd, VekSYPEvent* iEvent, VekSYPEventHandler* iHandler) {
  if (!iCmd) {
    VEK_CHECK(iCmd);
    return;
  }
  if (!iEvent) {
    VEK_CHECK(iEvent);
    return;
  }
  if (!iHandler) {
    VEK_CHECK(iHandler);
    return;
  }
  iCmd->RemoveHandler(iEvent, iHandler);
}

void VekQoSYPEventDialogAgent::HandleEvent(VekBaseUnknown* iFrom, VekSYPEventArgs* iArgs) {
  if (!iFrom) {
    VEK_CHECK(iFrom);
    return;
  }
  if (!iArgs) {
    VEK_CHECK(iArgs);
    return;
  }
  bool isFound = false;
  for (int i = 1; i <= _events.Size(); ++i) {
    ControlEvent* controlevent = static_cast<ControlEvent*>(_events[i]);
    if (!controlevent) {
    VEK_CHECK(controlevent);
    return;
  }
    // Only the sender is compared, not the event.
    if (static_cast<VekBaseUnknown*>(controlevent->command) != iFrom) continue;
    isFound = true;
    // The loop goes on after a match: if the sender has two records with flags 0 and 1, the second
    // still consumes the event.
    if (controlevent->flag == 1) iArgs->Consume();
  }
  if (!isFound) {
    VEK_CHECK_MSG(isFound, "Unexpected event handled");
    return;
  }
  // One notification is sent per call, however many records matched, and its creation reference is
  // released after sending.
  VekDegVidNotification* notification = new (std::nothrow) VekDegVidNotification(iArgs);
  SendNotification(this, notification);
  if (notification) notification->Release();
}
