/*
 * Keeps one node of a 3D manipulator tree: its world pose, its state, its children and the helpers
 * attached to it. Poses flow down: an accepted move shifts the children by the same world delta
 * and carries the shown geometry, the area and the layout along. Boxes flow up: a child reports a
 * changed area by event, and the parent recomputes its own, at once or when a hold ends. Attached
 * behaviours call back through the delegations, which turn into state changes or moves. Parents
 * own children by reference count, children know their parent weakly, and list positions start at
 * 1.
 */
#include "VekQoManipulator.h"

#include <vector>

#include "VekCheck.h"
#include "VekIQoActivationBehaviorDelegate.h"
#include "VekIQoChildsSelectionBehaviorDelegate.h"
#include "VekIQoPositionBehaviorDelegate.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekQoActivationBehavior.h"
#include "VekQoChildsSelectionBehavior.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHeldChildren.h"
#include "VekQoManipulatorActivatedNotification.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoManipulatorDeactivatedNotification.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorLayout.h"
#include "VekQoManipulatorPreactivatedNotification.h"
#include "VekQoManipulatorSleepingNotification.h"
#include "VekQoMathServices.h"
#include "VekQoPositionBehavior.h"
#include "VekSYPEventFactory.h"
#include "VekSUIElasticRep.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoManipulator, 1, VekIVBaseCmd, "VekNull")

int VekQoManipulator::__manipulatorCount = 0;
VekSYPEventFactory* VekQoManipulator::_pEventFactory = nullptr;

namespace {
using HeldChildren = VekQoHeldChildren;

VekMathTransformation Inverse(const VekMathTransformation& t) {
  VekMathTransformation inv;
  t.ComputeInverse(inv);
  return inv;
}

// The pointer starts as null and is returned as it stands after the lookup, so callers test it
// even when they passed 1 for create.
VekImmersiveNotificationRouter* Router(unsigned char create) {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, create);
  return router;
}

// Takes off the callbacks for the six gesture notifications without asking which of them were
// subscribed, so callers need not keep track.
void RemoveRecognizerCallbacks(VekCommand& owner, VekIVGestureRecognizer* r) {
  for (VekNotification* n : {r->GetGesturePossibleNotification(), r->GetGestureBeganNotification(),
                             r->GetGestureChangedNotification(), r->GetGestureEndedNotification(),
                             r->GetGestureCancelledNotification(), r->GetGestureRecognizedNotification()})
    owner.RemoveAnalyseNotificationCB(r, n);
}

// Shared by the three delegate interfaces: the manipulator is wrapped in a VekBaseUnknown_var
// first, and the handle for Itf is built from that.
template <class Itf>
VekVar<Itf> DelegateHandle(VekQoManipulator* m) {
  return VekVar<Itf>(VekBaseUnknown_var(m));
}
}  // namespace

VekQoManipulator::VekQoManipulator(const VekUnicodeString& name, VekCommandMode mode)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, mode), _name(name) {
  // Wraps like the platform's 32-bit counter instead of overflowing.
  __manipulatorCount = static_cast<int>(static_cast<unsigned int>(__manipulatorCount) + 1u);
  // The counter is raised before it is used, so the first manipulator gets 1: named "Panel" it
  // becomes "1Panel", and a second one of the same name becomes "2Panel".
  VekUnicodeString digits;
  digits.BuildFromNum(__manipulatorCount);
  _uniqueName = digits + name;
}

// The order matters. The layout and the selection behaviour go before RemoveAll, so its loop finds
// both pointers null and just drops the children. The area is gone by then too, and RemoveAll does
// not recompute it, since that would build a new one through GeometricalArea(1). Hooks reached
// from here run in this class's version, because the derived parts are already destroyed.
VekQoManipulator::~VekQoManipulator() {
  RemoveParentRef();
  StopGestureRecognizers();
  RemoveAndDestroyAllGestureRecognizers();
  RemoveAndDestroyAllComponents();
  DestroyDebugRecognizer();
  RemovePositionBehavior();
  RemoveManipulatorLayout();
  RemoveManipulatorSelectionBehavior();
  RemoveGeometricalArea();
  RemoveActivationBehavior();
  RemoveAll(0);
  for (VekQoManipulatorNotification** n : {&_pActivated, &_pPreactivated, &_pSleeping, &_pDeactivated})
    if (*n) {
      (*n)->Release();
      *n = nullptr;
    }
}

// ---- Identity -------------------------------------------------------------

HRESULT VekQoManipulator::SetName(VekUnicodeString name) {
  // Lookups by name follow at once, but _uniqueName and the state notifications already made keep
  // the name they were built with.
  _name = name;
  return S_OK;
}
// Hook behind the update flags: adding, removing and the default DidSetPositionInternal call it
// when their flag is 1.
HRESULT VekQoManipulator::Update() { return S_OK; }
// Starting box for the area. The recomputation absorbs the children's boxes into it, so an
// override can give a manipulator without children a size.
VekQoBox VekQoManipulator::GetMinimumAreaBox() { return VekQoBox(); }
// Read near the end of Activate, Sleep and Desactivate: with 1 the children are driven along, with
// another value they keep their state.
HRESULT VekQoManipulator::SetShouldAutoManageChildState(const unsigned char& flag) {
  _autoManageChildState = flag;
  return S_OK;
}
HRESULT VekQoManipulator::SetRscFileName(const VekUnicodeString& v) {
  _rscFileName = v;
  return S_OK;
}
HRESULT VekQoManipulator::SetRscRootKey(const VekUnicodeString& v) {
  _rscRootKey = v;
  return S_OK;
}
HRESULT VekQoManipulator::SetRscIDKey(const VekUnicodeString& v) {
  _rscIDKey = v;
  return S_OK;
}

// ---- Hooks ----------------------------------------------------------------

void VekQoManipulator::DidUpdateGeomAreaInternal(VekQoGeometricalArea*) {}
// SetPosition goes on only for S_OK together with ok at 1, so an override can refuse a move by
// either of them.
HRESULT VekQoManipulator::ShouldSetPositionInternal(const VekMathTransformation&, unsigned char& ok) {
  ok = 1;
  return S_OK;
}
// An override can adjust the requested pose here, for example clamp it, before SetPositionInternal
// sees it. SetPosition ignores the result code, so this is not the place to refuse.
HRESULT VekQoManipulator::WillSetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  out = t;
  return S_OK;
}
// Last say on the pose: what lands in out becomes _position. A failure cancels the move while
// _position and the children are still untouched.
HRESULT VekQoManipulator::SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  out = t;
  return S_OK;
}
// Runs when the pose, the children, the area and the layout have already been moved. An override
// that does not call this version also drops the Update() made for a flag of 1.
HRESULT VekQoManipulator::DidSetPositionInternal(const VekMathTransformation&, unsigned char& update) {
  return update == 1 ? Update() : S_OK;
}
HRESULT VekQoManipulator::DisplayInternal(int) { return S_OK; }
HRESULT VekQoManipulator::HideInternal(int) { return S_OK; }
// The flag comes by reference in the four state hooks. An override that sets it to 0 mutes the
// notification, and Activate, Sleep and Desactivate hand the changed value on to the children.
HRESULT VekQoManipulator::PreactivateInternal(double, unsigned char&) { return S_OK; }
HRESULT VekQoManipulator::ActivateInternal(int, unsigned char&) { return S_OK; }
HRESULT VekQoManipulator::DesactivateInternal(int, unsigned char&) { return S_OK; }
HRESULT VekQoManipulator::SleepInternal(int, unsigned char&) { return S_OK; }
HRESULT VekQoManipulator::DidAddInternal(VekQoManipulator*) { return S_OK; }
HRESULT VekQoManipulator::WillRemoveInternal(VekQoManipulator*) { return S_OK; }
void VekQoManipulator::DidUpdateLayoutInternal(VekQoManipulatorLayout*) {}
// Despite its name this gates the selection behaviour: it is tested where _pSelectionBehavior is
// started or stopped with the state. An override returning 0 takes over that starting and
// stopping.
unsigned char VekQoManipulator::AutoManageActivationBehavior() { return 1; }

