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
  return new (std::nothrow) VekSYPEvent(name, propagation, argsMeta, senderMeta);
}

VekSYPEventArgs::VekSYPEventArgs(VekSYPEvent* event) : _event(event) {
  if (_event) _event->AddRef();
}

VekSYPEventArgs::~VekSYPEventArgs() {
  if (_event) _event->Release();
}

VekSYPEventHandlersSupport::~VekSYPEventHandlersSupport() {
  std::vector<Entry> entries;
  entries.swap(_entries);
  for (auto& e : entries) e.handler->Release();
}

int VekSYPEventHandlersSupport::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  if (!event || !handler || IsRegistered(event, handler)) return 0;
  handler->AddRef();
  _entries.push_back({event, handler, flag});
  return 1;
}

int VekSYPEventHandlersSupport::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  auto it = std::find_if(_entries.begin(), _entries.end(),
                         [&](const Entry& e) { return e.event == event && e.handler == handler; });
  if (it == _entries.end()) return 0;
  VekSYPEventHandler* h = it->handler;
  _entries.erase(it);
  h->Release();
  return 1;
}

int VekSYPEventHandlersSupport::IsRegistered(VekSYPEvent* event, VekSYPEventHandler* handler) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.event == event && e.handler == handler; });
}

int VekSYPEventHandlersSupport::HandlerCount(VekSYPEvent* event) const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.event == event; }));
}

std::vector<VekSYPEventHandler*> VekSYPEventHandlersSupport::SnapshotHandlers(VekSYPEvent* event) const {
  std::vector<VekSYPEventHandler*> out;
  for (auto& e : _entries)
    if (e.event == event) {
      e.handler->AddRef();
      out.push_back(e.handler);
    }
  return out;
}

int VekSYPSingleEventPathBuilder::Dispatch(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  if (!args || !args->GetEvent() || (!_support && !_classSupport)) return 0;
  VekSYPEvent* event = args->GetEvent();
  args->AddRef();
  VekBaseUnknown* previousSender = args->GetSender();
  args->SetSender(sender);
  for (VekSYPEventHandlersSupport* support : {_support, _classSupport}) {
    if (!support) continue;
    for (VekSYPEventHandler* h : support->SnapshotHandlers(event)) {
      if (support->IsRegistered(event, h)) h->Invoke(sender, args);
      h->Release();
    }
  }
  args->SetSender(previousSender);
  args->Release();
  return 1;
}
