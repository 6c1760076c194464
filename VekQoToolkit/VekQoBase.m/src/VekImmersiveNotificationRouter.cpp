/*
 * Forwards device, hand and head events to the registered gesture recognizers that are active.
 * Register subscribes one handler per event source; each handler ends in CallGestures, which walks
 * _slots in registration order. Recognizers may come and go while an event is being handled, so
 * RemoveGestureRecognizer only queues them and an idle callback later empties the slots and starts
 * destruction. _places ties each recognizer to its index in _slots and in the destroy queue, and
 * the two sides must change together. The singleton has to exist before Register, since the
 * handlers are bound to it.
 */
#include "VekImmersiveNotificationRouter.h"

#include "IVDeviceHandleEvents.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "IVISUIEntity.h"
#include "IVSUIEvents.h"
#include "VekApplication.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekSYPWRefMethEventHandler.h"

// Type questions are answered as a plain object of the object model, although
// the router is a command: the metaclass names VekBaseUnknown as base.
VekQoImplementClass(VekImmersiveNotificationRouter, 1, VekBaseUnknown, "VekNull")
VekQoImplementBOA(VekBaseUnknown, VekImmersiveNotificationRouter, CLSID_VekBaseUnknown)
VekQoRegisterAdhesion(VekBaseUnknown, VekImmersiveNotificationRouter)

VekImmersiveNotificationRouter* VekImmersiveNotificationRouter::_pNotifRouterSingleton = nullptr;

namespace {
// Subscribe and RemoveSubscribe must be given this same value, or the removal would not name what
// was subscribed.
const int kIdleSubscription = 2;

typedef VekSYPWRefMethEventHandler<VekImmersiveNotificationRouter> RouterHandler;

// Takes the pointer by reference and clears it, so releasing the same member again does nothing.
void ReleaseHandler(VekSYPEventHandler*& handler) {
  if (handler) handler->Release();
  handler = nullptr;
}
}  // namespace

VekImmersiveNotificationRouter::VekImmersiveNotificationRouter()
    : VekCommand(VekApplication::MainApplication(), "SingletonImmersiveRouter") {}

// UnRegister returns early when no device is held, and then does not touch the idle subscription.
// The separate RemoveOnIdleCB covers a router that queued removals without ever being registered;
// otherwise the application could call back into a deleted object.
VekImmersiveNotificationRouter::~VekImmersiveNotificationRouter() {
  UnRegister();
  RemoveOnIdleCB();
  if (_pNotifRouterSingleton == this) _pNotifRouterSingleton = nullptr;
}

// Creation happens only for a create value of exactly 1; another non-zero value just looks the
// instance up. The out pointer is written in either case and is null when E_FAIL is returned.
HRESULT VekImmersiveNotificationRouter::GetRouterInstance(VekImmersiveNotificationRouter*& out,
                                                          const unsigned char& create) {
  if (!_pNotifRouterSingleton && create == 1)
    _pNotifRouterSingleton = new (std::nothrow) VekImmersiveNotificationRouter();
  out = _pNotifRouterSingleton;
  return out ? S_OK : E_FAIL;
}

HRESULT VekImmersiveNotificationRouter::Register(const IVIDeviceHandle_var& handle) {
  // Registering twice would leak the first handle and subscribe every handler
  // twice: the held handle goes first.
  if (_pDeviceHandle) UnRegister();
  // By now an earlier registration is already undone, so passing a null handle returns E_FAIL and
  // leaves the router without a device.
  IVIDeviceHandle* p = handle;
  if (!p) return E_FAIL;
  _pDeviceHandle = p;
  _pDeviceHandle->AddRef();
  HRESULT hr = AddCallbacks(_pDeviceHandle);
  if (FAILED(hr)) UnRegister();  // a router that hears only part of the device holds none of it
  return hr;
}