// ---- States ---------------------------------------------------------------

template <class N>
VekQoManipulatorNotification* VekQoManipulator::StateNotification(VekQoManipulatorNotification*& slot) {
  // Built on first use and then kept in the slot, which owns it until the destructor releases it.
  // If allocation fails the slot stays null, Transition sends nothing, and the next request tries
  // again.
  if (!slot) {
    slot = new (std::nothrow) N();
    if (slot) slot->SetName(_name);
  }
  return slot;
}
VekQoManipulatorNotification* VekQoManipulator::ActivatedNotification() {
  return StateNotification<VekQoManipulatorActivatedNotification>(_pActivated);
}
VekQoManipulatorNotification* VekQoManipulator::PreActivatedNotification() {
  return StateNotification<VekQoManipulatorPreactivatedNotification>(_pPreactivated);
}
VekQoManipulatorNotification* VekQoManipulator::DeactivatedNotification() {
  return StateNotification<VekQoManipulatorDeactivatedNotification>(_pDeactivated);
}
VekQoManipulatorNotification* VekQoManipulator::SleepingNotification() {
  return StateNotification<VekQoManipulatorSleepingNotification>(_pSleeping);
}

// The state changes even when the hook failed; a failure just holds back the notification. Since
// _state is set before sending, a receiver that asks for the state already sees the new one.
void VekQoManipulator::Transition(VekQoManipulatorState to, HRESULT hook, unsigned char notify,
                                  VekQoManipulatorNotification* notification) {
  _state = to;
  if (hook >= 0 && notify && notification) SendNotification(GetFather(), notification);
}

// Starts what an active manipulator needs, then runs the hook, then puts the children to sleep.
// Sleep is the state in which their activation behaviours run, so they become ready to be woken.
// Until Transition, _state still holds the old value, which the hook can rely on. Failures of the
// hook or of the helpers do not reach the caller: the result is S_OK.
HRESULT VekQoManipulator::Activate(int mode, unsigned char notify) {
  if (_state == VekQoManipulatorActivated) return S_OK;
  if (_pPositionBehavior) {
    // The position behaviour may still be running from the sleeping state, so it is started only
    // when it reports that it is not active.
    unsigned char active = 0;
    if (SUCCEEDED(_pPositionBehavior->GetActivationState(active)) && !active) _pPositionBehavior->Activate();
  }
  if (AutoManageActivationBehavior() && _pSelectionBehavior) _pSelectionBehavior->Activate();
  ActivateGestureRecognizers();
  ActivateComponents();
  HRESULT hook = ActivateInternal(mode, notify);
  if (_autoManageChildState == 1) SleepOnAllChids(mode, notify);
  Transition(VekQoManipulatorActivated, hook, notify, notify ? ActivatedNotification() : nullptr);
  return S_OK;
}

// Stops the behaviours, the layout, the components and the recognizers before the hook runs, so
// the hook finds them quiet. The children follow after the hook, and Transition comes last, so the
// parent's notification goes out when the subtree has been handled.
HRESULT VekQoManipulator::Desactivate(int mode, unsigned char notify) {
  if (_state == VekQoManipulatorDeactivated) return S_OK;
  if (_pPositionBehavior) _pPositionBehavior->Desactivate();
  if (_pActivationBehavior) _pActivationBehavior->Desactivate();
  if (_pLayout) _pLayout->Desactivate();
  if (AutoManageActivationBehavior() && _pSelectionBehavior) _pSelectionBehavior->Desactivate();
  StopComponents();
  StopGestureRecognizers();
  HRESULT hook = DesactivateInternal(mode, notify);
  if (_autoManageChildState == 1) DesactivateOnAllChids(mode, notify);
  Transition(VekQoManipulatorDeactivated, hook, notify, notify ? DeactivatedNotification() : nullptr);
  return S_OK;
}

// The waiting state: position and activation behaviours, layout and components run, while the
// recognizers and the selection behaviour are stopped. The activation behaviour is what can bring
// the manipulator back, through PreactivateDelegation and ActivateDelegation.
HRESULT VekQoManipulator::Sleep(int mode, unsigned char notify) {
  if (_state == VekQoManipulatorSleeping) return S_OK;
  // Each started when not running, whatever the state left behind: after
  // Preactivate from 3 nothing runs yet, and a hand must be able to wake it.
  if (_pPositionBehavior) {
    unsigned char active = 0;
    if (SUCCEEDED(_pPositionBehavior->GetActivationState(active)) && !active) _pPositionBehavior->Activate();
  }
  if (_pActivationBehavior && !_pActivationBehavior->Activity()) _pActivationBehavior->Activate();
  if (_pLayout && !_pLayout->Activity()) _pLayout->Activate();
  // Choosing among the children belongs to the activated state, so selection is switched off here
  // and on again in Activate.
  if (AutoManageActivationBehavior() && _pSelectionBehavior) _pSelectionBehavior->Desactivate();
  ActivateComponents();
  StopGestureRecognizers();
  HRESULT hook = SleepInternal(mode, notify);
  if (_autoManageChildState == 1) SleepOnAllChids(mode, notify);
  Transition(VekQoManipulatorSleeping, hook, notify, notify ? SleepingNotification() : nullptr);
  return S_OK;
}

// Touches no behaviour, component, recognizer or child; it runs the hook, sets the state and
// notifies. The hook sees the ratio of the call that enters the state, since a further call while
// preactivated returns early.
HRESULT VekQoManipulator::Preactivate(double ratio, unsigned char notify) {
  if (_state == VekQoManipulatorPreactivated) return S_OK;
  HRESULT hook = PreactivateInternal(ratio, notify);
  Transition(VekQoManipulatorPreactivated, hook, notify, notify ? PreActivatedNotification() : nullptr);
  return S_OK;
}

// Goes on after a failing child, so one failure does not leave later children awake. The result
// then is E_FAIL, whatever code the child gave.
HRESULT VekQoManipulator::SleepOnAllChids(int mode, unsigned char notify) {
  HeldChildren held(_children);
  HRESULT result = S_OK;
  for (int i = 1; i <= held.items.Size(); ++i)
    if (VekQoManipulator* c = held.items[i]; c && FAILED(c->Sleep(mode, notify))) result = E_FAIL;
  return result;
}

// Children already deactivated are skipped here, and the results of the others are dropped.
HRESULT VekQoManipulator::DesactivateOnAllChids(int mode, unsigned char notify) {
  HeldChildren held(_children);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (VekQoManipulator* c = held.items[i]; c && c->_state != VekQoManipulatorDeactivated)
      c->Desactivate(mode, notify);
  return S_OK;
}

