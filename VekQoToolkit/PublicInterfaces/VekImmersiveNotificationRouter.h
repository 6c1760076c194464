#pragma once
// The one point where the immersive device's events enter the toolkit. While
// registered on the session's device handle it passes button, analog and
// stylus tracker events, and the update events of the hand and head entities
// that exist at registration, to every registered gesture recognizer that is
// active and not queued for removal. Recognizers leave through queues that the
// application's idle pass empties, so that the list never changes under a
// running dispatch.
//
// The singleton is a command named "SingletonImmersiveRouter", child of the
// main application; it lives until the process ends. It holds no reference on
// its recognizers.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "IVIDeviceHandle.h"
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekIVGestureRecognizer.h"

class VekSYPEventArgs;
class VekSYPEventHandler;

class VekImmersiveNotificationRouter : public VekCommand {
  VekDeclareClass;

  // The singleton; made first when missing and `create` is exactly 1.
  // S_OK when `out` is not null afterwards, else E_FAIL.
  static HRESULT GetRouterInstance(VekImmersiveNotificationRouter*& out, const unsigned char& create);

  // Listens to the handle (a handle held before is unregistered first).
  // E_FAIL for a null handle, and when not all of the handle's events can be
  // listened to: either leaves no handle held.
  HRESULT Register(const IVIDeviceHandle_var& handle);
  // Stops listening and releases the handle; S_OK also when none is held.
  // Removals still pending then wait for the next removal request.
  HRESULT UnRegister();

  // E_FAIL for null, for a recognizer already registered and for one queued
  // for destruction. A recognizer queued only for removal stays (or becomes)
  // registered and its removal is cancelled. A non-zero `activate` then
  // calls its Activate.
  HRESULT AddGestureRecognizer(VekIVGestureRecognizer* recognizer, const unsigned char& activate);
  // Queues the recognizer for the next idle pass: taken out, and with
  // `destroy` also detached from its father and destroyed. E_FAIL for null
  // and for a recognizer already in that queue.
  HRESULT RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer, const unsigned char& destroy);

  // The held device handle, no reference added; null when unregistered.
  IVIDeviceHandle* getDeviceHandle() const { return _pDeviceHandle; }

private:
  friend class VekIVGestureRecognizer;
  VekImmersiveNotificationRouter();
  ~VekImmersiveNotificationRouter() override;

  HRESULT AddCallbacks(IVIDeviceHandle*& handle);
  HRESULT RemoveCallbacks(IVIDeviceHandle*& handle);

  void OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnTrackerEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnEntityUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

  HRESULT CallGesturesOnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT CallGesturesOnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT CallGesturesOnTrackerEventWithID(unsigned int id, void* data);
  // The loop the three share: `call` for each recognizer that is active and
  // not queued.
  template <class Call>
  void CallGestures(Call call);

  void CreateOnIdleCB();
  void RemoveOnIdleCB();
  static void CleanGesturesOnIdle(VekCommand* router, int, void*);

  // A recognizer that dies is forgotten by every list, so that no dangling
  // pointer is ever dispatched to.
  void ForgetGestureRecognizer(VekIVGestureRecognizer* recognizer);

  // One registered recognizer in registration order; `queued` while it waits
  // in either queue, so that a dispatch asks no table.
  struct Slot {
    VekIVGestureRecognizer* recognizer;
    unsigned char queued;
  };
  // Where a recognizer stands: its slot and its place in the destruction
  // queue (-1 for none).
  struct Place {
    long slot = -1;
    long destroyAt = -1;
  };
  Place* PlaceOf(const VekIVGestureRecognizer* recognizer);
  // The slot's queued flag from the queues, when the recognizer has a slot.
  void MarkQueued(const VekIVGestureRecognizer* recognizer, const Place& place);
  // Takes the recognizer's slot out (a hole until CloseHoles) and forgets
  // the place once it holds nothing more.
  void TakeOutOfSlots(const VekIVGestureRecognizer* recognizer);
  void ErasePlaceWhenEmpty(const VekIVGestureRecognizer* recognizer);
  // Closes the holes once they are as many as the recognizers, never under
  // a running dispatch: positions move.
  void CloseHoles();

  VekSYPEventHandler* _pButtonHandler = nullptr;
  VekSYPEventHandler* _pAnalogHandler = nullptr;
  VekSYPEventHandler* _pTrackerHandler = nullptr;
  VekSYPEventHandler* _pRightHandHandler = nullptr;
  VekSYPEventHandler* _pLeftHandHandler = nullptr;
  VekSYPEventHandler* _pHeadHandler = nullptr;
  // Registration order, with holes left by recognizers taken out.
  std::vector<Slot> _slots;
  long _holes = 0;
  // The destruction queue in request order, with holes left by recognizers
  // forgotten meanwhile.
  std::vector<VekIVGestureRecognizer*> _toRemoveAndDestroy;
  std::unordered_set<const VekIVGestureRecognizer*> _toRemove;
  std::unordered_map<const VekIVGestureRecognizer*, Place> _places;
  // Dispatches running: holes are closed only when none is.
  int _dispatching = 0;
  IVIDeviceHandle* _pDeviceHandle = nullptr;
  unsigned char _idleSubscribed = 0;

  static VekImmersiveNotificationRouter* _pNotifRouterSingleton;
};
