/*
 * Turns each state a gesture recognizer enters into a notification to its father followed by a UI
 * event, and manages the recognizer's link with the notification router. SetState is the centre:
 * it stores the state, then finds or makes the objects to send. Notifications and event arguments
 * belong to one recognizer and are reused, while the UI events are shared by all recognizers in
 * the process. Activation and the final release go through the router, so a recognizer outlives
 * its last outside reference until its delayed destruction.
 */
#include "VekIVGestureRecognizer.h"

#include <cstdio>
#include <new>
#include <string>

#include "IVGestureBeganNotification.h"
#include "IVGestureCancelledNotification.h"
#include "IVGestureChangedNotification.h"
#include "IVGestureEndedNotification.h"
#include "IVGesturePossibleNotification.h"
#include "IVGestureRecognizedNotification.h"
#include "VekCheck.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoClassMacros.h"
#include "VekQoGestureRecognizerEventArgs.h"

VekQoImplementClass(VekIVGestureRecognizer, 1, VekQoCmd, "VekNull")
VekQoImplementClass(IVGesturePossibleNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGestureBeganNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGestureChangedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGestureEndedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGestureCancelledNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGestureRecognizedNotification, 1, VekNotification, "VekNull")

namespace {

// Indexed by the numeric value of the state, so the order must match the enumerators. The leading
// space separates the word from the recognizer's name.
const char* const kTraceWords[] = {
    " IVGestureRecognizerStateUnknown",   " IVGestureRecognizerStatePossible",
    " IVGestureRecognizerStateBegan",     " IVGestureRecognizerStateChanged",
    " IVGestureRecognizerStateEnded",     " IVGestureRecognizerStateFailed",
    " IVGestureRecognizerStateCancelled", " IVGestureRecognizerStateRecognized"};

template <class N>
VekNotification* MadeOnDemand(VekNotification*& slot) {
  // A failed allocation leaves the slot null, so the caller gets null and the next request tries
  // again.
  if (!slot) slot = new (std::nothrow) N();
  return slot;
}

void ReleaseAndClear(VekNotification*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}

// A gesture UI event, made on the first call that finds the toolkit's event
// factory, then kept for the process.
__attribute__((noinline)) VekSYPEvent* MadeGestureEvent(VekSYPEvent*& kept, const char* name) {
  VekSYPEventFactory* pEventFactory = VekQoCmd::GetEventFactory();
  if (!pEventFactory) {
    VEK_CHECK_FAILED("pEventFactory");
    return nullptr;
  }
  // If no event comes back, the slot stays null and the next state change asks again.
  kept = pEventFactory->NewEvent(name, 2, VekQoGestureRecognizerEventArgs::MetaObject(),
                                 VekIVGestureRecognizer::MetaObject());
  return kept;
}

// The last enumerator is the number of kinds and sizes both tables below; a new kind goes before
// it, with its name at the same position.
enum GestureEventKind { kPossibleEvent, kBeganEvent, kPerformedEvent, kEndedEvent, kCancelledEvent, kEventKinds };
const char* const kEventNames[kEventKinds] = {"GesturePossibleEvent", "GestureBeganEvent", "GesturePerformedEvent",
                                              "GestureEndedEvent", "GestureCancelledEvent"};
VekSYPEvent* g_gestureEvents[kEventKinds] = {};

// Every state change asks for its event: the one made is read in place.
inline VekSYPEvent* GestureEvent(GestureEventKind kind) {
  VekSYPEvent*& kept = g_gestureEvents[kind];
  return kept ? kept : MadeGestureEvent(kept, kEventNames[kind]);
}

// The state trace, off the path of the recognizers that do not print it.
__attribute__((noinline)) void PrintStateTrace(const VekString& name, VekIVGestureRecognizerState state) {
  std::string text = name.Std();
  const int value = static_cast<int>(state);
  // A value outside the table is not looked up: the name is then printed alone.
  if (value >= 0 && value <= 7) text += kTraceWords[value];
  std::printf("%s \n", text.c_str());
}

}  // namespace

