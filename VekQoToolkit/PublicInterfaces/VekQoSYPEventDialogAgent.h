#pragma once
// A dialog agent valued by UI events of toolkit commands: while active it has
// a handler on each watched command, and an accepted event arriving sends the
// agent a widget-event notification with the event's arguments, which values it.
#include "VekDialogAgent.h"
#include "VekHResult.h"
#include "VekRawCollPV.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandler.h"

class VekQoCmd;

class VekQoSYPEventDialogAgent : public VekDialogAgent {
  VekDeclareClass;
  VekQoSYPEventDialogAgent(const VekString& name, unsigned long long behaviour);
  ~VekQoSYPEventDialogAgent() override;

  // Watches `event` of `command` (held). With flag 1 the event's arguments are
  // consumed when the agent handles them. An active agent gets the handler at
  // its next activation.
  HRESULT AcceptOnEvent(VekQoCmd* command, VekSYPEvent* event, int flag);
  // S_OK, also when nothing matched.
  HRESULT IgnoreOnEvent(VekQoCmd* command, VekSYPEvent* event);

  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  HRESULT Desactivate(VekCommand* from, VekNotification* notification) override;
  HRESULT Cancel(VekCommand* from, VekNotification* notification) override;

  virtual int IsListenningToEvent();
  virtual int GetListennedEventNb();
  // For 1 <= index <= count and a non-null `command`: the record's command and event name.
  virtual void GetListennedEvent(int index, VekCommand** command, VekString& name);

protected:
  virtual void HandleEvent(VekBaseUnknown* from, VekSYPEventArgs* args);

private:
  struct ControlEvent {
    VekQoCmd* command;
    VekSYPEvent* event;
    int flag;
    VekSYPEventHandler* handler;
  };
  void AddHandlers();
  void RemoveHandlers();
  void RemoveHandler(VekQoCmd* command, VekSYPEvent* event, VekSYPEventHandler* handler);

  VekRawCollPV _events;  // of ControlEvent, from 1
};
