/*
 * Implements UI events, their arguments, the handler list of a sender and the dispatch that joins
 * them. Dispatch takes the event from the arguments and has each handler list call its handlers
 * for that event. Registrations are shared entries, so a running dispatch and the list see the
 * same registered flag, which is what lets handlers change the list during a call. The list owns
 * one reference per registered handler, and the arguments own one on their event.
 */
#include <algorithm>
#include <new>

#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekSYPSingleEventPathBuilder.h"

VekImplementClass(VekSYPEvent, VekBaseUnknown)
VekImplementClass(VekSYPEventFactory, VekBaseUnknown)
VekImplementClass(VekSYPEventArgs, VekBaseUnknown)
VekImplementClass(VekSYPEventHandler, VekBaseUnknown)

VekSYPEvent::VekSYPEvent(const VekString& name, int propagation, VekMetaClass* argsMeta, VekMetaClass* senderMeta)
    : _name(name), _propagation(propagation), _argsMeta(argsMeta), _senderMeta(senderMeta) {}

VekSYPEvent* VekSYPEventFactory::NewEvent(const VekString& name, int propagation, VekMetaClass* argsMeta,
                                          VekMetaClass* senderMeta) {
  // The nothrow form is what turns a failed allocation into the null result callers test for.
  return new (std::nothrow) VekSYPEvent(name, propagation, argsMeta, senderMeta);
}

VekSYPEventArgs::VekSYPEventArgs(VekSYPEvent* event) : _event(event) {
  if (_event) _event->AddRef();
}

VekSYPEventArgs::~VekSYPEventArgs() {
  if (_event) _event->Release();
}

VekSYPEventHandlersSupport::~VekSYPEventHandlersSupport() {
  // The list is emptied before any handler is released, so code run by a release finds no
  // half-destroyed entries. Clearing the flag tells a dispatch still running over these entries to
  // skip them.
  std::vector<std::shared_ptr<Entry>> entries;
  entries.swap(_entries);
  _counts.clear();
  for (auto& e : entries) {
    e->registered = false;
    e->handler->Release();
  }
}

int VekSYPEventHandlersSupport::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  if (!event || !handler || IsRegistered(event, handler)) return 0;
  // The entry stores the event pointer without taking a reference and uses it only as a key for
  // comparison. Only the handler is referenced.
  auto entry = std::make_shared<Entry>(Entry{event, handler, flag});
  _entries.push_back(entry);
  handler->AddRef();
  ++_counts[event];
  return 1;
}

int VekSYPEventHandlersSupport::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  auto it = std::find_if(_entries.begin(), _entries.end(),
                         [&](const auto& e) { return e->event == event && e->handler == handler; });
  if (it == _entries.end()) return 0;
  // This copy keeps the entry alive after the erase, so its flag can still be cleared. The handler
  // is released last, when list and count already agree, because that may destroy it.
  std::shared_ptr<Entry> entry = *it;
  _entries.erase(it);
  entry->registered = false;
  // Counts that reach zero are erased, so presence in the map means at least one handler;
  // IsRegistered relies on this to skip the search.
  if (--_counts[event] == 0) _counts.erase(event);
  handler->Release();
  return 1;
}

int VekSYPEventHandlersSupport::IsRegistered(VekSYPEvent* event, VekSYPEventHandler* handler) const {
  if (!_counts.contains(event)) return 0;
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const auto& e) { return e->event == event && e->handler == handler; });
}

int VekSYPEventHandlersSupport::HandlerCount(VekSYPEvent* event) const {
  auto it = _counts.find(event);
  return it == _counts.end() ? 0 : it->second;
}

std::vector<VekSYPEventHandler*> VekSYPEventHandlersSupport::SnapshotHandlers(VekSYPEvent* event) const {
  std::vector<VekSYPEventHandler*> out;
  if (!HandlerCount(event)) return out;
  for (auto& e : _entries)
    if (e->event == event) {
      // The caller has to release every handler returned.
      e->handler->AddRef();
      out.push_back(e->handler);
    }
  return out;
}

void VekSYPEventHandlersSupport::InvokeHandlers(VekSYPEvent* event, VekBaseUnknown* sender,
                                                VekSYPEventArgs* args) const {
  if (!HandlerCount(event)) return;
  // The loop below works on this copy and touches no member, so a handler may add, remove or even
  // delete this object. An entry added during the loop is not in the copy and waits for the next
  // call.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (auto& e : _entries)
    if (e->event == event) snapshot.push_back(e);
  for (auto& e : snapshot) {
    if (!e->registered) continue;
    // The entry keeps the pointer; the reference keeps the handler through
    // its call, which may remove it.
    VekSYPEventHandler* h = e->handler;
    h->AddRef();
    h->Invoke(sender, args);
    h->Release();
  }
}

int VekSYPSingleEventPathBuilder::Dispatch(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  if (!args || !args->GetEvent() || (!_support && !_classSupport)) return 0;
  VekSYPEvent* event = args->GetEvent();
  // Holds the arguments, and through them the event, until the sender is restored, even if a
  // handler releases them.
  args->AddRef();
  // Put back afterwards, so a handler that dispatches the same arguments again still leaves the
  // outer dispatch with its own sender.
  VekBaseUnknown* previousSender = args->GetSender();
  args->SetSender(sender);
  // Handlers of the sender itself run before those of its class.
  for (VekSYPEventHandlersSupport* support : {_support, _classSupport})
    if (support) support->InvokeHandlers(event, sender, args);
  args->SetSender(previousSender);
  args->Release();
  return 1;
}
