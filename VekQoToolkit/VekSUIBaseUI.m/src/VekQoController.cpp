/*
 * Gathers what one hand's controller shows in an immersive session: its model, labels beside its
 * physical buttons, an analog toolbar, a toolbar of button items, a ray, and a dot that follows
 * the finger on the pad. Start makes the view manipulator and the pad recognizer; the toolbars,
 * the ray controller and the dot's displayer are made on first use and kept in members. The hand
 * id given at construction picks the buttons and names. Stop takes all of these down and nulls the
 * members, so a later use builds them afresh.
 */
#include "VekQoController.h"

#include <cstring>
#include <new>
#include <numbers>

#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVRayController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoAnalogButton.h"
#include "VekQoClassMacros.h"
#include "VekQoControllerButton.h"
#include "VekQoControllerCheckButton.h"
#include "VekQoControllerHeaderButton.h"
#include "VekQoControllerRep.h"
#include "VekQoControllerToolbar.h"
#include "VekQoCrossAnalogToolbar.h"
#include "VekQoLabel.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoRadialAnalogToolbar.h"
#include "VekQoRepManipulator.h"
#include "VekSUIImageRep.h"

VekQoImplementClass(VekQoController, 1, VekCommand, "VekNull")

namespace {

const VekCommandMode kMode = 3;
const char* const kControllerRepKey = "ControllerRep";
// The buttons' image contents: normal and selected states, drawn in view mode 8.
const unsigned int kNormalState = 2, kSelectedState = 4;
const int kIconViewMode = 8;

// The id is appended in decimal: "ControllersButtonsToolbar_" with id 2 gives
// "ControllersButtonsToolbar_2". This keeps the names of different hands apart.
VekUnicodeString Numbered(const char* prefix, unsigned int id) {
  VekUnicodeString number;
  number.BuildFromNum(id, "%u");
  return VekUnicodeString(prefix) + number;
}

// The pad dot's key: one character whose code is the hand id, not its digits.
VekUnicodeString AnalogFeedbackKey(unsigned int hand) {
  std::string key(1, static_cast<char>(hand));
  return VekUnicodeString(key + "AnalogFeedback");
}

// "\\n" in a title stands for a line break.
VekUnicodeString WithLineBreaks(const VekUnicodeString& text) {
  std::string s = text.Std();
  // Two characters become one, so the search goes on just after the new line break. In a text
  // whose first backslash is at index 4, the pair at 4 and 5 is replaced and the search resumes at
  // 5.
  for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
  return VekUnicodeString(s);
}

VekMathTransformation AlongX(double x) { return VekMathTransformation(VekMathVector(x, 0, 0)); }

HRESULT SetIcons(VekQoAbstractButton* button, const VekString& normalIcon, const VekString& selectedIcon) {
  // Both states are set even if the first fails, and the first failure is the one returned.
  const HRESULT normal = button->SetGraphicalContent(kNormalState, VekQoAbstractButton::ImageContent,
                                                     VekUnicodeString(normalIcon), kIconViewMode);
  const HRESULT selected = button->SetGraphicalContent(kSelectedState, VekQoAbstractButton::ImageContent,
                                                       VekUnicodeString(selectedIcon), kIconViewMode);
  return FAILED(normal) ? normal : selected;
}

// Adds the new button, then gives up the creation reference: the button when
// the toolbar took it, else null (it is then gone).
template <class Add>
VekQoUIControl* AddAndRelease(VekQoAbstractButton* button, Add add) {
  // A null button from a failed allocation passes straight through. The pointer returned on
  // success is held by the toolbar, not by the caller, who must not release it.
  if (!button) return nullptr;
  const HRESULT hr = add(button);
  button->Release();
  return SUCCEEDED(hr) ? button : nullptr;
}

VekQoAnalogButton* NewAnalogButton(const VekUnicodeString& name, unsigned int hand, const VekUnicodeString& title,
                                   const VekString& normalIcon, const VekString& selectedIcon) {
  // The button comes back with its creation reference, which AddAndRelease later gives up.
  auto* button =
      new (std::nothrow) VekQoAnalogButton(name, hand, VekImmersiveServices::AnalogButton(hand), kMode);
  if (!button) return nullptr;
  button->SetTitle(title);
  SetIcons(button, normalIcon, selectedIcon);
  return button;
}

VekQoAnalogHeaderButton* NewAnalogHeaderButton(const VekUnicodeString& headerId, unsigned int hand,
                                               VekQoAnalogHeaderButton::QoButtonBehavior behaviour) {
  // The header id is passed twice: once in the place where plain analog buttons pass their name,
  // and once as the header.
  return new (std::nothrow) VekQoAnalogHeaderButton(headerId, headerId, hand,
                                                    VekImmersiveServices::AnalogButton(hand), kMode, behaviour);
}

}  // namespace