// ---- Showing --------------------------------------------------------------

HRESULT VekQoManipulator::Display(int mode) {
  // A repeated call stops here and does not visit the children again.
  if (_displayed) return S_OK;
  if (VekIVRepDisplayer* d = RepDisplayer()) d->SetAllRepsVisibility(1);
  DisplayInternal(mode);
  // Set before the children are visited, so a call that comes back to this manipulator during the
  // loop returns at once. A child that is already displayed returns early as well, and its own
  // subtree is then not walked.
  _displayed = 1;
  HeldChildren held(_children);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (held.items[i]) held.items[i]->Display(mode);
  return S_OK;
}

HRESULT VekQoManipulator::Hide(int mode) {
  // Mirror of Display, in the same order: own geometry, hook, flag, children. Hiding something
  // that is not displayed does nothing, so the hook runs once for each time it was shown.
  if (_displayed != 1) return S_OK;
  if (VekIVRepDisplayer* d = RepDisplayer()) d->SetAllRepsVisibility(0);
  HideInternal(mode);
  _displayed = 0;
  HeldChildren held(_children);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (held.items[i]) held.items[i]->Hide(mode);
  return S_OK;
}

// ---- Gesture recognizers --------------------------------------------------

HRESULT VekQoManipulator::AddGestureRecognizer(VekIVGestureRecognizer* recognizer) {
  // A recognizer can be listed once; null and duplicates fail. The list takes the pointer without
  // adding a reference, and the removal methods later have the router destroy it.
  if (!recognizer || _recognizers.Locate(recognizer)) return E_FAIL;
  _recognizers.Append(recognizer);
  // With 0 no router is made just for this. When there is none, the recognizer is still listed and
  // the result is S_OK.
  if (VekImmersiveNotificationRouter* router = Router(0)) router->AddGestureRecognizer(recognizer, 0);
  return S_OK;
}

HRESULT VekQoManipulator::RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer) {
  // RemoveValue is both the membership test and the removal, so a recognizer of another
  // manipulator is refused before its callbacks are touched.
  if (!recognizer || !_recognizers.RemoveValue(recognizer)) return E_FAIL;
  // Must come before the router call, which destroys the recognizer; its notifications could not
  // be asked for afterwards.
  RemoveRecognizerCallbacks(*this, recognizer);
  // Made when missing: recognizers are destroyed only through the router.
  VekImmersiveNotificationRouter* router = Router(1);
  if (!router) return E_FAIL;
  router->RemoveGestureRecognizer(recognizer, 1);
  return S_OK;
}

HRESULT VekQoManipulator::RemoveGestureRecognizer(VekString name) {
  // An unknown name gives E_FAIL. With several recognizers of the same name, the one added first
  // is removed.
  VekIVGestureRecognizer* r = GestureRecognizer(name);
  return r ? RemoveGestureRecognizer(r) : E_FAIL;
}

VekIVGestureRecognizer* VekQoManipulator::GestureRecognizer(VekString name) const {
  for (int i = 1; i <= _recognizers.Size(); ++i)
    if (_recognizers[i]->GetName() == name) return _recognizers[i];
  return nullptr;
}

// Tries the whole list and returns the first failure. With results S_OK, E_FAIL, S_OK the third
// recognizer is still activated and the caller gets E_FAIL.
HRESULT VekQoManipulator::ActivateGestureRecognizers() {
  HRESULT result = S_OK;
  for (int i = 1; i <= _recognizers.Size(); ++i)
    if (HRESULT hr = _recognizers[i]->Activate(); FAILED(hr) && SUCCEEDED(result)) result = hr;
  return result;
}

// Works like ActivateGestureRecognizers: a failure does not keep the later recognizers running,
// and the first one is returned.
HRESULT VekQoManipulator::StopGestureRecognizers() {
  HRESULT result = S_OK;
  for (int i = 1; i <= _recognizers.Size(); ++i)
    if (HRESULT hr = _recognizers[i]->Desactivate(); FAILED(hr) && SUCCEEDED(result)) result = hr;
  return result;
}

HRESULT VekQoManipulator::RemoveAndDestroyAllGestureRecognizers() {
  HRESULT result = S_OK;
  while (_recognizers.Size() > 0) {
    VekIVGestureRecognizer* r = _recognizers[_recognizers.Size()];
    // Taken off the list before it is destroyed, so the list does not hold a dead pointer and the
    // loop ends even when there is no router. Working from the end leaves the other positions
    // alone.
    _recognizers.RemovePosition(_recognizers.Size());
    RemoveRecognizerCallbacks(*this, r);
    VekImmersiveNotificationRouter* router = Router(1);
    if (router)
      router->RemoveGestureRecognizer(r, 1);
    else
      result = E_FAIL;
  }
  return result;
}

// ---- Components -----------------------------------------------------------

HRESULT VekQoManipulator::AddComponent(VekQoManipulatorComponent* component) {
  // Names are the key for lookup and removal by name, so a second component with a name already
  // present is refused.
  if (!component || Component(component->Name())) return E_FAIL;
  component->AddRef();
  _components.Append(component);
  // The owner is set before the component is started or stopped, so it can already reach its
  // manipulator then.
  component->SetOwner(this);
  // Components run in the states other than deactivated. A new one is brought in line at once,
  // because the next state change may be far off.
  if (_state == VekQoManipulatorDeactivated)
    component->Deactivate();
  else
    component->Activate();
  return S_OK;
}

HRESULT VekQoManipulator::RemoveComponent(VekQoManipulatorComponent* component) {
  if (!component || !_components.Locate(component)) return E_FAIL;
  // Stopped while it still has its owner and is still listed. Release comes last, because it may
  // give up the last reference and the pointer must not be used after it.
  component->Deactivate();
  component->SetOwner(nullptr);
  _components.RemoveValue(component);
  component->Release();
  return S_OK;
}

HRESULT VekQoManipulator::RemoveComponent(VekUnicodeString name) {
  VekQoManipulatorComponent* c = Component(name);
  return c ? RemoveComponent(c) : E_FAIL;
}

VekQoManipulatorComponent* VekQoManipulator::Component(const VekMetaClass* meta) const {
  // The first component in adding order whose class is the given one or derives from it. Ask for a
  // specific class when several may match.
  if (!meta) return nullptr;
  for (int i = 1; i <= _components.Size(); ++i)
    if (_components[i]->IsAKindOf(meta->GetName())) return _components[i];
  return nullptr;
}

VekQoManipulatorComponent* VekQoManipulator::Component(VekUnicodeString name) const {
  for (int i = 1; i <= _components.Size(); ++i)
    if (_components[i]->Name() == name) return _components[i];
  return nullptr;
}

// Called on both Activate and Sleep, so a component can be activated again while it is already
// running. The first failure is returned after the rest have been tried.
HRESULT VekQoManipulator::ActivateComponents() {
  HRESULT result = S_OK;
  for (int i = 1; i <= _components.Size(); ++i)
    if (HRESULT hr = _components[i]->Activate(); FAILED(hr) && SUCCEEDED(result)) result = hr;
  return result;
}

HRESULT VekQoManipulator::StopComponents() {
  HRESULT result = S_OK;
  for (int i = 1; i <= _components.Size(); ++i)
    if (HRESULT hr = _components[i]->Deactivate(); FAILED(hr) && SUCCEEDED(result)) result = hr;
  return result;
}