// Calling this without a held device succeeds and changes nothing. The handlers come off before
// the handle is released, because RemoveCallbacks still needs it.
HRESULT VekImmersiveNotificationRouter::UnRegister() {
  if (!_pDeviceHandle) return S_OK;
  RemoveCallbacks(_pDeviceHandle);
  // Removals still pending wait, silenced, for the next removal request.
  RemoveOnIdleCB();
  _pDeviceHandle->Release();
  _pDeviceHandle = nullptr;
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::AddCallbacks(IVIDeviceHandle*& handle) {
  if (!handle) return E_FAIL;
  // The handlers target the stored singleton rather than this object, which is why
  // GetRouterInstance has to have run first.
  VekImmersiveNotificationRouter* self = _pNotifRouterSingleton;
  _pButtonHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnButtonEvent);
  _pAnalogHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnAnalogEvent);
  _pTrackerHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnTrackerEvent);
  // The chain stops at the first failure, so later subscriptions may not be tried. The handlers
  // created so far stay in their members, and Register then calls UnRegister to take them down.
  bool heard = _pButtonHandler && _pAnalogHandler && _pTrackerHandler &&
               handle->AddHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated(), _pButtonHandler, 1) &&
               handle->AddHandler(IVDeviceHandleEvents::IVDeviceAnalogUpdated(), _pAnalogHandler, 1) &&
               handle->AddHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _pTrackerHandler, 1);
  // Right hand, left hand, head; an entity missing now gets no handler.
  const unsigned int ids[] = {VekImmersiveServices::RightHandID(), VekImmersiveServices::LeftHandID(),
                              VekImmersiveServices::HeadID()};
  VekSYPEventHandler** slots[] = {&_pRightHandHandler, &_pLeftHandHandler, &_pHeadHandler};
  for (int i = 0; i < 3; ++i) {
    IVISUIEntity_var entity = VekImmersiveServices::GetEntity(ids[i]);
    // A missing entity does not count as a failure: with only the right hand and head present, the
    // result is still S_OK and the left-hand member is not filled.
    if (!entity) continue;
    *slots[i] = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnEntityUpdatedEvent);
    heard = heard && *slots[i] && entity->AddHandler(IVSUIEvents::SUIEntityUpdated(), *slots[i], 0);
  }
  return heard ? S_OK : E_FAIL;
}

// Each handler is unsubscribed before ReleaseHandler clears its member, since RemoveHandler needs
// the pointer to identify it.
HRESULT VekImmersiveNotificationRouter::RemoveCallbacks(IVIDeviceHandle*& handle) {
  if (!handle) return E_FAIL;
  handle->RemoveHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _pTrackerHandler);
  ReleaseHandler(_pTrackerHandler);
  handle->RemoveHandler(IVDeviceHandleEvents::IVDeviceAnalogUpdated(), _pAnalogHandler);
  ReleaseHandler(_pAnalogHandler);
  handle->RemoveHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated(), _pButtonHandler);
  ReleaseHandler(_pButtonHandler);
  const unsigned int ids[] = {VekImmersiveServices::RightHandID(), VekImmersiveServices::LeftHandID(),
                              VekImmersiveServices::HeadID()};
  VekSYPEventHandler** slots[] = {&_pRightHandHandler, &_pLeftHandHandler, &_pHeadHandler};
  for (int i = 0; i < 3; ++i) {
    // The entities are looked up afresh instead of being remembered from AddCallbacks. If one is
    // gone by now, there is nothing to unsubscribe from, but its handler is released all the same.
    IVISUIEntity_var entity = VekImmersiveServices::GetEntity(ids[i]);
    if (entity && *slots[i]) entity->RemoveHandler(IVSUIEvents::SUIEntityUpdated(), *slots[i]);
    ReleaseHandler(*slots[i]);
  }
  return S_OK;
}

void VekImmersiveNotificationRouter::OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  CallGesturesOnButtonEvent(sender, args);
}

void VekImmersiveNotificationRouter::OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  if (args) CallGesturesOnAnalogEvent(sender, args);
}

void VekImmersiveNotificationRouter::OnTrackerEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  // Hands and head reach the recognizers through their entities; only the
  // stylus comes this way.
  IVDeviceTrackerEvtArgs* tracker = SYPEventDynamicCast<IVDeviceTrackerEvtArgs>(args);
  if (!tracker) return;
  const unsigned int stylus = VekImmersiveServices::StylusID();
  // Only the id is passed on and the data is null, as for the hands and head, so recognizers see
  // one form of tracker event whatever its source.
  if (tracker->GetTrackerId() == stylus) CallGesturesOnTrackerEventWithID(stylus, nullptr);
}

void VekImmersiveNotificationRouter::OnEntityUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  if (!sender || !args) return;
  IVISUIEntity_var entity(sender);
  // The sender is turned back into a tracker id: 1 for the right hand, 2 for the left, 0 for the
  // head.
  CallGesturesOnTrackerEventWithID(VekImmersiveServices::EntityId(entity), nullptr);
}

VekImmersiveNotificationRouter::Place* VekImmersiveNotificationRouter::PlaceOf(
    const VekIVGestureRecognizer* recognizer) {
  auto it = _places.find(recognizer);
  return it == _places.end() ? nullptr : &it->second;
}

