/*
 * Gives a command its gesture recognizers, one family per gesture, and ties their state
 * notifications to callbacks that subclasses override. A family's Create...CB method calls its
 * getter, which on first use makes the recognizer through the factory and registers it with the
 * router; Wire then links one callback to each state. The matching Destroy method goes through the
 * same state list to remove those callbacks, hands the recognizer to the router and clears the
 * member, and the destructor runs the Destroy methods. While no router exists the getters give
 * null and wiring does nothing, so a Create...CB call made too early has to be repeated. The
 * command also makes a rep displayer and a context controller on demand, and reaches the UI and
 * the physics world through the session.
 */
#include "VekIVBaseCmd.h"

#include <new>

#include "VekIVBaseCmdFamilies.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVInteractiveContextController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialPanGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekIVSpatialRotateGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoSceneController.h"

using namespace VekIVBaseCmdFamilies;

VekQoImplementClass(VekIVBaseCmd, 1, VekQoBaseStateCmd, "VekNull")
VekQoImplementDefaultFctCreate(VekIVBaseCmd)
VekQoRegisterCreation("VekIVBaseCmd", fctCreateVekIVBaseCmd)

// --- what the families share

void VekIVBaseCmdFamilies::Wire(VekCommand& command, VekIVGestureRecognizer* recognizer, States states,
                                std::initializer_list<VekCommandMethod> callbacks) {
  // The getters passed in by the Create...CB methods give null while there is no router, or when
  // the factory fails; then there is nothing to wire.
  if (!recognizer) return;
  auto callback = callbacks.begin();
  // States and callbacks are paired by position alone, and the shorter list ends the loop. With
  // kBeganChangedEnded and three callbacks, state 0 (began) gets callback 0, up to state 2 (ended)
  // with callback 2. Two callbacks swapped in a call would still compile, so their order must
  // follow the state list.
  for (auto state = states.begin(); state != states.end() && callback != callbacks.end(); ++state, ++callback)
    command.AddAnalyseNotificationCB(recognizer, (recognizer->*(*state))(), *callback, recognizer);
}

// The router destroys the recognizer later, not during this call, so a recognizer may be given up
// from within one of its own callbacks. The caller must drop its pointer, as Destroy does by
// clearing the member.
void VekIVBaseCmdFamilies::HandToRouter(VekIVGestureRecognizer* recognizer) {
  if (!recognizer) return;
  VekImmersiveNotificationRouter* router = nullptr;
  // Made when missing, so that a recognizer given up is never leaked.
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 1))) router->RemoveGestureRecognizer(recognizer, 1);
}

// The part of Destroy that does not depend on the recognizer's type; the template around it tests
// and clears the typed member.
void VekIVBaseCmdFamilies::DestroyRecognizer(VekCommand& command, VekIVGestureRecognizer* recognizer, States states) {
  // Whether or not they were wired. A notification that could not be made
  // has no callback; removing "null" would take the sender's class callbacks.
  for (StateNotification state : states)
    if (VekNotification* notification = (recognizer->*state)())
      command.RemoveAnalyseNotificationCB(recognizer, notification);
  // Comes after the removals: the recognizer lives on until the router's idle pass, and the
  // command may be gone by then. A callback left in place could be called on a dead command.
  HandToRouter(recognizer);
}

// --- construction

VekIVBaseCmd::VekIVBaseCmd(const VekString& name, unsigned long long behaviour, VekCommandMode mode)
    : VekQoBaseStateCmd(name, behaviour, mode) {}

// Delegates with behaviour 0 and mode 0, under the class's own name.
VekIVBaseCmd::VekIVBaseCmd() : VekIVBaseCmd(VekString("VekIVBaseCmd"), 0, 0) {}

// Runs while the VekCommand base is still whole, which the removal of callbacks needs. Members
// that were never made, or were destroyed earlier, are null and skipped, so a subclass may call
// any of these Destroy methods beforehand. By now the subclass part is gone: a call made from here
// reaches this class's version and not an override.
VekIVBaseCmd::~VekIVBaseCmd() {
  DestroyInteractiveContextController();
  DestroyRepDisplayer();
  DestroyAnalogGestureRecognizer();
  DestroyAnalogDragGestureRecognizer();
  DestroyDragGestureRecognizer();
  DestroyAnalogMoveOverGestureRecognizer();
  DestroyPinchGestureRecognizer();
  DestroyRotateGestureRecognizer();
  DestroyPanGestureRecognizer();
  DestroyCutGestureRecognizer();
  DestroyButtonGestureRecognizer();
  DestroyButton2GestureRecognizer();
  DestroyMoveGestureRecognizer();
  DestroySecMoveGestureRecognizer();
  DestroyMultiDirectionalGestureRecognizer();
}