VekIVGestureRecognizer::VekIVGestureRecognizer(VekCommand* father, const VekString& name)
    : VekQoCmd(father, name), _name(name) {}

VekIVGestureRecognizer::~VekIVGestureRecognizer() {
  DestroyRepDisplayer();
  ReleaseAndClear(_pPossibleNotification);
  ReleaseAndClear(_pBeganNotification);
  ReleaseAndClear(_pChangedNotification);
  ReleaseAndClear(_pEndedNotification);
  ReleaseAndClear(_pRecognizedNotification);
  ReleaseAndClear(_pCancelledNotification);
  // Taken by reference, so that the slot itself is cleared and not a copy of the pointer.
  for (VekQoGestureRecognizerEventArgs*& args : _pKeptArgs)
    if (args) {
      args->Release();
      args = nullptr;
    }
  VekImmersiveNotificationRouter* router = nullptr;
  // The object ceases to exist here, so the router must not go on holding a pointer to it.
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) router->ForgetGestureRecognizer(this);
}

// The last reference is not dropped at once: the router is asked to remove and destroy the
// recognizer, and the count stays at 1, which is what is returned. Once delayed destruction has
// been requested, the same call goes to the base class and really releases. With a count of 2 it
// goes to the base class directly.
ULONG VekIVGestureRecognizer::Release() {
  if (GetRefCount() == 1 && !RequestDelayedDestructionCalled()) {
    VekImmersiveNotificationRouter* router = nullptr;
    if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 1))) {
      router->RemoveGestureRecognizer(this, 1);
    } else {
      // No router can be made: nobody else would ever destroy it.
      RequestDelayedDestruction();
    }
    return 1;
  }
  return VekBaseUnknown::Release();
}

// This and the three handlers below are defaults that ignore the input and report the current
// state, so a derived class overrides just the kinds of input it needs.
VekIVGestureRecognizerState VekIVGestureRecognizer::OnUserInteraction(VekCommand*, VekNotification*) {
  return State();
}

VekIVGestureRecognizerState VekIVGestureRecognizer::OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  return State();
}

VekIVGestureRecognizerState VekIVGestureRecognizer::OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  return State();
}

VekIVGestureRecognizerState VekIVGestureRecognizer::OnTrackerEvent(unsigned int, void*) { return State(); }

// SetState prints its trace only when this returns exactly 1.
unsigned char VekIVGestureRecognizer::Debug() { return 0; }

// Activate and Desactivate ignore the result of these two hooks, so a class that has nothing to do
// there still changes its active flag.
HRESULT VekIVGestureRecognizer::ActivateInternal() { return E_NOTIMPL; }

HRESULT VekIVGestureRecognizer::DesactivateInternal() { return E_NOTIMPL; }

HRESULT VekIVGestureRecognizer::Activate() {
  // Only an inactive recognizer goes on; a repeated call gets S_FALSE and is not routed again.
  if (_active != 0) return S_FALSE;
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) router->AddGestureRecognizer(this, 0);
  ActivateInternal();
  // Set last, so ActivateInternal still runs with the flag at 0.
  _active = 1;
  return S_OK;
}

HRESULT VekIVGestureRecognizer::Desactivate() {
  if (_active != 1) return S_FALSE;
  // Cleared before the hook and the router are called, so a nested Desactivate stops at the check
  // above.
  _active = 0;
  DesactivateInternal();
  VekImmersiveNotificationRouter* router = nullptr;
  // The 0 asks for removal without destruction, unlike in Release: the recognizer can be activated
  // again later.
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 1))) router->RemoveGestureRecognizer(this, 0);
  return S_OK;
}

// Routes the recognizer without touching the active flag or calling ActivateInternal.
// RemoveFromRouter is likewise silent about both.
void VekIVGestureRecognizer::AddToRouter() {
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) router->AddGestureRecognizer(this, 0);
}