void VekQoManipulator::RemoveAndDestroyAllComponents() {
  // Same steps per component as RemoveComponent, taken from the end until the list is empty. The
  // size is read again each round, so the loop also copes with a list that changes while a
  // component is being stopped.
  while (_components.Size() > 0) {
    VekQoManipulatorComponent* c = _components[_components.Size()];
    c->Deactivate();
    c->SetOwner(nullptr);
    _components.RemovePosition(_components.Size());
    c->Release();
  }
}

// ---- Events ---------------------------------------------------------------

VekSYPEventFactory* VekQoManipulator::GetEventFactory() {
  // Shared by all manipulators through the static pointer and made on first need. A failed
  // allocation leaves it null, so a later call tries again.
  if (!_pEventFactory) _pEventFactory = new (std::nothrow) VekSYPEventFactory();
  return _pEventFactory;
}

// Both event getters build their events here, so the argument type, VekQoManipulatorEventArgs,
// matches what DispatchManipulatorEvent sends.
VekSYPEvent* VekQoManipulator::MakeManipulatorEvent(const char* name, VekMetaClass* senderMeta) {
  VekSYPEventFactory* factory = GetEventFactory();
  if (!factory) {
    VEK_CHECK_FAILED("pEventFactory");
    return nullptr;
  }
  return factory->NewEvent(name, 2, VekQoManipulatorEventArgs::MetaObject(), senderMeta);
}

VekSYPEvent* VekQoManipulator::GeomAreaUpdatedEvent() {
  // One event object serves all manipulators. DidAdd subscribes with it, DispatchManipulatorEvent
  // sends it and ForgetChild unsubscribes with it, so the three must go through this getter. A
  // failed creation leaves null and is tried again on the next call.
  static VekSYPEvent* event = nullptr;
  if (!event) event = MakeManipulatorEvent("GeomAreaUpdatedEvent", MetaObject());
  return event;
}

VekSYPEvent* VekQoManipulator::PositionInFatherRefUpdatedEvent() {
  static VekSYPEvent* event = nullptr;
  if (!event) event = MakeManipulatorEvent("PositionInFatherRefUpdatedEvent", MetaObject());
  return event;
}

void VekQoManipulator::DispatchManipulatorEvent(VekSYPEvent* event) {
  // An event that could not be made is skipped without a report here. The arguments belong to this
  // method until the Release at the end, which runs whether or not Dispatch succeeded.
  if (!event) return;
  VekQoManipulatorEventArgs* pEventArgs = new (std::nothrow) VekQoManipulatorEventArgs(event);
  if (!pEventArgs) return;
  pEventArgs->SetName(_name);
  if (!Dispatch(pEventArgs)) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
  pEventArgs->Release();
}

// ---- Tree -----------------------------------------------------------------

VekQoManipulator* VekQoManipulator::Parent() const {
  // The cast relies on SetParentRef, which takes the weak reference from a VekQoManipulator.
  // Without a parent the result is null, and callers must expect that.
  VekBaseUnknown* p = _pParent ? _pParent->GetComponent() : nullptr;
  return static_cast<VekQoManipulator*>(p);
}

// Links one way: it does not enter this manipulator in the parent's list; Add does both. The weak
// reference is what avoids an ownership cycle, since the parent holds a counted reference to the
// child. Null, itself and the present parent are refused.
HRESULT VekQoManipulator::SetParentRef(VekQoManipulator* parent) {
  if (!parent || parent == this || parent == Parent()) return E_FAIL;
  RemoveParentRef();
  _pParent = parent->GetComponentWeakRef();
  return S_OK;
}

HRESULT VekQoManipulator::RemoveParentRef() {
  if (_pParent) {
    _pParent->Release();
    _pParent = nullptr;
  }
  return S_OK;
}

// Takes a reference that Remove, RemoveAll or the destructor gives back. The child is listed and
// linked before DidAdd runs, so the layout, the selection behaviour and the hook find it in place.
// For a cycle, take A holding B: B.Add(A) walks from B up to A, finds the child there and fails.
HRESULT VekQoManipulator::Add(VekQoManipulator* child, unsigned char update) {
  if (!child || _children.Locate(child)) return E_FAIL;
  // The manipulator itself or one of its ancestors would make a cycle.
  for (VekQoManipulator* a = this; a; a = a->Parent())
    if (a == child) return E_FAIL;
  child->AddRef();
  _children.Append(child);
  child->SetParentRef(this);
  DidAdd(child);
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoManipulator::Add(VekListPtrVekQoManipulator& list, unsigned char update) {
  // The layout places the whole list once, and the area follows once.
  HoldArea();
  bool added = false;
  // While this is above 0, DidAdd passes 0 to the layout instead of 1. It is a count rather than a
  // flag, so a list added from within another one does not end the outer one early.
  ++_addingList;
  // Nulls and children already present are skipped without an error. Add stands before "|| added"
  // on purpose: the other way round, the short circuit would stop adding after the first success.
  // With three entries of which one is present, two are added and the layout updates once.
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i] && !_children.Locate(list[i])) added = SUCCEEDED(Add(list[i], 0)) || added;
  --_addingList;
  if (added && _pLayout) {
    // The layout's placement takes the hold over: the area follows once,
    // before the layout's update is told.
    --_areaHolds;
    _pLayout->Update();
    ++_areaHolds;
  }
  ReleaseArea();
  return update == 1 ? Update() : S_OK;
}

// Undoes what Add and DidAdd tied to the child, but leaves the counted reference to the caller,
// who still needs the child alive. The parent link is cut only if it still points here, so a child
// that has since been linked to another parent keeps that link.
void VekQoManipulator::ForgetChild(VekQoManipulator* child) {
  if (child->Parent() == this) child->RemoveParentRef();
  _children.RemoveValue(child);
  if (auto it = _childHandlers.find(child); it != _childHandlers.end()) {
    // One handler serves both events, so it is taken off both before its single reference is
    // released. Left in place, it would call into this manipulator after the child has gone.
    child->RemoveHandler(GeomAreaUpdatedEvent(), it->second);
    child->RemoveHandler(PositionInFatherRefUpdatedEvent(), it->second);
    it->second->Release();
    _childHandlers.erase(it);
  }
}