VekQoController::VekQoController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekCommand(nullptr, name), _hand(hand), _showCustomModel(showCustomModel) {}

// Stop may already have run by then; the Destroy methods it calls skip members that are null.
VekQoController::~VekQoController() { Stop(); }

// --- life

HRESULT VekQoController::Start() {
  GetControllerViewManipulator(1);
  if (_showCustomModel == 1) DisplayCustomControllerModel();
  // The recognizer is made once, so calling Start again adds neither a second recognizer nor a
  // second pair of callbacks.
  if (!_pAnalogPadRecognizer) {
    auto* recognizer = new (std::nothrow)
        VekIVAnalogPadGestureRecognizer(this, VekString(Numbered("tracker_1_analogPadGR", _hand).Std()));
    if (recognizer) {
      _pAnalogPadRecognizer = recognizer;
      recognizer->SetHandAtomicID(_hand);
      recognizer->SetListenedAxis(0);
      VekImmersiveNotificationRouter* router = nullptr;
      // The recognizer is kept and its callbacks are connected even when no router is obtained
      // here.
      if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0)))
        router->AddGestureRecognizer(recognizer, 1);
      // The recognizer is also passed as the callbacks' data; both handlers read the hand and axis
      // values from there, not from the member.
      AddAnalyseNotificationCB(recognizer, recognizer->GetGestureChangedNotification(),
                               static_cast<VekCommandMethod>(&VekQoController::OnAnalogGestureCB), recognizer);
      AddAnalyseNotificationCB(recognizer, recognizer->GetGestureEndedNotification(),
                               static_cast<VekCommandMethod>(&VekQoController::OnAnalogGestureEndedCB), recognizer);
    }
  }
  return S_OK;
}

HRESULT VekQoController::Stop() {
  // This must come before the view manipulator is destroyed, because the custom model is removed
  // through it. In the other order the removal would be skipped and the call would report E_FAIL.
  if (_showCustomModel == 1) DisplayDefaultControllerModel();
  DestroyRepDisplayer();
  DestroyAnalogToolbar();
  DestroyControllerViewManipulator();
  DestroyButtonsToolbar();
  DestroyAnalogPadRecognizer();
  DestroyRayControllers();
  return S_OK;
}

void VekQoController::DestroyAnalogPadRecognizer() {
  VekIVAnalogPadGestureRecognizer* recognizer = _pAnalogPadRecognizer;
  if (!recognizer) return;
  // The member is cleared first and the local copy used from here on, so a nested call would
  // return at the check above.
  _pAnalogPadRecognizer = nullptr;
  // A notification that could not be made has no callback; removing "null"
  // would take every callback of the sender.
  if (VekNotification* changed = recognizer->GetGestureChangedNotification())
    RemoveAnalyseNotificationCB(recognizer, changed);
  if (VekNotification* ended = recognizer->GetGestureEndedNotification())
    RemoveAnalyseNotificationCB(recognizer, ended);
  // Made when missing, so that the recognizer given up is never leaked.
  VekImmersiveNotificationRouter* router = nullptr;
  if (SUCCEEDED(VekImmersiveNotificationRouter::GetRouterInstance(router, 1)))
    router->RemoveGestureRecognizer(recognizer, 1);
}

void VekQoController::DestroyRepDisplayer() {
  if (_pRepDisplayer) _pRepDisplayer->Release();
  _pRepDisplayer = nullptr;
}

void VekQoController::DestroyAnalogToolbar() {
  if (_pAnalogToolbar) _pAnalogToolbar->Release();
  _pAnalogToolbar = nullptr;
}

void VekQoController::DestroyControllerViewManipulator() {
  if (_pViewManipulator) _pViewManipulator->Release();
  _pViewManipulator = nullptr;
}