void VekIVGestureRecognizer::RemoveFromRouter(const unsigned char& destroy) {
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 1)))
    router->RemoveGestureRecognizer(this, destroy);
}

// Each of these getters makes its notification on first use; the recognizer then owns it until its
// destructor, and callers must not release it. Null is possible when memory is refused.
VekNotification* VekIVGestureRecognizer::GetGesturePossibleNotification() {
  return MadeOnDemand<IVGesturePossibleNotification>(_pPossibleNotification);
}
VekNotification* VekIVGestureRecognizer::GetGestureBeganNotification() {
  return MadeOnDemand<IVGestureBeganNotification>(_pBeganNotification);
}
VekNotification* VekIVGestureRecognizer::GetGestureChangedNotification() {
  return MadeOnDemand<IVGestureChangedNotification>(_pChangedNotification);
}
VekNotification* VekIVGestureRecognizer::GetGestureEndedNotification() {
  return MadeOnDemand<IVGestureEndedNotification>(_pEndedNotification);
}
VekNotification* VekIVGestureRecognizer::GetGestureCancelledNotification() {
  return MadeOnDemand<IVGestureCancelledNotification>(_pCancelledNotification);
}
VekNotification* VekIVGestureRecognizer::GetGestureRecognizedNotification() {
  return MadeOnDemand<IVGestureRecognizedNotification>(_pRecognizedNotification);
}

VekSYPEvent* VekIVGestureRecognizer::GesturePossibleEvent() { return GestureEvent(kPossibleEvent); }
VekSYPEvent* VekIVGestureRecognizer::GestureBeganEvent() { return GestureEvent(kBeganEvent); }
VekSYPEvent* VekIVGestureRecognizer::GesturePerformedEvent() { return GestureEvent(kPerformedEvent); }
VekSYPEvent* VekIVGestureRecognizer::GestureEndedEvent() { return GestureEvent(kEndedEvent); }
VekSYPEvent* VekIVGestureRecognizer::GestureCancelledEvent() { return GestureEvent(kCancelledEvent); }

// The notification already made is read in place; the first call makes it.
VekNotification* VekIVGestureRecognizer::NotificationOf(const VekIVGestureRecognizerState& state) {
  switch (state) {
    case IVGestureRecognizerStatePossible:
      return _pPossibleNotification ? _pPossibleNotification : GetGesturePossibleNotification();
    case IVGestureRecognizerStateBegan:
      return _pBeganNotification ? _pBeganNotification : GetGestureBeganNotification();
    case IVGestureRecognizerStateChanged:
      return _pChangedNotification ? _pChangedNotification : GetGestureChangedNotification();
    case IVGestureRecognizerStateEnded:
      return _pEndedNotification ? _pEndedNotification : GetGestureEndedNotification();
    case IVGestureRecognizerStateCancelled:
      return _pCancelledNotification ? _pCancelledNotification : GetGestureCancelledNotification();
    case IVGestureRecognizerStateRecognized:
      return _pRecognizedNotification ? _pRecognizedNotification : GetGestureRecognizedNotification();
    // Unknown and Failed have no notification.
    default: return nullptr;
  }
}

VekSYPEvent* VekIVGestureRecognizer::EventOf(const VekIVGestureRecognizerState& state) {
  switch (state) {
    case IVGestureRecognizerStatePossible: return GestureEvent(kPossibleEvent);
    case IVGestureRecognizerStateBegan: return GestureEvent(kBeganEvent);
    // Changed and Recognized share one event, so a handler of the performed event has to look at
    // the recognizer's state to tell them apart.
    case IVGestureRecognizerStateChanged:
    case IVGestureRecognizerStateRecognized: return GestureEvent(kPerformedEvent);
    case IVGestureRecognizerStateEnded: return GestureEvent(kEndedEvent);
    case IVGestureRecognizerStateCancelled: return GestureEvent(kCancelledEvent);
    default: return nullptr;
  }
}