// The child is off the list before the layout, the selection behaviour and the hook are told, so
// they find it already gone from _children. Release may destroy the child, hence it follows the
// last use. The area is recomputed afterwards without its box.
HRESULT VekQoManipulator::Remove(VekQoManipulator* child, unsigned char update) {
  if (!child || !_children.Locate(child)) return E_FAIL;
  ForgetChild(child);
  WillRemove(child, update);
  child->Release();
  RecomputeArea();
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoManipulator::Remove(const VekUnicodeString& name, unsigned char update) {
  // An unknown name becomes null, which the other Remove turns into E_FAIL.
  return Remove(Manip(name), update);
}

HRESULT VekQoManipulator::RemoveList(const VekListValVekUnicodeString& names, unsigned char update) {
  // Names without a child do not stop the rest. The removals run with 0, so Update() comes at most
  // once, at the end; with update at 1 its result is what the caller gets.
  HRESULT result = S_OK;
  for (int i = 1; i <= names.Size(); ++i)
    if (HRESULT hr = Remove(Manip(names[i]), 0); FAILED(hr)) result = hr;
  return update == 1 ? Update() : result;
}

// Empties the list from the end. Unlike Remove it leaves the area as it is, which the destructor
// depends on. The references are given back one by one, after the layout, the selection behaviour
// and the hook have been told.
HRESULT VekQoManipulator::RemoveAll(unsigned char update) {
  while (_children.Size() > 0) {
    VekQoManipulator* child = _children[_children.Size()];
    ForgetChild(child);
    if (_pLayout) _pLayout->Remove(child, update);
    if (_pSelectionBehavior) _pSelectionBehavior->Remove(child, update);
    WillRemoveInternal(child);
    child->Release();
  }
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoManipulator::DidAdd(VekQoManipulator* child) {
  if (!child) return E_FAIL;
  // The pose the child had before is read as relative to this manipulator and becomes a world
  // pose. With plain shifts, a parent at x = 100 and a child at x = 10 give a child at x = 110.
  // This happens before the handlers are attached, so the move does not come back as an event.
  child->SetPosition(VekQoMathServices::Isom(_position) * child->_position, 0);
  if (_pLayout) _pLayout->Add(child, _addingList ? 0 : 1);
  if (_pSelectionBehavior) {
    // Under a selection behaviour the child is woken by the parent's delegations, so its own
    // activation behaviour is taken off, as for children that were there before the behaviour.
    child->RemoveActivationBehavior();
    _pSelectionBehavior->Add(child, 1);
  }
  // Whether handlers are attached is decided now. Set the flag before adding a child if the
  // parent's area is to follow its later changes.
  if (child->_includedInFatherArea == 1) {
    auto* handler = new (std::nothrow)
        VekSYPWRefMethEventHandler<VekQoManipulator>(this, &VekQoManipulator::OnChildGeomAreaUpdatedCB);
    if (handler) {
      for (VekSYPEvent* i_pEvent : {GeomAreaUpdatedEvent(), PositionInFatherRefUpdatedEvent()}) {
        VEK_CHECK(i_pEvent);
        if (i_pEvent) child->AddHandler(i_pEvent, handler, 0);
      }
      // Remembered per child so that ForgetChild can detach and release it.
      _childHandlers[child] = handler;
    }
    RecomputeArea();
  }
  DidAddInternal(child);
  return S_OK;
}

// Called by Remove after ForgetChild and before the final Release, so the child has left the list
// here but is still alive.
HRESULT VekQoManipulator::WillRemove(VekQoManipulator* child, unsigned char update) {
  if (!child) return E_FAIL;
  if (_pLayout) _pLayout->Remove(child, update);
  if (_pSelectionBehavior) _pSelectionBehavior->Remove(child, update);
  WillRemoveInternal(child);
  return S_OK;
}

VekQoManipulator* VekQoManipulator::Manip(const VekUnicodeString& name) const {
  // Positions start at 1, so 0 from ManipIndex can stand for "no such child".
  int i = ManipIndex(name);
  return i ? _children[i] : nullptr;
}

int VekQoManipulator::ManipIndex(const VekUnicodeString& name) const {
  for (int i = 1; i <= _children.Size(); ++i)
    if (_children[i] && _children[i]->_name == name) return i;
  return 0;
}

VekListValVekUnicodeString VekQoManipulator::ManipNameList() const {
  VekListValVekUnicodeString names;
  for (int i = 1; i <= _children.Size(); ++i) names.Append(_children[i]->_name);
  return names;
}

VekListPtrVekQoManipulator VekQoManipulator::Manips(const VekListValVekUnicodeString& names) const {
  // The result follows the order of the children, not that of the names: children A, B, C with
  // names C, A give A, C. Names without a child are left out, and children sharing a name are all
  // returned.
  VekListPtrVekQoManipulator result;
  for (int i = 1; i <= _children.Size(); ++i)
    if (names.Locate(_children[i]->_name)) result.Append(_children[i]);
  return result;
}

void VekQoManipulator::OnChildGeomAreaUpdatedCB(VekBaseUnknown*, VekSYPEventArgs*) { RecomputeArea(); }

// Path for changes coming from the children. During a hold it just notes that a recomputation is
// due, so a series of changes costs one pass.
void VekQoManipulator::RecomputeArea() {
  if (_areaHolds > 0)
    _areaStale = 1;
  else
    UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
}

// Ends one hold; the last one does the postponed work. With two holds and five changes, the first
// release goes from 2 to 1 and returns, the second reaches 0 and recomputes once. The mark is
// cleared before recomputing, so a change noted meanwhile is not wiped out.
void VekQoManipulator::ReleaseArea() {
  if (_areaHolds > 0) --_areaHolds;
  if (_areaHolds > 0 || !_areaStale) return;
  _areaStale = 0;
  UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
}
void VekQoManipulator::OnChildPositionInfatherRefUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  OnChildGeomAreaUpdatedCB(sender, args);
}

// ---- Position -------------------------------------------------------------

HRESULT VekQoManipulator::SetPosition(const VekMathTransformation& t, unsigned char update) {
  // Steps in order: the veto, the two adjusting hooks, then the new pose, the children and finally
  // the things that follow the pose. Both E_FAIL exits lie before _position is written, so a
  // refused move leaves the manipulator and its children where they were.
  unsigned char ok = 0;
  if (ShouldSetPositionInternal(t, ok) != S_OK || ok != 1) return E_FAIL;
  // Starts as the request, so an override that leaves its output alone passes the pose through;
  // the same holds for the next step.
  VekMathTransformation w = t;
  WillSetPositionInternal(t, w);
  VekMathTransformation s = w;
  if (FAILED(SetPositionInternal(w, s))) return E_FAIL;
  // Must be taken before _position is overwritten, since it leads from the old pose to the new
  // one. From x = 10 to x = 15 it is a shift of 5, and a child at x = 12 ends at x = 17.
  VekMathTransformation delta = VekQoMathServices::ComputeTransformation(_position, s);
  _position = s;
  ApplyTransfoOnChilds(delta);
  UpdateRepDisplayerPosition(_position);
  UpdateGeometricalAreaPosition(_position);
  UpdateLayoutPosition(_position);
  DidSetPositionInternal(_position, update);
  return S_OK;
}

HRESULT VekQoManipulator::ApplyTransfo(const VekMathTransformation& t, unsigned char update) {
  // Multiplied from the left, so the change acts in world axes. It passes through SetPosition, so
  // the hooks may still refuse or alter it.
  return SetPosition(VekQoMathServices::Isom(t) * _position, update);
}

VekMathTransformation VekQoManipulator::FatherRefInWorld() const {
  // The father frame is derived, not stored: _position is the father frame times the pose in it,
  // so the inverse of that pose is divided out on the right. With shifts, a position of 15 and a
  // pose of 5 put the father frame at 10.
  return _position * Inverse(_positionInFatherRef);
}
VekMathTransformation VekQoManipulator::TransfoInFatherRef(const VekMathTransformation& t) const {
  // Counterpart of TransfoInWorld: the same frame, but inverted.
  return VekQoMathServices::TransfoToRef(t, Inverse(FatherRefInWorld()));
}
VekMathTransformation VekQoManipulator::TransfoInWorld(const VekMathTransformation& t) const {
  return VekQoMathServices::TransfoToRef(t, FatherRefInWorld());
}

HRESULT VekQoManipulator::ApplyTransfoInFatherRef(const VekMathTransformation& t, unsigned char update) {
  VekMathTransformation old = _position;
  VekMathTransformation f = FatherRefInWorld();
  // Turns a change given in father axes into one in world axes. If the father frame is turned by
  // 90 degrees about z, a shift of 5 along its x becomes a shift of 5 along the world's y.
  VekMathTransformation tw = f * VekQoMathServices::Isom(t) * Inverse(f);
  HRESULT r = SetPosition(VekQoMathServices::Isom(tw) * _position, update);
  if (FAILED(r)) return r;
  // Measured from the pose really reached, because the hooks in SetPosition may have altered the
  // requested one.
  VekMathTransformation delta = _position * Inverse(old);
  // The father frame stays where it was: F = F' before the pose in it changes.
  _positionInFatherRef = Inverse(f) * delta * f * _positionInFatherRef;
  DispatchManipulatorEvent(PositionInFatherRefUpdatedEvent());
  return r;
}

HRESULT VekQoManipulator::SetPositionInFatherRef(const VekMathTransformation& t, unsigned char flag) {
  // The change that leads from the present pose in the father frame to t: with shifts, from 5 to 8
  // it is 3.
  VekMathTransformation delta = t * Inverse(_positionInFatherRef);
  HRESULT r = ApplyTransfoInFatherRef(delta, flag);
  // A refused move keeps the pose in the father frame, or the frame would shift.
  if (SUCCEEDED(r)) _positionInFatherRef = t;
  return r;
}

HRESULT VekQoManipulator::ApplyTransfoOnChilds(const VekMathTransformation& t) {
  // Each child gets the same world change and passes it on through its own SetPosition, so a whole
  // subtree moves. The flag of 0 keeps the default hook from calling Update() per child. A child
  // that refuses stays behind without failing the parent.
  for (int i = 1; i <= _children.Size(); ++i)
    if (_children[i]) _children[i]->ApplyTransfo(t, 0);
  return S_OK;
}

HRESULT VekQoManipulator::UpdateRepDisplayerPosition(const VekMathTransformation&) {
  // Places the local bag as a whole at _position; the argument is not read, so call this after
  // _position is set.
  if (VekIVRepDisplayer* d = RepDisplayer())
    if (Vek3DBagRep* bag = d->GetLocalBagRep(1)) VekIVRepServices::SetTransfoOnBagRep(bag, _position);
  return S_OK;
}

HRESULT VekQoManipulator::UpdateGeometricalAreaPosition(const VekMathTransformation& t) {
  // Asks with 1, so the first move builds the area if there is none yet.
  VekQoGeometricalArea* area = GeometricalArea(1);
  return area ? area->SetPosition(t) : E_FAIL;
}

HRESULT VekQoManipulator::UpdateLayoutPosition(const VekMathTransformation& t) {
  if (_pLayout) _pLayout->SetPosition(t);
  return S_OK;
}

// ---- Geometric area -------------------------------------------------------

VekQoGeometricalArea* VekQoManipulator::CreateGeometricalArea() {
  return new (std::nothrow) VekQoGeometricalArea(_name + VekUnicodeString("_GeomArea"));
}

VekQoGeometricalArea* VekQoManipulator::GeometricalArea(const unsigned char& create) {
  // With 0 this just looks, and the result may be null. A new area is released after
  // SetGeometricalArea has taken its own reference, which leaves the manipulator as its one holder
  // from here.
  if (!_pArea && create == 1) {
    if (VekQoGeometricalArea* area = CreateGeometricalArea()) {
      SetGeometricalArea(area);
      area->Release();
    }
  }
  return _pArea;
}

HRESULT VekQoManipulator::SetGeometricalArea(VekQoGeometricalArea* area) {
  if (!area || area == _pArea) return E_FAIL;
  RemoveGeometricalArea();
  // Stored before the calls below. They can lead back to GeometricalArea(1), which would otherwise
  // build a second area.
  _pArea = area;
  _pArea->AddRef();
  _pArea->SetFather(this);
  _pArea->SetPosition(_position);
  // Subscribed after the father and the pose are set, so these do not come back through the
  // callback. DidUpdateGeomArea is then called once by hand to announce the new area.
  AddAnalyseNotificationCB(_pArea, _pArea->GetGeomAreaUpdatedNotification(),
                           static_cast<VekCommandMethod>(&VekQoManipulator::OnGeomAreaUpdatedCB), nullptr);
  DidUpdateGeomArea(_pArea);
  return S_OK;
}

HRESULT VekQoManipulator::RemoveGeometricalArea() {
  if (!_pArea) return S_OK;
  RemoveAnalyseNotificationCB(_pArea, _pArea->GetGeomAreaUpdatedNotification());
  VekQoGeometricalArea* area = _pArea;
  // Cleared before the area is given up, so code running meanwhile does not get the outgoing area.
  // The next GeometricalArea(1) builds a new one.
  _pArea = nullptr;
  area->RequestDelayedDestruction();
  return S_OK;
}

void VekQoManipulator::OnGeomAreaUpdatedCB(VekCommand*, VekNotification*, void*) {
  DidUpdateGeomArea(GeometricalArea(1));
}

// Order of the news: the activation behaviour gets the area first, then the hook runs, then the
// event goes out. A parent that included this child answers the event with RecomputeArea, which is
// how a change climbs the tree.
void VekQoManipulator::DidUpdateGeomArea(VekQoGeometricalArea* area) {
  if (!area) return;
  UpdateActivationBehaviorGeomArea(area);
  DidUpdateGeomAreaInternal(area);
  DispatchManipulatorEvent(GeomAreaUpdatedEvent());
}

HRESULT VekQoManipulator::UpdateGeometricalArea() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  if (!area) return E_FAIL;
  area->SetPosition(_position);
  UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
  return S_OK;
}