void VekQoController::DestroyButtonsToolbar() {
  if (_pButtonsToolbar) _pButtonsToolbar->Release();
  _pButtonsToolbar = nullptr;
}

void VekQoController::DestroyRayControllers() {
  // The ray controller is ended by a delayed destruction request, where the other parts get a
  // Release. The member is cleared at once, so RayController would make a new one.
  if (_pRayController) _pRayController->RequestDelayedDestruction();
  _pRayController = nullptr;
}

// --- view manipulator, own model

VekQoRepManipulator* VekQoController::GetControllerViewManipulator(const unsigned char& create) {
  // With create other than 1 this is a plain lookup and may return null. An existing view is
  // returned whatever create says.
  if (_pViewManipulator || create != 1) return _pViewManipulator;
  // The suffix tells the views of the two hands and the stylus apart; another id gets the bare
  // name.
  const char* suffix = _hand == VekImmersiveServices::RightHandID()  ? "_Right"
                       : _hand == VekImmersiveServices::LeftHandID() ? "_Left"
                       : _hand == VekImmersiveServices::StylusID()   ? "_Stylus"
                                                                      : "";
  const VekUnicodeString name = VekUnicodeString("ControllerViewManipulator") + VekUnicodeString(suffix);
  auto* view = new (std::nothrow) VekQoRepManipulator(name, kMode);
  if (!view) return nullptr;
  // The anchor makes the view follow the hand's tracker. If it cannot be allocated, the view is
  // still made, without a position behaviour.
  if (auto* anchor = new (std::nothrow) VekQoPositionAnchorToTrackerBehavior(VekString(name.Std()))) {
    anchor->SetAtomicID(_hand);
    view->SetPositionBehavior(anchor);
    anchor->Release();
  }
  view->Sleep(1, 1);
  _pViewManipulator = view;
  return view;
}

// With null from here DisplayCustomControllerModel adds no model, and the default controller stays
// shown unless a model is already in the view.
VekQoControllerRep* VekQoController::CreateCustomControllerRep() { return nullptr; }

HRESULT VekQoController::DisplayCustomControllerModel() {
  VekQoRepManipulator* view = GetControllerViewManipulator(1);
  // S_FALSE still passes a SUCCEEDED test. S_OK does not prove that a custom model is shown
  // either, since it is also returned when none could be made.
  if (!view) return S_FALSE;
  if (!view->Rep(kControllerRepKey)) {
    if (VekQoControllerRep* rep = CreateCustomControllerRep()) {
      rep->SetVisibility(static_cast<unsigned char>(1));
      // A refused model would belong to nobody.
      if (FAILED(view->AddRep(kControllerRepKey, rep, 0))) rep->Release();
    }
  }
  // The default controller is hidden only once a custom model is really in the view; otherwise the
  // hand would be left with no model at all.
  if (view->Rep(kControllerRepKey))
    if (VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0))
      session->HideDefaultController();
  return S_OK;
}

HRESULT VekQoController::DisplayDefaultControllerModel() {
  // Both steps are tried even if the first fails, so the default controller comes back when there
  // was no custom model to remove. S_OK needs both to succeed.
  HRESULT removed = E_FAIL;
  if (_pViewManipulator) removed = _pViewManipulator->RemoveRep(kControllerRepKey, 1);
  HRESULT shown = E_FAIL;
  if (VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0))
    shown = session->DisplayDefaultController();
  return SUCCEEDED(removed) && SUCCEEDED(shown) ? S_OK : E_FAIL;
}

HRESULT VekQoController::SetControllerTintColor(int color[4]) {
  if (!_pViewManipulator) return E_FAIL;
  // The cast gives null both when there is no model and when it is of another class, and both
  // cases end in E_FAIL.
  auto* rep = dynamic_cast<VekQoControllerRep*>(_pViewManipulator->Rep(kControllerRepKey));
  if (!rep) return E_FAIL;
  rep->ApplyTintColor(color);
  return S_OK;
}

// --- labels