HRESULT VekIVGestureRecognizer::SetState(const VekIVGestureRecognizerState& state) {
  // Stored before anything is sent, so that a handler asking for the state sees the new one.
  // Entering the same state again is not filtered out: a drag that keeps moving sends Changed each
  // time.
  _state = state;
  if (Debug() == 1) PrintStateTrace(_name, state);
  // These two states are entered silently, with at most a trace.
  if (state == IVGestureRecognizerStateUnknown || state == IVGestureRecognizerStateFailed) return S_OK;
  // The notification always goes before the UI event.
  if (VekNotification* notification = NotificationOf(state)) SendNotification(GetFather(), notification);
  // Does not depend on the notification: if that could not be made, the event is still dispatched.
  if (VekSYPEvent* event = EventOf(state)) DispatchGestureEvent(event);
  return S_OK;
}

// Gives the slot already used for the event, else the first free one, else -1 when all are taken
// by other events. A free slot is returned only after the whole scan, so that one event never
// occupies two.
int VekIVGestureRecognizer::KeptArgsSlot(VekSYPEvent* event) const {
  int free = -1;
  for (int i = 0; i < kKeptArgs; ++i) {
    if (_keptEvents[i] == event) return i;
    if (!_keptEvents[i] && free < 0) free = i;
  }
  return free;
}

void VekIVGestureRecognizer::DispatchGestureEvent(VekSYPEvent* event) {
  if (!event) return;
  const int slot = KeptArgsSlot(event);
  // Null when the event has no slot yet or none is left; both cases go on to new arguments.
  VekQoGestureRecognizerEventArgs* pEventArgs = slot >= 0 ? _pKeptArgs[slot] : nullptr;
  // Reused only while the recognizer alone holds them, unconsumed and not
  // renamed: a handler that kept them keeps them as they are, and a dispatch
  // of them that runs holds a reference, so a nested one gets new ones.
  if (!pEventArgs || pEventArgs->GetRefCount() != 1 || pEventArgs->IsConsumed() || pEventArgs->_renamed) {
    DispatchFreshArgs(event, slot);
    return;
  }
  // The slot's reference keeps them through the dispatch; nothing of the
  // recognizer is touched after it.
  if (Dispatch(pEventArgs) == 0) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
}

void VekIVGestureRecognizer::DispatchFreshArgs(VekSYPEvent* event, int slot) {
  VekQoGestureRecognizerEventArgs* made = new (std::nothrow) VekQoGestureRecognizerEventArgs(event);
  if (!made) return;
  // The name is written to the field directly, before any handler can see the arguments.
  made->_gestureName = _name;
  // With no slot to keep them, the arguments live for this one dispatch and the reference from
  // their creation is dropped right after it.
  if (slot < 0) {
    if (Dispatch(made) == 0) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
    made->Release();
    return;
  }
  // Gives up only the recognizer's own reference: a handler or a running dispatch that still holds
  // the old arguments keeps them alive.
  if (_pKeptArgs[slot]) _pKeptArgs[slot]->Release();
  // Stored before the dispatch, so that the slot owns them while handlers run. If a handler causes
  // the same event again, the nested call finds them in use and replaces them here.
  _pKeptArgs[slot] = made;
  _keptEvents[slot] = event;
  // Uses the local pointer and comes last, because a handler may give the recognizer back during
  // the dispatch.
  if (Dispatch(made) == 0) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
}

// Made on the first request and owned by the recognizer, so callers must not release it; null if
// the allocation fails.
VekIVRepDisplayer* VekIVGestureRecognizer::RepDisplayer() {
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer();
  return _pRepDisplayer;
}

void VekIVGestureRecognizer::DestroyRepDisplayer() {
  if (_pRepDisplayer) _pRepDisplayer->Release();
  // Cleared so that a second call does nothing and a later RepDisplayer makes a new one.
  _pRepDisplayer = nullptr;
}
