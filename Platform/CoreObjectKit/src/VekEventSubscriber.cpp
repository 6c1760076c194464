/*
 * Connects subscribers to the events of publishers and calls them back. Each registration is one
 * shared record listed under both its publisher and its subscriber, so either side can be removed
 * without searching the other's whole table. Dispatch works on a copy of the matching records and
 * checks their live flag, which lets callbacks add, remove or destroy registrations while it runs.
 * The registry is global and has no locking.
 */
#include "VekEventSubscriber.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

VekImplementClass(VekEventSubscriber, VekBaseUnknown)

namespace {
struct Record {
  // Both pointers are plain and hold no reference; the record has to leave the registry before
  // either object's address can be reused.
  VekEventSubscriber* subscriber;
  VekBaseUnknown* publisher;
  std::string event;
  VekSubscriberMethod method;
  void* data;
  int id;
  // Cleared whenever the record leaves the registry, so that a dispatch still holding it in its
  // own list skips it.
  bool live;
};
using RecordPtr = std::shared_ptr<Record>;

// Every live callback, by publisher and by subscriber, each list in registration order.
struct Registry {
  std::unordered_map<const VekBaseUnknown*, std::vector<RecordPtr>> byPublisher;
  std::unordered_map<const VekEventSubscriber*, std::vector<RecordPtr>> bySubscriber;
  int lastId = 0;
};
Registry& TheRegistry() {
  static auto* registry = new Registry();  // kept to the end: subscribers may die after static destruction
  return *registry;
}

// Takes the record out of the key's list, and the list out of the map once empty.
template <class Map, class Key>
void Erase(Map& map, const Key* key, const Record* r) {
  auto it = map.find(key);
  if (it == map.end()) return;
  std::erase_if(it->second, [r](const RecordPtr& p) { return p.get() == r; });
  if (it->second.empty()) map.erase(it);
}
}  // namespace

VekEventSubscriber::~VekEventSubscriber() {
  Registry& reg = TheRegistry();
  auto it = reg.bySubscriber.find(this);
  if (it == reg.bySubscriber.end()) return;
  // The list is moved out and its map entry erased first; the records stay alive in this local
  // while the publisher lists are cleaned.
  std::vector<RecordPtr> mine = std::move(it->second);
  reg.bySubscriber.erase(it);
  for (const RecordPtr& r : mine) {
    r->live = false;
    Erase(reg.byPublisher, r->publisher, r.get());
  }
}

int VekEventSubscriber::AddCallback(VekBaseUnknown* publisher, const char* event, VekSubscriberMethod method,
                                    void* clientData) {
  if (!publisher || !event || !*event || !method) return 0;
  Registry& reg = TheRegistry();
  // Ids start at 1 and rise across all publishers, which leaves 0 free to mean a refused
  // registration.
  auto r = std::make_shared<Record>(Record{this, publisher, event, method, clientData, ++reg.lastId, true});
  reg.byPublisher[publisher].push_back(r);
  reg.bySubscriber[this].push_back(r);
  return r->id;
}

HRESULT VekEventSubscriber::RemoveCallback(VekBaseUnknown* publisher, int id) {
  Registry& reg = TheRegistry();
  auto it = reg.bySubscriber.find(this);
  if (it == reg.bySubscriber.end()) return E_FAIL;
  auto found = std::find_if(it->second.begin(), it->second.end(),
                            [&](const RecordPtr& r) { return r->id == id && r->publisher == publisher; });
  if (found == it->second.end()) return E_FAIL;
  // This copy keeps the record alive: the first Erase below invalidates the found iterator, and
  // the second still needs the record.
  RecordPtr r = *found;
  r->live = false;
  Erase(reg.bySubscriber, this, r.get());
  Erase(reg.byPublisher, publisher, r.get());
  return S_OK;
}

int VekEventSubscriber::GetCallbackCount() const {
  const Registry& reg = TheRegistry();
  auto it = reg.bySubscriber.find(this);
  return it == reg.bySubscriber.end() ? 0 : static_cast<int>(it->second.size());
}

int VekEventSubscriber::DispatchCallbacks(VekBaseUnknown* publisher, const char* event,
                                          VekNotification* notification) {
  if (!publisher || !event) return 0;
  Registry& reg = TheRegistry();
  auto it = reg.byPublisher.find(publisher);
  if (it == reg.byPublisher.end()) return 0;
  // Callbacks may change the publisher's list, so the matches are copied first. One added during
  // the dispatch waits for the next one.
  std::vector<RecordPtr> due;
  for (const RecordPtr& r : it->second)
    if (r->event == event) due.push_back(r);
  if (due.empty()) return 0;
  publisher->AddRef();  // a callback may drop the last outside reference
  int called = 0;
  for (const RecordPtr& r : due) {
    // Tested just before each call, since an earlier callback may have removed this record or
    // destroyed its subscriber.
    if (!r->live) continue;
    ++called;
    (r->subscriber->*(r->method))(r->event.c_str(), publisher, notification, r->data, r->id);
  }
  publisher->Release();
  return called;
}

// Registering takes no reference on the publisher, so its records stay until this call,
// RemoveCallback or the subscriber's destruction takes them out.
void VekEventSubscriber::ForgetPublisher(VekBaseUnknown* publisher) {
  Registry& reg = TheRegistry();
  auto it = reg.byPublisher.find(publisher);
  if (it == reg.byPublisher.end()) return;
  std::vector<RecordPtr> theirs = std::move(it->second);
  reg.byPublisher.erase(it);
  for (const RecordPtr& r : theirs) {
    r->live = false;
    Erase(reg.bySubscriber, r->subscriber, r.get());
  }
}

int VekEventSubscriber::CallbackCount(VekBaseUnknown* publisher, const char* event) {
  if (!event) return 0;
  const Registry& reg = TheRegistry();
  auto it = reg.byPublisher.find(publisher);
  if (it == reg.byPublisher.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [event](const RecordPtr& r) { return r->event == event; }));
}