HRESULT VekQoController::DisplayButtonLabel(const unsigned int& button, const VekUnicodeString& text,
                                            const unsigned char& highlighted, const VekMathTransformation& offset,
                                            const QoPosition& horizontalTextPosition) {
  VekQoRepManipulator* view = GetControllerViewManipulator(1);
  if (!view) return E_FAIL;
  // The key is derived from the button, so each button has one label: showing it again updates the
  // existing one instead of adding another.
  const VekUnicodeString key = VekIVTrackerUIServices::ButtonKey(button);
  VekQoManipulator* child = view->Manip(key);
  if (!child) {
    auto* made = new (std::nothrow) VekQoLabel(key, kMode);
    if (!made) return E_FAIL;
    view->Add(made, 1);
    made->Release();
    // Looked up again rather than using the pointer just released: only a label that the view took
    // is still there to be found.
    child = view->Manip(key);
    if (!child) return E_FAIL;
    // Placed once: a label shown again keeps its place.
    VekMathTransformation t;
    float w = 0, h = 0;
    if (SUCCEEDED(VekIVTrackerUIServices::ButtonInfo(button, t, w, h))) {
      // Only the translation of the button's place is used, not its rotation; the label then gets
      // its own quarter turn about x. That turn leaves the x axis as it is, so an offset from
      // AlongX still shifts along x.
      const VekMathTransformation upright(-std::numbers::pi / 2,
                                          VekMathLine(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0)));
      child->SetPositionInFatherRef(VekMathTransformation(t.GetVector()) * upright * offset, 0);
    }
  }
  auto* label = dynamic_cast<VekQoLabel*>(child);
  if (!label) return E_FAIL;
  // Set on every call, so a label shown again takes the new text, side and colour although its
  // place does not change.
  label->SetTextHPosition(horizontalTextPosition, 0);
  label->SetTextVPosition(QoPosition5, 0);
  label->SetTitle(WithLineBreaks(text), 0);
  label->SetTitleHeight(6.0f, 0);
  label->SetDisplayBackground(1, 0);
  if (highlighted)
    label->SetColor(66, 162, 218, 255, 0);
  else
    label->SetColor(255, 255, 255, 255, 0);
  label->Update();
  return label->Display(0);
}

HRESULT VekQoController::HideButtonLabel(const unsigned int& button) {
  if (!_pViewManipulator) return E_FAIL;
  // Once the label is removed, the next DisplayButtonLabel makes a new one and places it again,
  // which is how a changed offset takes effect.
  return _pViewManipulator->Remove(VekIVTrackerUIServices::ButtonKey(button), 1);
}

// The side of the hand's user interface (1 right, 2 left, 0 none) gives the offset and the text's side.
HRESULT VekQoController::DisplayTriggerName(const VekUnicodeString& text, unsigned char highlighted) {
  const unsigned int button = VekImmersiveServices::TriggerButton(_hand);
  // The offsets mirror each other: -33 along x with QoPosition1 for side 1, 33 with QoPosition2
  // for side 2. With no known side the label sits on the button itself. The offset counts only
  // when the label is made, the text side on every call.
  switch (VekImmersiveServices::TrackerPosition(_hand)) {
    case 1: return DisplayButtonLabel(button, text, highlighted, AlongX(-33), QoPosition1);
    case 2: return DisplayButtonLabel(button, text, highlighted, AlongX(33), QoPosition2);
    default: return DisplayButtonLabel(button, text, highlighted, VekMathTransformation(), QoPosition1);
  }
}

HRESULT VekQoController::DisplayGripName(const VekUnicodeString& text, unsigned char highlighted) {
  const unsigned int button = VekImmersiveServices::GripButton(_hand);
  // The distances differ here: 10 one way for side 1 and 50 the other way for side 2.
  switch (VekImmersiveServices::TrackerPosition(_hand)) {
    case 1: return DisplayButtonLabel(button, text, highlighted, AlongX(-10), QoPosition1);
    case 2: return DisplayButtonLabel(button, text, highlighted, AlongX(50), QoPosition2);
    default: return DisplayButtonLabel(button, text, highlighted, VekMathTransformation(), QoPosition1);
  }
}

HRESULT VekQoController::DisplayMenuName(const VekUnicodeString& text) {
  const unsigned int button = VekImmersiveServices::MenuButton(_hand);
  // The sides are swapped compared with the trigger and the grip: side 1 goes to positive x with
  // QoPosition2, side 2 to negative x with QoPosition1. This label is never highlighted.
  switch (VekImmersiveServices::TrackerPosition(_hand)) {
    case 1: return DisplayButtonLabel(button, text, 0, AlongX(20), QoPosition2);
    case 2: return DisplayButtonLabel(button, text, 0, AlongX(-20), QoPosition1);
    default: return DisplayButtonLabel(button, text, 0, VekMathTransformation(), QoPosition1);
  }
}

