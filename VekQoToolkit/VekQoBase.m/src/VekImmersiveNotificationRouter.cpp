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
const int kIdleSubscription = 2;

typedef VekSYPWRefMethEventHandler<VekImmersiveNotificationRouter> RouterHandler;

void ReleaseHandler(VekSYPEventHandler*& handler) {
  if (handler) handler->Release();
  handler = nullptr;
}
}  // namespace

VekImmersiveNotificationRouter::VekImmersiveNotificationRouter()
    : VekCommand(VekApplication::MainApplication(), "SingletonImmersiveRouter") {}

VekImmersiveNotificationRouter::~VekImmersiveNotificationRouter() {
  UnRegister();
  RemoveOnIdleCB();
  if (_pNotifRouterSingleton == this) _pNotifRouterSingleton = nullptr;
}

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
  IVIDeviceHandle* p = handle;
  if (!p) return E_FAIL;
  _pDeviceHandle = p;
  _pDeviceHandle->AddRef();
  HRESULT hr = AddCallbacks(_pDeviceHandle);
  if (FAILED(hr)) UnRegister();  // a router that hears only part of the device holds none of it
  return hr;
}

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
  VekImmersiveNotificationRouter* self = _pNotifRouterSingleton;
  _pButtonHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnButtonEvent);
  _pAnalogHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnAnalogEvent);
  _pTrackerHandler = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnTrackerEvent);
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
    if (!entity) continue;
    *slots[i] = new (std::nothrow) RouterHandler(self, &VekImmersiveNotificationRouter::OnEntityUpdatedEvent);
    heard = heard && *slots[i] && entity->AddHandler(IVSUIEvents::SUIEntityUpdated(), *slots[i], 0);
  }
  return heard ? S_OK : E_FAIL;
}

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
  if (tracker->GetTrackerId() == stylus) CallGesturesOnTrackerEventWithID(stylus, nullptr);
}

void VekImmersiveNotificationRouter::OnEntityUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  if (!sender || !args) return;
  IVISUIEntity_var entity(sender);
  CallGesturesOnTrackerEventWithID(VekImmersiveServices::EntityId(entity), nullptr);
}

HRESULT VekImmersiveNotificationRouter::AddGestureRecognizer(VekIVGestureRecognizer* recognizer,
                                                             const unsigned char& activate) {
  if (!recognizer) return E_FAIL;
  // On its way to destruction: it must not be called again.
  if (_toRemoveAndDestroy.Locate(recognizer)) return E_FAIL;
  if (_toRemove.Locate(recognizer)) {
    // Deactivated and activated again before the idle pass: cancel the
    // pending removal, or the recognizer would stay active but deaf.
    _toRemove.RemoveValue(recognizer);
    _queued.erase(recognizer);
    if (!_gestureRecognizers.Locate(recognizer)) _gestureRecognizers.Append(recognizer);
  } else {
    if (_gestureRecognizers.Locate(recognizer)) return E_FAIL;
    _gestureRecognizers.Append(recognizer);
  }
  if (activate) recognizer->Activate();
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer,
                                                                const unsigned char& destroy) {
  if (!recognizer) return E_FAIL;
  VekListPtrVekIVGestureRecognizer& queue = destroy ? _toRemoveAndDestroy : _toRemove;
  if (queue.Locate(recognizer)) return E_FAIL;
  queue.Append(recognizer);
  _queued.insert(recognizer);
  CreateOnIdleCB();
  return S_OK;
}

int VekImmersiveNotificationRouter::IsDispatchTarget(VekIVGestureRecognizer* recognizer) const {
  if (!recognizer) return 0;
  if (!_queued.empty() && _queued.contains(recognizer)) return 0;
  return recognizer->Activity() == 1 ? 1 : 0;
}

// The three loops read the count once: recognizers registered while the
// event is being handled wait for the next event.
template <class Call>
void VekImmersiveNotificationRouter::CallGestures(Call call) {
  const int count = _gestureRecognizers.Size();
  for (int i = 1; i <= count; ++i) {
    VekIVGestureRecognizer* r = _gestureRecognizers[i];
    if (IsDispatchTarget(r)) call(r);
  }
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
  // One pass over the registered list, whatever the length of the queues.
  router->_gestureRecognizers.RemoveIf(
      [router](const VekIVGestureRecognizer* r) { return router->_queued.contains(r); });
  RemoveAndDestroyAllGestureRecognizer(router->_toRemoveAndDestroy);
  router->_toRemove.RemoveAll();
  router->_queued.clear();
  router->RemoveOnIdleCB();
}

HRESULT VekImmersiveNotificationRouter::RemoveAndDestroyAllGestureRecognizer(VekListPtrVekIVGestureRecognizer& list) {
  for (int i = 1; i <= list.Size(); ++i) {
    VekIVGestureRecognizer* r = list[i];
    if (!r) continue;
    r->SetFather(nullptr);
    r->RequestDelayedDestruction();
  }
  list.RemoveAll();
  return list.Size() == 0 ? S_OK : E_FAIL;
}

void VekImmersiveNotificationRouter::ForgetGestureRecognizer(VekIVGestureRecognizer* recognizer) {
  if (!recognizer) return;
  while (_gestureRecognizers.RemoveValue(recognizer)) {}
  while (_toRemoveAndDestroy.RemoveValue(recognizer)) {}
  while (_toRemove.RemoveValue(recognizer)) {}
  _queued.erase(recognizer);
}
