/*
 * Translates the events of a gesture recognizer into states of an input action. The recognizer is
 * kept in the binding data under "gesture", and BindGesture registers five handlers on it with
 * this binding as listener. Each handler passes one fixed state to the action the binding points
 * to at that moment. Activation decides whether the handlers are registered: an inactive binding
 * stores its recognizer and binds it in Activate.
 */
#include "VekQoGestureInputBinding.h"

#include <new>

#include "VekIVGestureRecognizer.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoInputAction.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoGestureInputBinding, 1, VekQoInputBinding, "VekNull")

VekQoGestureInputBinding::VekQoGestureInputBinding(const VekUnicodeString& name, VekIVGestureRecognizer* gesture)
    : VekQoInputBinding(name) {
  // The base constructor has already set "activity" to 1, so a given recognizer is bound at once.
  // A null one is refused and the binding starts without a recognizer.
  AddGestureBinding(gesture);
}

// The handlers must come off here: the base destructor releases the binding data, and with it the
// record of which recognizer they are on.
VekQoGestureInputBinding::~VekQoGestureInputBinding() { RemoveGestureBinding(); }

HRESULT VekQoGestureInputBinding::AddGestureBinding(VekIVGestureRecognizer*& gesture) {
  if (!gesture) return E_FAIL;
  // The stored recognizer counts as already met, also while the binding is inactive.
  if (gesture == GetGesture()) return S_FALSE;
  // Goes before SetGesture, which overwrites the only record of the old recognizer; its handlers
  // could not be found afterwards.
  RemoveGestureBinding();
  SetGesture(gesture);
  if (!Activity()) return S_FALSE;
  return BindGesture(gesture);
}

HRESULT VekQoGestureInputBinding::AddGestureBinding(const VekUnicodeString& poolName,
                                                    const VekUnicodeString& gestureName) {
  // The old recognizer goes even though no new one takes its place, so the binding hears no
  // gesture after this call.
  RemoveGestureBinding();
  // Kept for client code, which resolves the names; nothing here reads them.
  if (VekQoDictionary* data = BindingData()) {
    data->SetParam("poolName", poolName);
    data->SetParam("gestureName", gestureName);
  }
  return E_FAIL;
}

HRESULT VekQoGestureInputBinding::RemoveGestureBinding() {
  if (VekIVGestureRecognizer* gesture = GetGesture()) UnbindGesture(gesture);
  SetGesture(nullptr);
  return S_OK;
}

HRESULT VekQoGestureInputBinding::Activate() {
  // Tested before the base sets the flag. A second Activate would otherwise register the handlers
  // again and each gesture event would reach the action twice.
  if (!Activity())
    if (VekIVGestureRecognizer* gesture = GetGesture()) BindGesture(gesture);
  return VekQoInputBinding::Activate();
}

HRESULT VekQoGestureInputBinding::Deactivate() {
  // Read before the base clears the flag; afterwards the handlers would stay on the recognizer.
  if (Activity())
    if (VekIVGestureRecognizer* gesture = GetGesture()) UnbindGesture(gesture);
  return VekQoInputBinding::Deactivate();
}

HRESULT VekQoGestureInputBinding::BindGesture(VekIVGestureRecognizer* gesture) {
  if (!gesture) return E_FAIL;
  typedef void (VekQoGestureInputBinding::*Handler)(VekBaseUnknown*, VekSYPEventArgs*);
  const struct {
    VekSYPEvent* event;
    Handler method;
  } bound[] = {
      {VekIVGestureRecognizer::GesturePerformedEvent(), &VekQoGestureInputBinding::OnGesturePerformedEvent},
      {VekIVGestureRecognizer::GesturePossibleEvent(), &VekQoGestureInputBinding::OnGesturePossibleEvent},
      {VekIVGestureRecognizer::GestureCancelledEvent(), &VekQoGestureInputBinding::OnGestureCancelledEvent},
      {VekIVGestureRecognizer::GestureBeganEvent(), &VekQoGestureInputBinding::OnGestureBeganEvent},
      {VekIVGestureRecognizer::GestureEndedEvent(), &VekQoGestureInputBinding::OnGestureEndedEvent},
  };
  // The recording registration is the recognizer's own (protected) member,
  // reached through the command base this binding shares with it.
  auto addRecorded = &VekQoGestureInputBinding::AddSypEventHandler;
  for (const auto& b : bound) {
    // A missing event is skipped and the others are still bound; the result is S_OK either way.
    if (!b.event) continue;
    VekSYPEventHandler* handler =
        new (std::nothrow) VekSYPWRefMethEventHandler<VekQoGestureInputBinding>(this, b.method);
    if (!handler) continue;
    // The recognizer's handler support keeps its own reference once registered.
    (gesture->*addRecorded)(b.event, GetImpl(), handler);
    handler->Release();
  }
  return S_OK;
}

HRESULT VekQoGestureInputBinding::UnbindGesture(VekIVGestureRecognizer* gesture) {
  if (!gesture) return E_FAIL;
  // Works because BindGesture recorded the same GetImpl() pointer as listener; the two must stay
  // equal.
  return gesture->RemoveAllEventHandlersForListener(GetImpl());
}

VekIVGestureRecognizer* VekQoGestureInputBinding::GetGesture() {
  VekBaseUnknown* object = nullptr;
  VekQoDictionary* data = BindingData();
  if (!data || FAILED(data->GetParam("gesture", object)) || !object) return nullptr;
  // The dictionary hands back a plain VekBaseUnknown, so the class is checked before the unchecked
  // cast.
  return object->IsAKindOf(VekIVGestureRecognizer::ClassName()) ? static_cast<VekIVGestureRecognizer*>(object)
                                                                  : nullptr;
}

HRESULT VekQoGestureInputBinding::SetGesture(VekIVGestureRecognizer* gesture) {
  VekQoDictionary* data = BindingData();
  if (!data) return E_FAIL;
  // Stored without taking a reference: once the recognizer is destroyed, GetGesture gives null.
  return data->SetParam("gesture", gesture ? gesture->GetImpl() : nullptr, 1);
}

namespace {
// Without an action the gesture event is dropped.
void Feed(VekQoInputAction* action, VekQoInputAction::ActionState state) {
  if (action) action->SetState(state, nullptr);
}
}  // namespace

void VekQoGestureInputBinding::OnGesturePossibleEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  Feed(Action(), VekQoInputAction::ActionStatePossible);
}
void VekQoGestureInputBinding::OnGestureBeganEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  Feed(Action(), VekQoInputAction::ActionStateBegan);
}
void VekQoGestureInputBinding::OnGesturePerformedEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  Feed(Action(), VekQoInputAction::ActionStatePerformed);
}
void VekQoGestureInputBinding::OnGestureEndedEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  Feed(Action(), VekQoInputAction::ActionStateEnded);
}
void VekQoGestureInputBinding::OnGestureCancelledEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  Feed(Action(), VekQoInputAction::ActionStateCancelled);
}