HRESULT VekQoManipulator::UpdateActivationBehaviorGeomArea(VekQoGeometricalArea* area) {
  // E_FAIL here also means that there is no activation behaviour, which is normal for children
  // under a selection behaviour; DidUpdateGeomArea ignores it.
  if (!area || !_pActivationBehavior) return E_FAIL;
  _pActivationBehavior->SetGeometricalArea(area);
  return S_OK;
}

// Joins the boxes of the included entries in this manipulator's own frame. Boxes are read in world
// coordinates and moved by the inverse of _position: with this manipulator at x = 100, a child's
// box from 110 to 130 counts as 10 to 30. Nulls and entries not marked for inclusion are skipped.
VekQoBox VekQoManipulator::ManipulatorsLayoutingBox(VekListPtrVekQoManipulator& list) {
  VekQoBox result;
  VekMathTransformation toLocal = Inverse(_position);
  for (int i = 1; i <= list.Size(); ++i) {
    VekQoManipulator* m = list[i];
    if (!m || m->_includedInFatherArea != 1) continue;
    VekQoGeometricalArea* area = m->GeometricalArea(1);
    if (!area) continue;
    VekQoBox box = area->LayoutingBoundingBoxInWorldRef();
    box.Apply(toLocal);
    result.Absorb(box);
  }
  return result;
}

