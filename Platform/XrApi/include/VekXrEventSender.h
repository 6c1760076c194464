#pragma once
// Base of the XrApi objects that raise events (scenarios, device handles,
// entities): handlers are added per event with a flag and called in
// registration order by the object's own dispatch, the object being the sender.
#include "VekBaseUnknown.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"

class VekXrEventSender : public VekBaseUnknown {
  VekDeclareClass;
  VekXrEventSender() = default;
  ~VekXrEventSender() override = default;
  VekXrEventSender(const VekXrEventSender&) = delete;
  VekXrEventSender& operator=(const VekXrEventSender&) = delete;

  // 1 on success; 0 for a null event or handler, or a handler already added for the event.
  // The sender holds a reference to the handler until it is removed.
  virtual int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag);
  // 1 when the handler was added for the event and is removed now; 0 otherwise.
  virtual int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);
  // Handlers currently added for the event (for tests and the simulator's trace).
  int HandlerCount(VekSYPEvent* event) const { return _support.HandlerCount(event); }

protected:
  // Calls the handlers of args->GetEvent() with this object as the sender; keeps
  // the sender alive for the time of the dispatch. 1 when dispatched, 0 for bad args.
  int DispatchEvent(VekSYPEventArgs* args);

private:
  VekSYPEventHandlersSupport _support;
};