// --- callbacks and text hooks: nothing here, subclasses override them

#define VEKIV_EMPTY_CALLBACK(name) \
  void VekIVBaseCmd::name(VekCommand*, VekNotification*, void*) {}

// Empty bodies let a whole family be wired when a subclass cares about only some of its states: an
// override of the changed callback alone still leaves valid targets for began and ended.
VEKIV_EMPTY_CALLBACK(DragPossibleCB)
VEKIV_EMPTY_CALLBACK(DragBeganCB)
VEKIV_EMPTY_CALLBACK(DragChangedCB)
VEKIV_EMPTY_CALLBACK(DragEndedCB)
VEKIV_EMPTY_CALLBACK(SecDragPossibleCB)
VEKIV_EMPTY_CALLBACK(SecDragBeganCB)
VEKIV_EMPTY_CALLBACK(SecDragChangedCB)
VEKIV_EMPTY_CALLBACK(SecDragEndedCB)
VEKIV_EMPTY_CALLBACK(MoveCB)
VEKIV_EMPTY_CALLBACK(AnalogBeganCB)
VEKIV_EMPTY_CALLBACK(AnalogChangedCB)
VEKIV_EMPTY_CALLBACK(AnalogEndedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogBeganCB)
VEKIV_EMPTY_CALLBACK(SecAnalogChangedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogEndedCB)
VEKIV_EMPTY_CALLBACK(AnalogDragBeganCB)
VEKIV_EMPTY_CALLBACK(AnalogDragChangedCB)
VEKIV_EMPTY_CALLBACK(AnalogDragEndedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogDragBeganCB)
VEKIV_EMPTY_CALLBACK(SecAnalogDragChangedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogDragEndedCB)
VEKIV_EMPTY_CALLBACK(AnalogMoveOverBeganCB)
VEKIV_EMPTY_CALLBACK(AnalogMoveOverChangedCB)
VEKIV_EMPTY_CALLBACK(AnalogMoveOverEndedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogMoveOverBeganCB)
VEKIV_EMPTY_CALLBACK(SecAnalogMoveOverChangedCB)
VEKIV_EMPTY_CALLBACK(SecAnalogMoveOverEndedCB)
VEKIV_EMPTY_CALLBACK(ButtonOnPress)
VEKIV_EMPTY_CALLBACK(Button2Recognized)
VEKIV_EMPTY_CALLBACK(PinchPossibleCB)
VEKIV_EMPTY_CALLBACK(PinchBeganCB)
VEKIV_EMPTY_CALLBACK(PinchChangedCB)
VEKIV_EMPTY_CALLBACK(PinchEndedCB)
VEKIV_EMPTY_CALLBACK(PinchCanceledCB)
VEKIV_EMPTY_CALLBACK(RotateBeganCB)
VEKIV_EMPTY_CALLBACK(RotateChangedCB)
VEKIV_EMPTY_CALLBACK(RotateEndedCB)
VEKIV_EMPTY_CALLBACK(PanBeganCB)
VEKIV_EMPTY_CALLBACK(PanChangedCB)
VEKIV_EMPTY_CALLBACK(PanEndedCB)
VEKIV_EMPTY_CALLBACK(CutBeganCB)
VEKIV_EMPTY_CALLBACK(CutChangedCB)
VEKIV_EMPTY_CALLBACK(CutEndedCB)
VEKIV_EMPTY_CALLBACK(MultiDirectionalBeganCB)
VEKIV_EMPTY_CALLBACK(MultiDirectionalChangedCB)
VEKIV_EMPTY_CALLBACK(MultiDirectionalEndedCB)

#undef VEKIV_EMPTY_CALLBACK

VekUnicodeString VekIVBaseCmd::TriggerActivatedText(unsigned int, VekUnicodeString) { return VekUnicodeString(); }

// Both text hooks give an empty string by default, which DisplayTriggerMsg takes as no label for
// that hand. An override receives the hand's id and the text handed to DisplayTriggerMsg, so one
// override can serve both hands.
VekUnicodeString VekIVBaseCmd::TriggerDeActivatedText(unsigned int, VekUnicodeString) { return VekUnicodeString(); }

// --- button families: the right and left triggers whatever the primary hand

VekIVButtonGestureRecognizer* VekIVBaseCmd::CreateButtonGestureRecognizer() {
  // The nothrow form gives null when memory runs out; Get then registers nothing and leaves the
  // member null, so the next call tries again.
  auto* r = new (std::nothrow) VekIVButtonClickGestureRecognizer(this);
  // Set before Get registers and activates the recognizer, so it never listens without its
  // trigger.
  if (r) r->SetTriggerAtomicID(VekImmersiveServices::RightTriggerButton());
  return r;
}