HRESULT VekQoManipulator::UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  if (!area) return E_FAIL;
  VekQoBox box = GetMinimumAreaBox();
  // A copy is handed over, because the callee takes a list it could modify.
  VekListPtrVekQoManipulator children = _children;
  // The children's boxes extend the minimum box: a minimum of 0 to 20 and children from 10 to 30
  // give 0 to 30. With no included child, the minimum box is absorbed with an empty result.
  box.Absorb(ManipulatorsLayoutingBox(children));
  area->SetLayoutingBoundingBox(box);
  return S_OK;
}

double VekQoManipulator::LayoutWidth() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  // Width, height and thickness are the lengths of the box's U, V and W vectors. Asking for them
  // may build the area; 0.0 is returned if that is not possible.
  return area ? (area->LayoutingBoundingBox().U().Norm()) : 0.0;
}
double VekQoManipulator::LayoutHeight() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  return area ? (area->LayoutingBoundingBox().V().Norm()) : 0.0;
}
double VekQoManipulator::LayoutThickness() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  return area ? (area->LayoutingBoundingBox().W().Norm()) : 0.0;
}

HRESULT VekQoManipulator::SetShouldBeIncludedInFatherGeomArea(const unsigned char& flag) {
  // Setting the present value again gives E_FAIL. A change takes effect at the father's next box
  // computation; none is started here.
  if (flag == _includedInFatherArea) return E_FAIL;
  _includedInFatherArea = flag;
  return S_OK;
}

// ---- Attachments ----------------------------------------------------------

VekQoPositionBehavior* VekQoManipulator::PositionBehavior() { return _pPositionBehavior; }
VekQoActivationBehavior* VekQoManipulator::ActivationBehavior() { return _pActivationBehavior; }
VekQoManipulatorLayout* VekQoManipulator::ManipulatorLayout() { return _pLayout; }
VekQoChildsSelectionBehavior* VekQoManipulator::ManipulatorSelectionBehavior() { return _pSelectionBehavior; }

HRESULT VekQoManipulator::SetActivationBehavior(VekQoActivationBehavior* b) {
  if (!b || b == _pActivationBehavior) return E_FAIL;
  // Removing the old behaviour stops it, and code run by that may install another one. The second
  // test catches this and leaves that one in place.
  RemoveActivationBehavior();
  if (_pActivationBehavior) return E_FAIL;
  _pActivationBehavior = b;
  b->AddRef();
  // Area and delegate are given before the start, so a behaviour that begins running can test
  // against the area and report back.
  if (VekQoGeometricalArea* area = GeometricalArea(1)) b->SetGeometricalArea(area);
  auto handle = DelegateHandle<VekIQoActivationBehaviorDelegate>(this);
  HRESULT hr = b->SetDelegate(handle);
  // Sleeping is where Sleep would have started it. In another state it waits for the next Sleep.
  if (_state == VekQoManipulatorSleeping) b->Activate();
  return hr;
}

HRESULT VekQoManipulator::RemoveActivationBehavior() {
  if (!_pActivationBehavior) return S_OK;
  VekQoActivationBehavior* b = _pActivationBehavior;
  // Cleared first, so a call that comes back in while the behaviour stops finds nothing left to
  // remove.
  _pActivationBehavior = nullptr;
  // Stopped first: a released behaviour must not drive the manipulator until it dies.
  b->Desactivate();
  b->Release();
  return S_OK;
}

HRESULT VekQoManipulator::SetPositionBehavior(VekQoPositionBehavior* b) {
  if (!b || b == _pPositionBehavior) return E_FAIL;
  RemovePositionBehavior();
  if (_pPositionBehavior) return E_FAIL;
  _pPositionBehavior = b;
  b->AddRef();
  // Begins from the present pose, so the manipulator does not jump when the behaviour first
  // reports a position.
  b->SetPosition(_position);
  auto handle = DelegateHandle<VekIQoPositionBehaviorDelegate>(this);
  HRESULT hr = b->SetDelegate(handle);
  if (_state == VekQoManipulatorSleeping) b->Activate();
  return hr;
}

HRESULT VekQoManipulator::RemovePositionBehavior() {
  if (!_pPositionBehavior) return S_OK;
  VekQoPositionBehavior* b = _pPositionBehavior;
  // Same order as for the activation behaviour: forget, stop, release.
  _pPositionBehavior = nullptr;
  b->Desactivate();
  b->Release();
  return S_OK;
}

HRESULT VekQoManipulator::SetManipulatorSelectionBehavior(VekQoChildsSelectionBehavior* b) {
  if (!b || b == _pSelectionBehavior) return E_FAIL;
  RemoveManipulatorSelectionBehavior();
  if (_pSelectionBehavior) return E_FAIL;
  _pSelectionBehavior = b;
  b->AddRef();
  b->SetPosition(_position, 0);
  auto handle = DelegateHandle<VekIQoChildsSelectionBehaviorDelegate>(this);
  HRESULT hr = b->SetDelegate(handle);
  // Children present before the behaviour are handed over here, later ones by DidAdd. The delegate
  // is already set, so a selection made during the hand-over can be reported.
  AddAllChildsToSelectionBehavior(_pSelectionBehavior);
  // Selection belongs to the activated state, unlike the other attachments, which are started here
  // when sleeping.
  if (_state == VekQoManipulatorActivated && AutoManageActivationBehavior()) b->Activate();
  return hr;
}

HRESULT VekQoManipulator::RemoveManipulatorSelectionBehavior() {
  if (!_pSelectionBehavior) return S_OK;
  VekQoChildsSelectionBehavior* b = _pSelectionBehavior;
  // Cleared before the delayed destruction is requested, so from here on children and state
  // changes no longer reach the old behaviour.
  _pSelectionBehavior = nullptr;
  b->RequestDelayedDestruction();
  return S_OK;
}

HRESULT VekQoManipulator::SetManipulatorLayout(VekQoManipulatorLayout* l) {
  if (!l || l == _pLayout) return E_FAIL;
  RemoveManipulatorLayout();
  if (_pLayout) return E_FAIL;
  _pLayout = l;
  l->AddRef();
  // Pose and father are set before the children are added, so the layout can place them relative
  // to the manipulator.
  l->SetPosition(_position);
  l->SetFather(this);
  // Subscribed before the children are added, so an update announced during that first placement
  // already reaches DidUpdateLayoutInternal.
  AddAnalyseNotificationCB(l, l->GetLayoutUpdatedNotification(),
                           static_cast<VekCommandMethod>(&VekQoManipulator::OnLayoutUpdatedCB), nullptr);
  AddAllChildsToLayout(_pLayout);
  if (_state == VekQoManipulatorSleeping) l->Activate();
  return S_OK;
}

HRESULT VekQoManipulator::RemoveManipulatorLayout() {
  if (!_pLayout) return S_OK;
  VekQoManipulatorLayout* l = _pLayout;
  _pLayout = nullptr;
  // The callback is taken off before the layout is given up; its later notifications no longer
  // reach this manipulator.
  RemoveAnalyseNotificationCB(l, l->GetLayoutUpdatedNotification());
  l->RequestDelayedDestruction();
  return S_OK;
}

HRESULT VekQoManipulator::AddAllChildsToLayout(VekQoManipulatorLayout*& layout) {
  if (!layout) return E_FAIL;
  VekListPtrVekQoManipulator children = _children;
  return layout->Add(children, 1);
}