HRESULT VekQoController::RemoveMenuName() { return HideButtonLabel(VekImmersiveServices::MenuButton(_hand)); }
HRESULT VekQoController::RemoveTriggerName() { return HideButtonLabel(VekImmersiveServices::TriggerButton(_hand)); }
HRESULT VekQoController::RemoveGripName() { return HideButtonLabel(VekImmersiveServices::GripButton(_hand)); }

// --- analog toolbar

template <class T>
T* VekQoController::AnalogToolbar(const char* prefix) {
  // Radial and cross toolbars share one member, so asking for the other kind gives up the current
  // toolbar and the controller's hold on its buttons. This check is also what makes the
  // static_cast at the end valid.
  if (_pAnalogToolbar && !_pAnalogToolbar->IsAKindOf(T::ClassName())) DestroyAnalogToolbar();
  if (!_pAnalogToolbar) {
    auto* toolbar = new (std::nothrow) T(Numbered(prefix, _hand), _hand, kMode);
    if (!toolbar) return nullptr;
    toolbar->Activate(1, 1);
    _pAnalogToolbar = toolbar;
  }
  return static_cast<T*>(_pAnalogToolbar);
}

VekQoUIControl* VekQoController::AddAnalogButton(const VekUnicodeString& name, const VekUnicodeString& title,
                                                 const VekString& normalIcon, const VekString& selectedIcon) {
  auto* toolbar = AnalogToolbar<VekQoRadialAnalogToolbar>("VekQoRadialAnalogToolbar_");
  if (!toolbar) return nullptr;
  return AddAndRelease(NewAnalogButton(name, _hand, title, normalIcon, selectedIcon),
                       [toolbar](VekQoAbstractButton* b) { return toolbar->AddItemInternal(b); });
}

VekQoUIControl* VekQoController::AddAnalogButton(const QoPosition& position, const VekUnicodeString& name,
                                                 const VekUnicodeString& title, const VekString& normalIcon,
                                                 const VekString& selectedIcon) {
  auto* toolbar = AnalogToolbar<VekQoCrossAnalogToolbar>("VekQoCrossAnalogToolbar_");
  if (!toolbar) return nullptr;
  // The place is emptied first, so the new button replaces the one there. If the new one then
  // cannot be made or added, the place stays empty.
  toolbar->RemoveItem(position);
  return AddAndRelease(NewAnalogButton(name, _hand, title, normalIcon, selectedIcon),
                       [toolbar, position](VekQoAbstractButton* b) { return toolbar->AddItemInternal(position, b); });
}

VekQoUIControl* VekQoController::AddAnalogHeaderButton(const VekUnicodeString& headerId) {
  auto* toolbar = AnalogToolbar<VekQoRadialAnalogToolbar>("VekQoRadialAnalogToolbar_");
  if (!toolbar) return nullptr;
  return AddAndRelease(NewAnalogHeaderButton(headerId, _hand, VekQoAnalogHeaderButton::FollowHeader),
                       [toolbar](VekQoAbstractButton* b) { return toolbar->AddItemInternal(b); });
}

VekQoUIControl* VekQoController::AddAnalogHeaderButton(const QoPosition& position, const VekUnicodeString& headerId,
                                                       VekQoAnalogHeaderButton::QoButtonBehavior behaviour) {
  auto* toolbar = AnalogToolbar<VekQoCrossAnalogToolbar>("VekQoCrossAnalogToolbar_");
  if (!toolbar) return nullptr;
  toolbar->RemoveItem(position);
  return AddAndRelease(NewAnalogHeaderButton(headerId, _hand, behaviour),
                       [toolbar, position](VekQoAbstractButton* b) { return toolbar->AddItemInternal(position, b); });
}

HRESULT VekQoController::RemoveAnalogButton(const VekUnicodeString& name) {
  // Works for either kind of toolbar, since the lookup is by name and not by position.
  return _pAnalogToolbar ? _pAnalogToolbar->RemoveButton(name) : E_FAIL;
}

// --- physical-button buttons