VekIVButtonGestureRecognizer* VekIVBaseCmd::CreateButton2GestureRecognizer() {
  auto* r = new (std::nothrow) VekIVButtonClickGestureRecognizer(this);
  // The only difference from the first button family: the left trigger instead of the right.
  if (r) r->SetTriggerAtomicID(VekImmersiveServices::LeftTriggerButton());
  return r;
}

VekIVButtonGestureRecognizer* VekIVBaseCmd::GetButtonGestureRecognizer() {
  // The factory is passed as a member pointer, so it is called only when the member is still null
  // and a router exists.
  return Get(*this, _pButtonGestureRecognizer, &VekIVBaseCmd::CreateButtonGestureRecognizer);
}

VekIVButtonGestureRecognizer* VekIVBaseCmd::GetButton2GestureRecognizer() {
  return Get(*this, _pButton2GestureRecognizer, &VekIVBaseCmd::CreateButton2GestureRecognizer);
}

void VekIVBaseCmd::CreateButtonGestureRecognizerCB() {
  // The cast is needed because a pointer to a member of a derived class does not convert to one of
  // its base by itself. It holds here since the command given to Wire is this very object, a
  // VekIVBaseCmd.
  Wire(*this, GetButtonGestureRecognizer(), kRecognized, {static_cast<VekCommandMethod>(&VekIVBaseCmd::ButtonOnPress)});
}

void VekIVBaseCmd::CreateButton2GestureRecognizerCB() {
  Wire(*this, GetButton2GestureRecognizer(), kRecognized,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::Button2Recognized)});
}

// Must name the same state list as the Create...CB method. A state that was wired but is missing
// here would keep its callback.
void VekIVBaseCmd::DestroyButtonGestureRecognizer() { Destroy(*this, _pButtonGestureRecognizer, kRecognized); }

void VekIVBaseCmd::DestroyButton2GestureRecognizer() { Destroy(*this, _pButton2GestureRecognizer, kRecognized); }

// --- two-handed families: the recognizers' own hands and triggers

VekIVSpatialPinchGestureRecognizer* VekIVBaseCmd::CreatetPinchGestureRecognizer() {
  return new (std::nothrow) VekIVSpatialPinchGestureRecognizer(this);
}

VekIVSpatialRotateGestureRecognizer* VekIVBaseCmd::CreatetRotateGestureRecognizer() {
  return new (std::nothrow) VekIVSpatialRotateGestureRecognizer(this);
}

VekIVSpatialPanGestureRecognizer* VekIVBaseCmd::CreatePanGestureRecognizer() {
  return new (std::nothrow) VekIVSpatialPanGestureRecognizer(this);
}

VekIVSpatialPinchGestureRecognizer* VekIVBaseCmd::GetPinchGestureRecognizer() {
  return Get(*this, _pPinchGestureRecognizer, &VekIVBaseCmd::CreatetPinchGestureRecognizer);
}

VekIVSpatialRotateGestureRecognizer* VekIVBaseCmd::GetRotateGestureRecognizer() {
  return Get(*this, _pRotateGestureRecognizer, &VekIVBaseCmd::CreatetRotateGestureRecognizer);
}

VekIVSpatialPanGestureRecognizer* VekIVBaseCmd::GetPanGestureRecognizer() {
  return Get(*this, _pPanGestureRecognizer, &VekIVBaseCmd::CreatePanGestureRecognizer);
}

void VekIVBaseCmd::CreatePinchGestureRecognizerCB() {
  // Here the cancelled state leads the list, so PinchCanceledCB has to come first: state 0 is
  // cancelled, 1 possible, 2 began, 3 changed and 4 ended.
  Wire(*this, GetPinchGestureRecognizer(), kCancelledPossibleBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::PinchCanceledCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PinchPossibleCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PinchBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PinchChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PinchEndedCB)});
}

void VekIVBaseCmd::CreateRotateGestureRecognizerCB() {
  // Rotation wires three states only; unlike the pinch it reports neither possible nor cancelled
  // to the command.
  Wire(*this, GetRotateGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::RotateBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::RotateChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::RotateEndedCB)});
}

void VekIVBaseCmd::CreatePanGestureRecognizerCB() {
  Wire(*this, GetPanGestureRecognizer(), kBeganChangedEnded,
       {static_cast<VekCommandMethod>(&VekIVBaseCmd::PanBeganCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PanChangedCB),
        static_cast<VekCommandMethod>(&VekIVBaseCmd::PanEndedCB)});
}

void VekIVBaseCmd::DestroyPinchGestureRecognizer() {
  // All five pinch states, cancelled and possible included, as they were wired.
  Destroy(*this, _pPinchGestureRecognizer, kCancelledPossibleBeganChangedEnded);
}

