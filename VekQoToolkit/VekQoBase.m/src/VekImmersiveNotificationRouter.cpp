#include "VekImmersiveNotificationRouter.h"

#include "VekApplication.h"
#include "VekQoClassMacros.h"

// Type questions are answered as a plain object of the object model, although
// the router is a command.
VekQoImplementClassMeta(VekImmersiveNotificationRouter, 1, VekBaseUnknown::MetaObject(), "VekNull")
VekQoImplementBOA(VekBaseUnknown, VekImmersiveNotificationRouter, CLSID_VekBaseUnknown)
VekQoRegisterAdhesion(VekBaseUnknown, VekImmersiveNotificationRouter)

VekImmersiveNotificationRouter* VekImmersiveNotificationRouter::_pNotifRouterSingleton = nullptr;

namespace {
const int kIdleSubscription = 2;
}

VekImmersiveNotificationRouter::VekImmersiveNotificationRouter()
    : VekCommand(VekApplication::MainApplication(), "SingletonImmersiveRouter") {}

VekImmersiveNotificationRouter::~VekImmersiveNotificationRouter() {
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

HRESULT VekImmersiveNotificationRouter::AddGestureRecognizer(VekIVGestureRecognizer* recognizer,
                                                             const unsigned char& activate) {
  if (!recognizer) return E_FAIL;
  // On its way to destruction: it must not be called again.
  if (_toRemoveAndDestroy.Locate(recognizer)) return E_FAIL;
  if (_toRemove.Locate(recognizer)) {
    // Deactivated and activated again before the idle pass: cancel the
    // pending removal, or the recognizer would stay active but deaf.
    _toRemove.RemoveValue(recognizer);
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
  CreateOnIdleCB();
  return S_OK;
}

int VekImmersiveNotificationRouter::IsDispatchTarget(VekIVGestureRecognizer* recognizer) const {
  if (!recognizer) return 0;
  if (_toRemoveAndDestroy.Locate(recognizer) || _toRemove.Locate(recognizer)) return 0;
  return recognizer->Activity() == 1 ? 1 : 0;
}

// The three loops read the count once: recognizers registered while the
// event is being handled wait for the next event.
HRESULT VekImmersiveNotificationRouter::CallGesturesOnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  const int count = _gestureRecognizers.Size();
  for (int i = 1; i <= count; ++i) {
    VekIVGestureRecognizer* r = _gestureRecognizers[i];
    if (IsDispatchTarget(r)) r->OnButtonEvent(sender, args);
  }
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::CallGesturesOnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  const int count = _gestureRecognizers.Size();
  for (int i = 1; i <= count; ++i) {
    VekIVGestureRecognizer* r = _gestureRecognizers[i];
    if (IsDispatchTarget(r)) r->OnAnalogEvent(sender, args);
  }
  return S_OK;
}

HRESULT VekImmersiveNotificationRouter::CallGesturesOnTrackerEventWithID(unsigned int id, void* data) {
  const int count = _gestureRecognizers.Size();
  for (int i = 1; i <= count; ++i) {
    VekIVGestureRecognizer* r = _gestureRecognizers[i];
    if (IsDispatchTarget(r)) r->OnTrackerEvent(id, data);
  }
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
  for (int i = 1; i <= router->_toRemoveAndDestroy.Size(); ++i)
    if (VekIVGestureRecognizer* r = router->_toRemoveAndDestroy[i]) router->_gestureRecognizers.RemoveValue(r);
  RemoveAndDestroyAllGestureRecognizer(router->_toRemoveAndDestroy);
  for (int i = 1; i <= router->_toRemove.Size(); ++i)
    if (VekIVGestureRecognizer* r = router->_toRemove[i]) router->_gestureRecognizers.RemoveValue(r);
  router->_toRemove.RemoveAll();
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
}