// Works the flag out from the place and _toRemove, so it must be called after those have changed.
// The flag spares CallGestures two look-ups per recognizer and event. Without a slot there is
// nothing to mark.
void VekImmersiveNotificationRouter::MarkQueued(const VekIVGestureRecognizer* recognizer, const Place& place) {
  if (place.slot >= 0) _slots[place.slot].queued = place.destroyAt >= 0 || _toRemove.contains(recognizer);
}

// A place is kept as long as either index is in use. A recognizer out of its slot but still
// awaiting destruction therefore keeps its entry, and AddGestureRecognizer can refuse it.
void VekImmersiveNotificationRouter::ErasePlaceWhenEmpty(const VekIVGestureRecognizer* recognizer) {
  auto it = _places.find(recognizer);
  if (it != _places.end() && it->second.slot < 0 && it->second.destroyAt < 0) _places.erase(it);
}

void VekImmersiveNotificationRouter::TakeOutOfSlots(const VekIVGestureRecognizer* recognizer) {
  Place* place = PlaceOf(recognizer);
  if (!place) return;
  if (place->slot >= 0) {
    // The slot is blanked, not erased: erasing would shift the later recognizers, make their
    // stored indexes wrong and upset a dispatch that is running over them.
    _slots[place->slot] = Slot{nullptr, 0};
    place->slot = -1;
    ++_holes;
  }
  // This may erase the entry, so the place pointer must not be used afterwards.
  ErasePlaceWhenEmpty(recognizer);
}

void VekImmersiveNotificationRouter::CloseHoles() {
  // Closing up waits until at least half the slots are holes, which spreads its cost over many
  // removals. With 5 slots, 2 holes are left alone (4 < 5) and 3 are closed (6 >= 5). Nothing
  // moves during a dispatch, whose loop counts by index.
  if (_dispatching || _holes == 0 || _holes * 2 < static_cast<long>(_slots.size())) return;
  size_t kept = 0;
  for (const Slot& s : _slots) {
    if (!s.recognizer) continue;
    // The write position never passes the read position, so compacting in place loses no entry and
    // keeps the order. Each survivor's stored index is updated along with its move.
    _places[s.recognizer].slot = static_cast<long>(kept);
    _slots[kept++] = s;
  }
  _slots.resize(kept);
  _holes = 0;
}

HRESULT VekImmersiveNotificationRouter::AddGestureRecognizer(VekIVGestureRecognizer* recognizer,
                                                             const unsigned char& activate) {
  if (!recognizer) return E_FAIL;
  Place& place = _places[recognizer];
  // On its way to destruction: it must not be called again.
  if (place.destroyAt >= 0) return E_FAIL;
  if (_toRemove.erase(recognizer)) {
    // Deactivated and activated again before the idle pass: cancel the
    // pending removal, or the recognizer would stay active but deaf.
    MarkQueued(recognizer, place);
  } else if (place.slot >= 0) {
    // Already registered with no removal pending: the call is refused and the recognizer is not
    // activated.
    return E_FAIL;
  }
  // Reached by a new recognizer, and by one whose removal was queued before it ever had a slot.
  // New slots go at the end, outside the count a running dispatch has already read.
  if (place.slot < 0) {
    place.slot = static_cast<long>(_slots.size());
    _slots.push_back(Slot{recognizer, 0});
  }
  if (activate) recognizer->Activate();
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer,
                                                                const unsigned char& destroy) {
  // The slot itself stays until the idle pass, but the queued flag stops events at once, even
  // later in the same dispatch. A second request of the same kind is refused with E_FAIL; a plain
  // removal and a destruction may both be pending for one recognizer.
  if (!recognizer) return E_FAIL;
  if (destroy) {
    Place& place = _places[recognizer];
    if (place.destroyAt >= 0) return E_FAIL;
    // The index is stored so that ForgetGestureRecognizer can find the queue entry without
    // searching.
    place.destroyAt = static_cast<long>(_toRemoveAndDestroy.size());
    _toRemoveAndDestroy.push_back(recognizer);
    MarkQueued(recognizer, place);
  } else {
    if (!_toRemove.insert(recognizer).second) return E_FAIL;
    if (Place* place = PlaceOf(recognizer)) MarkQueued(recognizer, *place);
  }
  CreateOnIdleCB();
  return S_OK;
}