void VekIVBaseCmd::DestroyRotateGestureRecognizer() { Destroy(*this, _pRotateGestureRecognizer, kBeganChangedEnded); }

void VekIVBaseCmd::DestroyPanGestureRecognizer() { Destroy(*this, _pPanGestureRecognizer, kBeganChangedEnded); }

// --- other operations

HRESULT VekIVBaseCmd::RemoveAndDestroyGestureReco(VekIVGestureRecognizer* recognizer) {
  // Only the handover: no callback is removed and no member cleared. A recognizer held by a family
  // goes through its own Destroy method instead, or the getter would keep returning the old
  // pointer. Null is accepted and also gives S_OK.
  HandToRouter(recognizer);
  return S_OK;
}

// Made on first use, with the name the command has at that moment. The command keeps the reference
// and releases it in DestroyRepDisplayer, so callers must not release what they get. Null when
// memory runs out.
VekIVRepDisplayer* VekIVBaseCmd::RepDisplayer() {
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer(VekUnicodeString(GetName()));
  return _pRepDisplayer;
}

void VekIVBaseCmd::DestroyRepDisplayer() {
  if (!_pRepDisplayer) return;
  _pRepDisplayer->Release();
  // Cleared so that the destructor does not release it twice and a later RepDisplayer call makes a
  // new one.
  _pRepDisplayer = nullptr;
}

// Same ownership as the rep displayer: made on first use, kept by the command, released in
// DestroyInteractiveContextController.
VekIVInteractiveContextController* VekIVBaseCmd::InteractiveContextController() {
  if (!_pInteractiveContextController) _pInteractiveContextController = new (std::nothrow) VekIVInteractiveContextController();
  return _pInteractiveContextController;
}

void VekIVBaseCmd::DestroyInteractiveContextController() {
  if (!_pInteractiveContextController) return;
  _pInteractiveContextController->Release();
  _pInteractiveContextController = nullptr;
}

// Looked up at each call and not kept, so the result follows the current session; null when there
// is none.
VekIVUIController* VekIVBaseCmd::IVUIController() {
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  return session ? session->UIController(0) : nullptr;
}

VekIVTrackerUIController* VekIVBaseCmd::GetTrackerUIController() {
  VekIVUIController* ui = IVUIController();
  return ui ? ui->GetTrackerUIController(0) : nullptr;
}

// Null as soon as one link is missing: session, scene controller or world. Callers have to test
// the result.
VekQoPhysicsWorld* VekIVBaseCmd::PhysicsWorld() const {
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  VekQoSceneController* scene = session ? session->SceneController() : nullptr;
  return scene ? scene->PhysicsWorld() : nullptr;
}

// The UI shows only while both flags are 0; otherwise it is hidden to leave room for the trigger
// names. With flags (1, 0) the UI is hidden, the primary hand gets its activated text and the
// secondary hand its deactivated text. E_FAIL without a UI controller.
HRESULT VekIVBaseCmd::DisplayTriggerMsg(unsigned char primaryActivated, unsigned char secondaryActivated,
                                        VekUnicodeString text) {
  VekIVUIController* ui = IVUIController();
  if (!ui) return E_FAIL;
  if (primaryActivated == 0 && secondaryActivated == 0)
    ui->DisplayUI();
  else
    ui->HideUI();
  // The primary hand's flag counts as activated only when it is 1, the
  // secondary hand's whenever it is not 0.
  const unsigned int primary = VekImmersiveServices::PrimaryHandID();
  VekUnicodeString label =
      primaryActivated == 1 ? TriggerActivatedText(primary, text) : TriggerDeActivatedText(primary, text);
  // An empty label makes no call at all: it does not remove a name displayed earlier, which is the
  // work of HideTriggerMsg.
  if (!(label == VekUnicodeString())) ui->DisplayTriggerName(primary, label, primaryActivated);
  const unsigned int secondary = VekImmersiveServices::SecondaryHandID();
  label = secondaryActivated != 0 ? TriggerActivatedText(secondary, text) : TriggerDeActivatedText(secondary, text);
  if (!(label == VekUnicodeString())) ui->DisplayTriggerName(secondary, label, secondaryActivated);
  return S_OK;
}

// Takes back both hands' names and shows the UI again, whatever flags the last DisplayTriggerMsg
// call had.
HRESULT VekIVBaseCmd::HideTriggerMsg() {
  VekIVUIController* ui = IVUIController();
  if (!ui) return E_FAIL;
  ui->RemoveTriggerName(VekImmersiveServices::PrimaryHandID());
  ui->RemoveTriggerName(VekImmersiveServices::SecondaryHandID());
  ui->DisplayUI();
  return S_OK;
}