HRESULT VekQoManipulator::AddAllChildsToSelectionBehavior(VekQoChildsSelectionBehavior*& behavior) {
  if (!behavior) return E_FAIL;
  // The children lose their own activation behaviours before they are handed over, so that parent
  // and child do not both decide when a child wakes.
  HeldChildren held(_children);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (held.items[i]) held.items[i]->RemoveActivationBehavior();
  return behavior->Add(held.items, 1);
}

void VekQoManipulator::OnLayoutUpdatedCB(VekCommand*, VekNotification*, void*) { DidUpdateLayoutInternal(_pLayout); }
void VekQoManipulator::DidUpdateLayout(VekQoManipulatorLayout* layout) { DidUpdateLayoutInternal(layout); }

// ---- Delegations ----------------------------------------------------------

HRESULT VekQoManipulator::PreactivateDelegation(double ratio) { return Preactivate(ratio, 1); }
HRESULT VekQoManipulator::ActivateDelegation() { return Activate(1, 1); }
HRESULT VekQoManipulator::SleepDelegation() { return Sleep(1, 1); }

HRESULT VekQoManipulator::SelectDelegation(VekQoManipulator* child) {
  if (!child) return E_FAIL;
  HeldChildren held(_children);
  // The chosen child is activated before the others are put to sleep, and its result is the one
  // returned. With A active and B chosen, B activates, A goes to sleep, and a sleeping C returns
  // at once.
  HRESULT hr = child->Activate(1, 1);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (VekQoManipulator* c = held.items[i]; c && c != child) c->Sleep(1, 1);
  return hr;
}

HRESULT VekQoManipulator::PreSelectDelegation(VekQoManipulator* child) {
  if (!child) return E_FAIL;
  HeldChildren held(_children);
  // Preactivated with the full ratio of 1.0. After that only siblings that are themselves
  // preactivated go back to sleep, so an activated one keeps its state while another is being
  // pointed at.
  child->Preactivate(1.0, 1);
  for (int i = 1; i <= held.items.Size(); ++i)
    if (VekQoManipulator* c = held.items[i]; c && c != child && c->_state == VekQoManipulatorPreactivated)
      c->Sleep(1, 1);
  return S_OK;
}

HRESULT VekQoManipulator::PreSelectionEndedDelegation() {
  HeldChildren held(_children);
  // Calls off a preselection without a choice: preactivated children return to sleep, children in
  // other states are left alone.
  for (int i = 1; i <= held.items.Size(); ++i)
    if (VekQoManipulator* c = held.items[i]; c && c->_state == VekQoManipulatorPreactivated) c->Sleep(1, 1);
  return S_OK;
}

HRESULT VekQoManipulator::SetPositionDelegation(const VekMathTransformation& t, VekMathTransformation& out) {
  HRESULT hr = SetPosition(t, 1);
  // Filled on failure too. The behaviour learns the pose really held, which differs from t when
  // the hooks refused or altered the move.
  out = _position;
  return hr;
}

// ---- Debug position -------------------------------------------------------

HRESULT VekQoManipulator::DisplayDebugPosition() {
  // Without a reported hand the pose stays as it was (the identity): the
  // boxes and the line are still shown.
  VekMathTransformation hand;
  VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::PrimaryHandID(), hand);
  if (VekQoGeometricalArea* area = GeometricalArea(1)) area->DisplayDebug(VekQoGeometricalArea::DebugBoth, 0);
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return S_OK;
  VekMathPoint p1 = VekQoMathServices::Point(hand), p2 = VekQoMathServices::Point(_position);
  VekUnicodeString key = _name + VekUnicodeString("_DisplayDebugPosition");
  Vek3DBagRep* found = displayer->Rep(key);
  // A rep under this key is reused if it is of the expected kind. One of another kind is removed
  // first, since the key is needed for the new one.
  auto* rep = found && found->IsAKindOf("VekSUIElasticRep") ? static_cast<VekSUIElasticRep*>(found) : nullptr;
  if (!rep) {
    if (found) displayer->RemoveAndDestroyRep(key);
    rep = new (std::nothrow) VekSUIElasticRep(p1, p2);
    if (!rep) return S_OK;
    if (FAILED(displayer->AddRepToWorld(key, rep))) {
      // Not taken by the displayer, so the reference from new is given back here.
      rep->Release();
      return S_OK;
    }
  }
  // The end points are world coordinates, so the rep itself must sit at the identity or they would
  // be shifted twice.
  VekIVRepServices::SetTransfoOnBagRep(rep, VekMathTransformation());
  rep->SetPoint1(p1, 0);
  rep->SetPoint2(p2, 0);
  rep->SetSphereColor1(66, 162, 218, 50, 0);
  rep->SetSphereColor2(66, 162, 218, 50, 0);
  rep->SetSphereRadius1(2.0f, 0);
  rep->SetSphereRadius2(2.0f, 0);
  rep->SetCylinderColor(255, 255, 255, 10, 0);
  rep->SetCylinderRadius(1.0f, 0);
  rep->SetCylinderVisibility(1, 0);
  // The setters above pass 0 as their last argument and this one call closes the series, so new
  // setters belong above it.
  rep->Update();
  displayer->SetRepVisibility(key, 1);
  return S_OK;
}

HRESULT VekQoManipulator::HideDebugPosition() {
  // Built exactly as in DisplayDebugPosition. While the recognizer from FollowDebugPosition
  // exists, its next gesture shows the rep again.
  if (VekIVRepDisplayer* d = RepDisplayer()) d->SetRepVisibility(_name + VekUnicodeString("_DisplayDebugPosition"), 0);
  return S_OK;
}

HRESULT VekQoManipulator::FollowDebugPosition() {
  // One recognizer for the manipulator's life, however often this is called.
  if (_pDebugRecognizer) return S_OK;
  // Kept apart from _recognizers, so state changes do not stop it and
  // RemoveAndDestroyAllGestureRecognizers does not touch it. DestroyDebugRecognizer is its way
  // out.
  _pDebugRecognizer = new (std::nothrow) VekIVSpatialMoveOverGestureRecognizer(
      this, VekString((_name + VekUnicodeString("_DisplayDebugPositionGesture")).ConvertToChar()));
  if (!_pDebugRecognizer) return S_OK;
  _pDebugRecognizer->SetHandAtomicID(VekImmersiveServices::PrimaryHandID());
  if (VekImmersiveNotificationRouter* router = Router(0)) router->AddGestureRecognizer(_pDebugRecognizer, 1);
  AddAnalyseNotificationCB(_pDebugRecognizer, _pDebugRecognizer->GetGestureRecognizedNotification(),
                           static_cast<VekCommandMethod>(&VekQoManipulator::OnMoveOverDEBUG), nullptr);
  return S_OK;
}

void VekQoManipulator::OnMoveOverDEBUG(VekCommand*, VekNotification*, void*) { DisplayDebugPosition(); }

void VekQoManipulator::DestroyDebugRecognizer() {
  if (!_pDebugRecognizer) return;
  // Callbacks go first, while the recognizer still exists. The router is made if needed, because
  // it is what destroys the recognizer.
  RemoveRecognizerCallbacks(*this, _pDebugRecognizer);
  if (VekImmersiveNotificationRouter* router = Router(1)) router->RemoveGestureRecognizer(_pDebugRecognizer, 1);
  _pDebugRecognizer = nullptr;
}