// The three loops read the count once: recognizers registered while the
// event is being handled wait for the next event. Holes stay where they are
// until no dispatch runs.
template <class Call>
void VekImmersiveNotificationRouter::CallGestures(Call call) {
  const size_t count = _slots.size();
  ++_dispatching;
  for (size_t i = 0; i < count; ++i) {
    // Recognizers lie apart in memory: the one after next is fetched while
    // this one works.
    if (i + 2 < count)
      if (const char* next = reinterpret_cast<const char*>(_slots[i + 2].recognizer))
        for (size_t line = 0; line < sizeof(VekIVGestureRecognizer); line += 64) __builtin_prefetch(next + line);
    // A copy, not a reference: the call below may register a recognizer, and the growing vector
    // would then move its elements.
    const Slot s = _slots[i];
    if (s.recognizer && !s.queued && s.recognizer->Activity() == 1) call(s.recognizer);
  }
  --_dispatching;
}

HRESULT VekImmersiveNotificationRouter::CallGesturesOnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  CallGestures([&](VekIVGestureRecognizer* r) { r->OnButtonEvent(sender, args); });
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::CallGesturesOnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  CallGestures([&](VekIVGestureRecognizer* r) { r->OnAnalogEvent(sender, args); });
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::CallGesturesOnTrackerEventWithID(unsigned int id, void* data) {
  CallGestures([&](VekIVGestureRecognizer* r) { r->OnTrackerEvent(id, data); });
  return S_OK;
}

void VekImmersiveNotificationRouter::CreateOnIdleCB() {
  VekApplication* app = VekApplication::MainApplication();
  if (!app || _idleSubscribed) return;
  // The flag is set only when Subscribe returns 0. After a failure it stays clear, so the next
  // removal request tries again.
  if (app->Subscribe(kIdleSubscription, this, &VekImmersiveNotificationRouter::CleanGesturesOnIdle, nullptr) == 0)
    _idleSubscribed = 1;
}

void VekImmersiveNotificationRouter::RemoveOnIdleCB() {
  VekApplication* app = VekApplication::MainApplication();
  if (!app || !_idleSubscribed) return;
  app->RemoveSubscribe(kIdleSubscription, this);
  _idleSubscribed = 0;
}

void VekImmersiveNotificationRouter::CleanGesturesOnIdle(VekCommand* command, int, void*) {
  if (!command || !command->IsAKindOf("VekImmersiveNotificationRouter")) return;
  VekImmersiveNotificationRouter* router = static_cast<VekImmersiveNotificationRouter*>(command);
  // Each queued recognizer costs its own look-ups, whatever the number registered.
  std::unordered_set<const VekIVGestureRecognizer*> removed;
  // Swapping empties the router's queues first, so the loops below work on lists that no call back
  // into the router can change.
  removed.swap(router->_toRemove);
  std::vector<VekIVGestureRecognizer*> destroyed;
  destroyed.swap(router->_toRemoveAndDestroy);
  // A recognizer may be in both lists. This loop then frees its slot but the place survives, as
  // destroyAt is still set; the next loop clears that and erases the place, without counting the
  // hole twice.
  for (const VekIVGestureRecognizer* r : removed) router->TakeOutOfSlots(r);
  for (VekIVGestureRecognizer* r : destroyed)
    if (r) {
      // The index referred to the queue that has just been swapped away. Left in place, it would
      // make ForgetGestureRecognizer write outside the now empty vector.
      if (Place* place = router->PlaceOf(r)) place->destroyAt = -1;
      router->TakeOutOfSlots(r);
    }
  router->CloseHoles();
  // Destruction starts only after the slots no longer refer to any of these recognizers.
  for (VekIVGestureRecognizer* r : destroyed)
    if (r) {
      r->SetFather(nullptr);
      r->RequestDelayedDestruction();
    }
  router->RemoveOnIdleCB();
}

// Drops a recognizer from slots and queues at once instead of at the next idle pass. It can run
// during a dispatch: the blanked slot is skipped and CloseHoles waits.
void VekImmersiveNotificationRouter::ForgetGestureRecognizer(VekIVGestureRecognizer* recognizer) {
  if (!recognizer) return;
  _toRemove.erase(recognizer);
  Place* place = PlaceOf(recognizer);
  if (!place) return;
  if (place->destroyAt >= 0) {
    // Nulled rather than erased, because erasing would shift the indexes that other places hold.
    // CleanGesturesOnIdle skips the null entries.
    _toRemoveAndDestroy[place->destroyAt] = nullptr;
    place->destroyAt = -1;
  }
  TakeOutOfSlots(recognizer);
  CloseHoles();
}
