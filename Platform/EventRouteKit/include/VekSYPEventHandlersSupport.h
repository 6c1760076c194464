#pragma once
// The handlers registered on one sender, per event, in registration order.
// Holds a reference to each handler while it is registered.
#include <memory>
#include <unordered_map>
#include <vector>
#include "VekSYPEvent.h"
#include "VekSYPEventHandler.h"

class VekSYPEventHandlersSupport {
public:
  VekSYPEventHandlersSupport() = default;
  ~VekSYPEventHandlersSupport();
  VekSYPEventHandlersSupport(const VekSYPEventHandlersSupport&) = delete;
  VekSYPEventHandlersSupport& operator=(const VekSYPEventHandlersSupport&) = delete;

  // 1 on success; 0 for a null event or handler, or a handler already registered for the event.
  int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag);
  // 1 when the handler was registered for the event and is removed; 0 otherwise.
  int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);
  int IsRegistered(VekSYPEvent* event, VekSYPEventHandler* handler) const;
  int HandlerCount(VekSYPEvent* event) const;
  // The handlers of an event, in registration order, each with a new reference.
  std::vector<VekSYPEventHandler*> SnapshotHandlers(VekSYPEvent* event) const;
  // Calls the handlers registered for the event now, in registration order;
  // one removed meanwhile (or whose support is destroyed) is skipped, one
  // added meanwhile waits for the next call. Each is held for its call.
  void InvokeHandlers(VekSYPEvent* event, VekBaseUnknown* sender, VekSYPEventArgs* args) const;

private:
  // Shared with running invocations, which read `registered` in place of
  // searching the list again for every handler.
  struct Entry {
    VekSYPEvent* event;
    VekSYPEventHandler* handler;
    int flag;
    bool registered = true;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  std::unordered_map<VekSYPEvent*, int> _counts;  // handlers per event, for the zero test
};