VekQoControllerToolbar* VekQoController::ButtonsToolbar() {
  // Made on first use and then kept. RemoveButton and HideTrackerToolbar read the member directly,
  // so they do not create a toolbar just to take something from it.
  if (_pButtonsToolbar) return _pButtonsToolbar;
  auto* toolbar =
      new (std::nothrow) VekQoControllerToolbar(Numbered("ControllersButtonsToolbar_", _hand), _hand, kMode);
  if (!toolbar) return nullptr;
  toolbar->SetFather(this);
  toolbar->Activate(0, 0);
  _pButtonsToolbar = toolbar;
  return toolbar;
}

HRESULT VekQoController::AddButton(VekQoControllerButton*& button) {
  // Does not make the toolbar, so ButtonsToolbar must have run before. The caller keeps its own
  // reference: PhysicalButton releases the button after this call.
  if (!button || !_pButtonsToolbar) return E_FAIL;
  return _pButtonsToolbar->AddItemInternal(button);
}

template <class C, class Make>
C* VekQoController::PhysicalButton(unsigned int button, Make make) {
  VekQoControllerToolbar* toolbar = ButtonsToolbar();
  if (!toolbar) return nullptr;
  const VekUnicodeString key = VekIVTrackerUIServices::ButtonKey(button);
  // Only a button of exactly the asked class is kept.
  if (VekQoAbstractButton* old = toolbar->Item(key); old && std::strcmp(old->IsA(), C::ClassName()) != 0)
    toolbar->RemoveButton(key);
  if (!toolbar->Item(key)) {
    // The hand comes from the physical button, not from this controller's own hand id.
    VekQoControllerButton* made = make(key, VekImmersiveServices::ButtonHand(button));
    if (made) {
      AddButton(made);
      made->Release();
    }
  }
  // The result of adding is not looked at above; this lookup tells whether the toolbar took the
  // button. The pointer returned is the toolbar's, so callers do not release it.
  VekQoAbstractButton* item = toolbar->Item(key);
  return item && item->IsAKindOf(C::ClassName()) ? static_cast<C*>(item) : nullptr;
}

VekQoControllerButton* VekQoController::AddButton(unsigned int button, const VekString& normalIcon,
                                                  const VekString& selectedIcon) {
  auto* b = PhysicalButton<VekQoControllerButton>(button, [button](const VekUnicodeString& key, unsigned int hand) {
    return new (std::nothrow) VekQoControllerButton(key, hand, button, kMode);
  });
  // Applied to a kept button too, so calling again with other icons changes them in place.
  if (b) SetIcons(b, normalIcon, selectedIcon);
  return b;
}

VekQoControllerButton* VekQoController::AddCheckButton(unsigned int button, const VekString& normalIcon,
                                                       const VekString& selectedIcon) {
  auto* b = PhysicalButton<VekQoControllerCheckButton>(
      button, [button](const VekUnicodeString& key, unsigned int hand) -> VekQoControllerButton* {
        return new (std::nothrow) VekQoControllerCheckButton(key, hand, button, kMode);
      });
  if (b) SetIcons(b, normalIcon, selectedIcon);
  return b;
}

VekQoControllerButton* VekQoController::AddHeaderButton(unsigned int button, const VekUnicodeString& headerId) {
  auto* b = PhysicalButton<VekQoControllerHeaderButton>(
      button, [button, &headerId](const VekUnicodeString& key, unsigned int hand) -> VekQoControllerButton* {
        return new (std::nothrow) VekQoControllerHeaderButton(key, headerId, hand, button, kMode);
      });
  // A header button that was kept may still have an earlier header, so it is set here as well.
  if (b) b->SetHeader(headerId);
  return b;
}

HRESULT VekQoController::RemoveButton(unsigned int button) {
  return _pButtonsToolbar ? _pButtonsToolbar->RemoveButton(VekIVTrackerUIServices::ButtonKey(button)) : E_FAIL;
}

HRESULT VekQoController::DisplayTrackerToolbar() {
  // Showing makes the toolbar if needed, so it can be displayed before it has any button.
  VekQoControllerToolbar* toolbar = ButtonsToolbar();
  return toolbar ? toolbar->Display(0) : E_FAIL;
}

HRESULT VekQoController::HideTrackerToolbar() { return _pButtonsToolbar ? _pButtonsToolbar->Hide(0) : E_FAIL; }

// --- ray

