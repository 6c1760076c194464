#pragma once
// The one point where the immersive device's events enter the toolkit: it
// passes them to every registered gesture recognizer that is active and not
// queued for removal. Recognizers leave through queues that the application's
// idle pass empties, so that the list never changes under a running dispatch.
//
// The singleton is a command named "SingletonImmersiveRouter", child of the
// main application; it lives until the process ends. It holds no reference on
// its recognizers.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekIVGestureRecognizer.h"

class VekSYPEventArgs;

class VekImmersiveNotificationRouter : public VekCommand {
  VekDeclareClass;

  // The singleton; made first when missing and `create` is exactly 1.
  // S_OK when `out` is not null afterwards, else E_FAIL.
  static HRESULT GetRouterInstance(VekImmersiveNotificationRouter*& out, const unsigned char& create);

  // E_FAIL for null, for a recognizer already registered and for one queued
  // for destruction. A recognizer queued only for removal stays (or becomes)
  // registered and its removal is cancelled. A non-zero `activate` then
  // calls its Activate.
  HRESULT AddGestureRecognizer(VekIVGestureRecognizer* recognizer, const unsigned char& activate);
  // Queues the recognizer for the next idle pass: taken out, and with
  // `destroy` also detached from its father and destroyed. E_FAIL for null
  // and for a recognizer already in that queue.
  HRESULT RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer, const unsigned char& destroy);

private:
  friend class VekIVGestureRecognizer;
  VekImmersiveNotificationRouter();
  ~VekImmersiveNotificationRouter() override;

  HRESULT CallGesturesOnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT CallGesturesOnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT CallGesturesOnTrackerEventWithID(unsigned int id, void* data);
  // 1 for a recognizer that is to be called: not null, not queued, active.
  int IsDispatchTarget(VekIVGestureRecognizer* recognizer) const;

  void CreateOnIdleCB();
  void RemoveOnIdleCB();
  static void CleanGesturesOnIdle(VekCommand* router, int, void*);
  static HRESULT RemoveAndDestroyAllGestureRecognizer(VekListPtrVekIVGestureRecognizer& list);

  // A recognizer that dies is forgotten by every list, so that no dangling
  // pointer is ever dispatched to.
  void ForgetGestureRecognizer(VekIVGestureRecognizer* recognizer);

  VekListPtrVekIVGestureRecognizer _gestureRecognizers;
  VekListPtrVekIVGestureRecognizer _toRemoveAndDestroy;
  VekListPtrVekIVGestureRecognizer _toRemove;
  unsigned char _idleSubscribed = 0;

  static VekImmersiveNotificationRouter* _pNotifRouterSingleton;
};
