#pragma once
// Test doubles shared by the gesture tests: a recognizer that shows its
// protected parts, a father command and a UI-event listener that write what
// they receive into one log, in arrival order.
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoGestureRecognizerEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekSysWeakRef.h"
#include "VekQoTestWatch.h"

typedef std::vector<std::string> GestureLog;

class TestRecognizer : public VekIVGestureRecognizer {
public:
  explicit TestRecognizer(VekCommand* father, const char* name = "TestRecognizer")
      : VekIVGestureRecognizer(father, VekString(name)) {}
  using VekIVGestureRecognizer::AddToRouter;
  using VekIVGestureRecognizer::RemoveFromRouter;
  using VekIVGestureRecognizer::SetState;

  unsigned char Debug() override { return debug; }
  HRESULT ActivateInternal() override {
    ++activations;
    return S_OK;
  }
  HRESULT DesactivateInternal() override {
    ++deactivations;
    return S_OK;
  }
  int Dispatch(VekSYPEventArgs* args) override {
    return dispatchFails ? 0 : VekIVGestureRecognizer::Dispatch(args);
  }

  unsigned char debug = 0;
  int activations = 0;
  int deactivations = 0;
  bool dispatchFails = false;
};

// Logs every notification it analyses as "notification <class>".
class TestFather : public VekCommand {
public:
  explicit TestFather(GestureLog* l) : VekCommand(nullptr, "TestFather"), log(l) {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&TestFather::OnNotification),
                             nullptr);
  }
  void OnNotification(VekCommand*, VekNotification* notification, VekCommandClientData) {
    log->push_back(std::string("notification ") + notification->IsA());
    last = notification;
  }
  GestureLog* log;
  VekNotification* last = nullptr;
};

// Logs every UI event it receives as "event <event name> <gesture name>".
class TestGestureListener : public VekBaseUnknown {
public:
  explicit TestGestureListener(GestureLog* l) : log(l) {}
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
    log->push_back("event " + args->GetEvent()->GetName().Std() + " " +
                   VekQoGestureRecognizerEventArgs::GetGestureName(args).Std());
  }
  // Listens to `event` on `recognizer`; the recognizer keeps the handler.
  void Listen(VekIVGestureRecognizer* recognizer, VekSYPEvent* event) {
    VekSYPEventHandler* handler = new VekSYPWRefMethEventHandler<TestGestureListener>(this, &TestGestureListener::OnEvent);
    recognizer->AddHandler(event, handler, 0);
    handler->Release();
  }
  void ListenToAll(VekIVGestureRecognizer* r) {
    for (VekSYPEvent* e : {VekIVGestureRecognizer::GesturePossibleEvent(), VekIVGestureRecognizer::GestureBeganEvent(),
                           VekIVGestureRecognizer::GesturePerformedEvent(), VekIVGestureRecognizer::GestureEndedEvent(),
                           VekIVGestureRecognizer::GestureCancelledEvent()})
      Listen(r, e);
  }
  GestureLog* log;
};

inline VekImmersiveNotificationRouter* ExistingRouter() {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  return router;
}

inline VekImmersiveNotificationRouter* Router() {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  return router;
}


// "notification IVGestureBeganNotification" -> "Began"; other entries as they are.
inline std::string ShortEntry(const std::string& entry) {
  const std::string head = "notification IVGesture", tail = "Notification";
  if (entry.rfind(head, 0) != 0 || entry.size() < head.size() + tail.size()) return entry;
  return entry.substr(head.size(), entry.size() - head.size() - tail.size());
}

// The log's entries, shortened and joined by blanks, then emptied.
inline std::string TakeLog(GestureLog& log) {
  std::string joined;
  for (const std::string& e : log) joined += (joined.empty() ? "" : " ") + ShortEntry(e);
  log.clear();
  return joined;
}

// Only the notifications of the log, shortened and joined; the log is emptied.
inline std::string TakeNotifications(GestureLog& log) {
  GestureLog kept;
  for (const std::string& e : log)
    if (e.rfind("notification ", 0) == 0) kept.push_back(e);
  log.clear();
  return TakeLog(kept);
}
