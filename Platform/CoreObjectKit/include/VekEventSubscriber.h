#pragma once
// Callbacks on named events of a publisher object. A subscriber registers a
// method of its own for (publisher, event name) and gets a callback id; the
// publisher announces an event with DispatchCallbacks, which calls every
// callback registered for that publisher and name, in registration order, as
// (event name, publisher, notification, client data, callback id).
//
// Event names are compared by their text. A callback registered during a
// dispatch waits for the next one; one removed during a dispatch (by itself,
// by another callback, or because its subscriber died) is not called
// afterwards. A dying subscriber removes its callbacks; a dying publisher
// calls ForgetPublisher, so that nobody is called for it again. The publisher
// is only a key here: it is never dereferenced, and it is held with a
// reference for the time of a dispatch only.
#include "VekBaseUnknown.h"

class VekNotification;
class VekEventSubscriber;

typedef void (VekEventSubscriber::*VekSubscriberMethod)(const char* event, void* publisher,
                                                         VekNotification* notification, void* clientData,
                                                         int callbackId);

class VekEventSubscriber : public VekBaseUnknown {
  VekDeclareClass;
  VekEventSubscriber() = default;
  // A copy has no callbacks: they belong to the subscriber that registered them.
  ~VekEventSubscriber() override;

  // The new callback's id (above 0, never used again in the process); 0, and
  // nothing registered, for a null publisher, a null or empty event name or a
  // null method. The same method may be registered more than once.
  int AddCallback(VekBaseUnknown* publisher, const char* event, VekSubscriberMethod method, void* clientData);
  // S_OK when this subscriber's callback `id` on that publisher was removed;
  // E_FAIL otherwise (also for a callback already gone with its publisher).
  HRESULT RemoveCallback(VekBaseUnknown* publisher, int id);
  // This subscriber's callbacks still registered.
  int GetCallbackCount() const;

  // Publisher side: calls the callbacks of (publisher, event) registered when
  // the dispatch starts and still registered at their turn; answers how many
  // were called. Not for a publisher in its destructor.
  static int DispatchCallbacks(VekBaseUnknown* publisher, const char* event, VekNotification* notification);
  // Every callback on that publisher is dropped (its publisher is going).
  static void ForgetPublisher(VekBaseUnknown* publisher);
  // The callbacks registered on (publisher, event).
  static int CallbackCount(VekBaseUnknown* publisher, const char* event);
};