VekIVRayController* VekQoController::RayController() {
  // The ray methods below all go through here, so even hiding or unlocking makes the ray
  // controller if there is none yet. They return E_FAIL only when it cannot be allocated, and
  // otherwise its own result.
  if (!_pRayController) _pRayController = new (std::nothrow) VekIVRayController(_hand);
  return _pRayController;
}

HRESULT VekQoController::DisplayControllerRay() {
  VekIVRayController* ray = RayController();
  return ray ? ray->DisplayRay() : E_FAIL;
}

HRESULT VekQoController::HideControllerRay() {
  VekIVRayController* ray = RayController();
  return ray ? ray->HideRay() : E_FAIL;
}

HRESULT VekQoController::UnlockRayPoint() {
  VekIVRayController* ray = RayController();
  return ray ? ray->UnlockPoint() : E_FAIL;
}

HRESULT VekQoController::RemoveRayImpactPoint() {
  VekIVRayController* ray = RayController();
  return ray ? ray->RemoveImpactPoint() : E_FAIL;
}

HRESULT VekQoController::RayImpactPoint(VekMathPoint& point) {
  VekIVRayController* ray = RayController();
  return ray ? ray->ImpactPoint(point) : E_FAIL;
}

HRESULT VekQoController::LockRayPoint(VekMathPoint& point) {
  VekIVRayController* ray = RayController();
  return ray ? ray->LockPoint(point) : E_FAIL;
}

// --- pad dot

VekIVRepDisplayer* VekQoController::RepDisplayer() {
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer();
  return _pRepDisplayer;
}

void VekQoController::OnAnalogGestureCB(VekCommand*, VekNotification*, void* data) {
  auto* recognizer = static_cast<VekIVAnalogPadGestureRecognizer*>(data);
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!recognizer || !displayer) return;
  const unsigned int hand = recognizer->HandAtomicID();
  const VekUnicodeString key = AnalogFeedbackKey(hand);
  auto* dot = dynamic_cast<VekSUIImageRep*>(displayer->Rep(key));
  // The dot is made at the first gesture of a hand and anchored to its tracker; later gestures
  // find it by key and only move it.
  if (!dot) {
    dot = new (std::nothrow) VekSUIImageRep(4.0f, 4.0f, "I_IV_AnalogFeedback.png");
    if (!dot) return;
    dot->SetTransparency(0.6f);
    if (FAILED(displayer->AnchorToTracker(key, hand, dot, 1))) {
      // Refused, it would belong to nobody.
      dot->Release();
      return;
    }
  }
  VekMathTransformation pad;
  // These sizes stand if AnalogInfo leaves them unwritten.
  float w = 35.0f, h = 35.0f;
  VekIVTrackerUIServices::AnalogInfo(hand, pad, w, h);
  const double x = recognizer->GetXAxisValue(), y = recognizer->GetYAxisValue();
  // The dot is first put back at the pad's own place, so that the shift below starts from there
  // each time and does not add up. With x = 1, y = -0.5 and a pad of 35 by 35 the shift is (17.5,
  // 2, 8.75); half the size is used because the axis values run from the centre.
  VekIVRepServices::SetTransfoOnBagRep(dot, pad);
  VekIVRepServices::ApplyTransfoOnBagRep(dot,
                                         VekMathTransformation(VekMathVector(x * w * 0.5, 2.0, -(y * h * 0.5))));
  displayer->SetRepVisibility(key, 1);
}

void VekQoController::OnAnalogGestureEndedCB(VekCommand*, VekNotification*, void* data) {
  auto* recognizer = static_cast<VekIVAnalogPadGestureRecognizer*>(data);
  if (!recognizer || !_pRepDisplayer) return;
  // The dot is only hidden, so the next gesture can show the same one again. No displayer is made
  // just to hide something.
  _pRepDisplayer->SetRepVisibility(AnalogFeedbackKey(recognizer->HandAtomicID()), 0);
}

HRESULT VekQoController::HideAnalogFeedback(unsigned int hand) {
  // The recognizer goes first, because its next gesture would make the dot again. This happens
  // even when there is no displayer and E_FAIL is returned; a new Start is needed to bring the
  // feedback back.
  DestroyAnalogPadRecognizer();
  if (!_pRepDisplayer) return E_FAIL;
  return _pRepDisplayer->RemoveAndDestroyRep(AnalogFeedbackKey(hand));
}
