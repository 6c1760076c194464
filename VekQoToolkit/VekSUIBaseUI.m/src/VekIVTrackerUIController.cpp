/*
 * Gives each hand id its own controller object and passes button, label and ray requests on to it,
 * and hangs reps on the buttons through one displayer. Both the controllers and the displayer are
 * made on first need: GetController fills the slot that Slot finds, and RepDisplayer fills its
 * pointer. Reps are filed under a key built from button number and name, so adding, finding and
 * removing must build the key the same way. Stop gives everything back and empties the pointers,
 * after which a new request builds afresh.
 */
#include "VekIVTrackerUIController.h"

#include <cmath>
#include <new>
#include <numbers>

#include "Vek3DBagRep.h"
#include "Vek4x4Matrix.h"
#include "VekBoolean.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoController.h"
#include "VekQoDefaultController.h"
#include "VekQoHTCController.h"
#include "VekQoVRInkController.h"
#include "VekQoWMRController.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

VekQoImplementClass(VekIVTrackerUIController, 1, VekCommand, "VekNull")

namespace {

typedef VekImmersiveServices IS;

const VekString kIconName("Icon");
const VekUnicodeString kSkillSetNameKey("infoTextRep");

// The quarter turn about X that lays a rep flat on a button: rows are the
// images of I, J and K.
Vek4x4Matrix FlatOnButton() {
  const float c = static_cast<float>(std::cos(std::numbers::pi / 2));
  const float s = static_cast<float>(std::sin(std::numbers::pi / 2));
  return Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, c, -s), VekMathVectorf(0, s, c),
                      VekMathVectorf(0, 0, 0));
}

// Button 7 with the name "Icon" gives "trackerUI_Button_7Icon". Several reps can therefore sit on
// one button, as long as their names differ.
VekUnicodeString RepKey(unsigned int button, const VekString& name) {
  return VekIVTrackerUIServices::ButtonKey(button) + VekUnicodeString(name);
}

}  // namespace

// Stores the options and makes nothing yet. They are read in GetController, each time a hand's
// controller is built.
VekIVTrackerUIController::VekIVTrackerUIController(VekCommand* father, const VekString& name, VekQoDictionary& options)
    : VekCommand(father, name) {
  _options = options;
}

VekIVTrackerUIController::~VekIVTrackerUIController() {
  // After an earlier Stop this finds only null pointers and has nothing left to do.
  Stop();
  _pRightHandController = _pLeftHandController = _pStylusController = nullptr;
}

// Returns the address of the member rather than its value, so that GetController can fill it and
// Stop can empty it. An id that is neither hand nor stylus gives null, and callers must test for
// that before they dereference.
VekQoController** VekIVTrackerUIController::Slot(unsigned int hand) {
  if (hand == IS::RightHandID()) return &_pRightHandController;
  if (hand == IS::LeftHandID()) return &_pLeftHandController;
  if (hand == IS::StylusID()) return &_pStylusController;
  return nullptr;
}

// Returns the controller already in the hand's slot or makes it now. Null means an unknown hand id
// or a failed allocation; in the second case the slot stays null and the next call tries again.
// The device is looked at only when the controller is made, so one plugged in later does not
// change an existing controller.
VekQoController* VekIVTrackerUIController::GetController(const unsigned int& hand) {
  VekQoController** slot = Slot(hand);
  if (!slot) return nullptr;
  if (*slot) return *slot;
  // The name tells the role at creation; it is not renamed when the primary hand changes.
  const VekString name(hand == IS::PrimaryHandID() ? "PrimaryHandController" : "SecondaryHandController");
  // Both switches start at 0, so custom models and WMR support are off unless the options turn
  // them on.
  VekBoolean showCustomModel = 0, supportWMR = 0;
  _options.GetParam("displayCustomControllerModel", showCustomModel);
  _options.GetParam("shouldSupportWMR", supportWMR);
  // The order of the tests decides. The stylus id wins whatever headset is connected, HTC comes
  // before WMR, and WMR counts only when its option is exactly 1. A connected WMR device with the
  // option at 0 therefore gets the default controller.
  if (hand == IS::StylusID())
    *slot = new (std::nothrow) VekQoVRInkController(name, hand, showCustomModel);
  else if (IS::IsAHTCConnected())
    *slot = new (std::nothrow) VekQoHTCController(name, hand, showCustomModel);
  else if (IS::IsAWMRConnected() && supportWMR == 1)
    *slot = new (std::nothrow) VekQoWMRController(name, hand, showCustomModel);
  else
    *slot = new (std::nothrow) VekQoDefaultController(name, hand, showCustomModel);
  return *slot;
}

// ---- forwarding to the hand's controller ----

VekQoUIControl* VekIVTrackerUIController::AddAnalogButton(unsigned int hand, const VekUnicodeString& name,
                                                          const VekUnicodeString& title, const VekString& normalIcon,
                                                          const VekString& selectedIcon) {
  // The forwarding methods share this pattern: GetController makes the hand's controller if need
  // be, and the null answer is left for an unknown hand or a failed allocation. Otherwise the
  // result is the controller's own.
  VekQoController* c = GetController(hand);
  return c ? c->AddAnalogButton(name, title, normalIcon, selectedIcon) : nullptr;
}

VekQoUIControl* VekIVTrackerUIController::AddAnalogButton(unsigned int hand, const QoPosition& position,
                                                          const VekUnicodeString& name, const VekUnicodeString& title,
                                                          const VekString& normalIcon, const VekString& selectedIcon) {
  VekQoController* c = GetController(hand);
  return c ? c->AddAnalogButton(position, name, title, normalIcon, selectedIcon) : nullptr;
}

VekQoUIControl* VekIVTrackerUIController::AddAnalogHeaderButton(unsigned int hand, const VekUnicodeString& headerId) {
  VekQoController* c = GetController(hand);
  return c ? c->AddAnalogHeaderButton(headerId) : nullptr;
}

VekQoUIControl* VekIVTrackerUIController::AddAnalogHeaderButton(unsigned int hand, const QoPosition& position,
                                                                const VekUnicodeString& headerId,
                                                                VekQoAnalogHeaderButton::QoButtonBehavior behaviour) {
  VekQoController* c = GetController(hand);
  return c ? c->AddAnalogHeaderButton(position, headerId, behaviour) : nullptr;
}

// A removal also goes through GetController, so on a hand not used before it first makes the
// controller and then reports that controller's answer. E_FAIL from here means there was no
// controller to ask.
HRESULT VekIVTrackerUIController::RemoveAnalogButton(unsigned int hand, const VekUnicodeString& name) {
  VekQoController* c = GetController(hand);
  return c ? c->RemoveAnalogButton(name) : E_FAIL;
}

// The hand is not a parameter, as it is worked out from the button id. A button whose hand has no
// slot yields null.
VekQoControllerButton* VekIVTrackerUIController::AddButton(unsigned int button, const VekString& normalIcon,
                                                           const VekString& selectedIcon) {
  VekQoController* c = GetController(IS::ButtonHand(button));
  return c ? c->AddButton(button, normalIcon, selectedIcon) : nullptr;
}

VekQoControllerButton* VekIVTrackerUIController::AddCheckButton(unsigned int button, const VekString& normalIcon,
                                                                const VekString& selectedIcon) {
  VekQoController* c = GetController(IS::ButtonHand(button));
  return c ? c->AddCheckButton(button, normalIcon, selectedIcon) : nullptr;
}

VekQoControllerButton* VekIVTrackerUIController::AddHeaderButton(unsigned int button,
                                                                 const VekUnicodeString& headerId) {
  VekQoController* c = GetController(IS::ButtonHand(button));
  return c ? c->AddHeaderButton(button, headerId) : nullptr;
}

HRESULT VekIVTrackerUIController::RemoveButton(unsigned int button) {
  VekQoController* c = GetController(IS::ButtonHand(button));
  return c ? c->RemoveButton(button) : E_FAIL;
}

HRESULT VekIVTrackerUIController::DisplayTriggerName(unsigned int hand, const VekUnicodeString& text,
                                                     unsigned char highlighted) {
  VekQoController* c = GetController(hand);
  return c ? c->DisplayTriggerName(text, highlighted) : E_FAIL;
}

HRESULT VekIVTrackerUIController::DisplayGripName(unsigned int hand, const VekUnicodeString& text,
                                                  unsigned char highlighted) {
  VekQoController* c = GetController(hand);
  return c ? c->DisplayGripName(text, highlighted) : E_FAIL;
}

HRESULT VekIVTrackerUIController::DisplayMenuName(unsigned int hand, const VekUnicodeString& text) {
  VekQoController* c = GetController(hand);
  return c ? c->DisplayMenuName(text) : E_FAIL;
}

HRESULT VekIVTrackerUIController::RemoveTriggerName(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->RemoveTriggerName() : E_FAIL;
}

HRESULT VekIVTrackerUIController::RemoveGripName(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->RemoveGripName() : E_FAIL;
}

HRESULT VekIVTrackerUIController::RemoveMenuName(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->RemoveMenuName() : E_FAIL;
}

HRESULT VekIVTrackerUIController::DisplayControllerRay(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->DisplayControllerRay() : E_FAIL;
}

HRESULT VekIVTrackerUIController::HideControllerRay(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->HideControllerRay() : E_FAIL;
}

// The point goes by reference to the hand's controller. When there is no controller it is left as
// the caller passed it, so the status must be checked before it is used.
HRESULT VekIVTrackerUIController::ImpactPoint(unsigned int hand, VekMathPoint& point) {
  VekQoController* c = GetController(hand);
  return c ? c->RayImpactPoint(point) : E_FAIL;
}

HRESULT VekIVTrackerUIController::LockPoint(unsigned int hand, VekMathPoint& point) {
  VekQoController* c = GetController(hand);
  return c ? c->LockRayPoint(point) : E_FAIL;
}

HRESULT VekIVTrackerUIController::UnlockPoint(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->UnlockRayPoint() : E_FAIL;
}

HRESULT VekIVTrackerUIController::RemoveImpactPoint(unsigned int hand) {
  VekQoController* c = GetController(hand);
  return c ? c->RemoveRayImpactPoint() : E_FAIL;
}

// ---- icons and the skill-set name ----

HRESULT VekIVTrackerUIController::DisplayIcon(unsigned int hand, unsigned int button, const VekString& imagePath,
                                              HRESULT (*info)(unsigned int, VekMathTransformation&, float&, float&),
                                              const VekMathTransformation& offset) {
  // An image already shown under this button's icon key is kept and only gets a new path; its size
  // and place stay as they were when it was made. A rep of another kind under the key does not
  // count as an icon, and AddButtonRep below replaces it.
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  Vek3DBagRep* shown = displayer->Rep(RepKey(button, kIconName));
  if (shown && shown->IsAKindOf(VekSUIImageRep::ClassName())) {
    static_cast<VekSUIImageRep*>(shown)->SetImagePath(VekUnicodeString(imagePath));
    return S_OK;
  }
  // Without the button's size there is nothing to make.
  VekMathTransformation t;
  // Only the size is used from this query. AddButtonRep asks for the button's transformation again
  // and places the icon with it.
  float width = 0, height = 0;
  if (FAILED(info(hand, t, width, height))) return E_FAIL;
  VekSUIImageRep* icon = new (std::nothrow) VekSUIImageRep(width, height, VekUnicodeString(imagePath));
  if (!icon) return E_FAIL;
  // The offset goes on while the icon is still unattached, before AddButtonRep applies the
  // button's own transformation.
  VekIVRepServices::ApplyTransfoOnBagRep(icon, offset);
  const HRESULT result = AddButtonRep(button, icon, kIconName, ButtonTransformation);
  // Attached, the icon is the displayer's; refused, it is ours to free.
  if (FAILED(result)) icon->Release();
  return result;
}

// AnalogInfo sets the size to the fixed pad square, so this icon is 35 by 35 whatever the device
// reports. The offset moves it by 2 along Y.
HRESULT VekIVTrackerUIController::DisplayAnalogIcon(unsigned int hand, const VekString& imagePath) {
  return DisplayIcon(hand, IS::AnalogButton(hand), imagePath, &VekIVTrackerUIServices::AnalogInfo,
                     VekMathTransformation(VekMathVector(0, 2, 0)));
}

// Uses the size reported for the menu button and no offset.
HRESULT VekIVTrackerUIController::DisplayMenuIcon(unsigned int hand, const VekString& imagePath) {
  return DisplayIcon(hand, IS::MenuButton(hand), imagePath, &VekIVTrackerUIServices::MenuInfo, VekMathTransformation());
}

// Works because DisplayIcon files the menu icon under the same button and the same name. It fails
// when no displayer has been made yet.
HRESULT VekIVTrackerUIController::RemoveMenuIcon(unsigned int hand) { return RemoveMenuRep(hand, kIconName); }

HRESULT VekIVTrackerUIController::DisplaySkillSetName(const VekUnicodeString& text, const VekUnicodeString& secondText,
                                                      const int& red, const int& green, const int& blue,
                                                      const int& alpha) {
  // Stays E_FAIL unless the text is made, placed and anchored. The tint further down does not
  // affect it.
  HRESULT result = E_FAIL;
  if (VekIVRepDisplayer* displayer = RepDisplayer()) {
    // The key holds a single name, so the old one goes first. It is gone even if making the new
    // one fails afterwards.
    displayer->RemoveAndDestroyRep(kSkillSetNameKey);
    if (VekSUI2DTextRep* name = new (std::nothrow) VekSUI2DTextRep(text, secondText, 1)) {
      name->SetPrimaryTextHeight(8.0f, 0);
      name->SetDisplayBackground(0, 0);
      // The text stays opaque whatever alpha says; only the tint takes it.
      name->SetPrimaryTextColor(red, green, blue, 255, 0);
      // The text, height and colour are set before Update, and the width is read after it, because
      // the centring below depends on that width.
      name->Update();
      const double w = name->Width();
      // The text is laid flat, then shifted by half its width to centre it in X: a width of 60
      // gives a shift of -30. If either step fails, the && chain skips the anchoring and the text
      // is released below.
      if (SUCCEEDED(VekIVRepServices::ApplyMatrixOnBagRep(name, FlatOnButton())) &&
          SUCCEEDED(
              VekIVRepServices::ApplyTransfoOnBagRep(name, VekMathTransformation(VekMathVector(-w / 2, -10, 188)))))
        result = displayer->AnchorToTracker(kSkillSetNameKey, IS::PrimaryHandID(), name, 1);
      if (SUCCEEDED(result))
        displayer->SetRepVisibility(kSkillSetNameKey, 1);
      else
        name->Release();
    }
  }
  // Runs whether or not the name could be shown, and makes missing hand controllers. The tint is
  // set on both hands or on neither.
  VekQoController* primary = GetController(IS::PrimaryHandID());
  VekQoController* secondary = GetController(IS::SecondaryHandID());
  if (primary && secondary) {
    int tint[4] = {red, green, blue, alpha};
    primary->SetControllerTintColor(tint);
    secondary->SetControllerTintColor(tint);
  }
  return result;
}

// Takes away the text only; the tint given to the controllers stays. No displayer is made just to
// remove something from it.
HRESULT VekIVTrackerUIController::RemoveSkillSetName() {
  return _pRepDisplayer ? _pRepDisplayer->RemoveAndDestroyRep(kSkillSetNameKey) : E_FAIL;
}

// ---- life cycle ----

HRESULT VekIVTrackerUIController::Start() {
  // Both controllers are fetched before either is started. A missing one is skipped and the result
  // is still S_OK. A stylus is started here only when it is the primary or secondary hand.
  VekQoController* primary = GetController(IS::PrimaryHandID());
  VekQoController* secondary = GetController(IS::SecondaryHandID());
  if (primary) primary->Start();
  if (secondary) secondary->Start();
  return S_OK;
}

HRESULT VekIVTrackerUIController::Stop() {
  // Only controllers already made are stopped: tearing down must build nothing,
  // and each is stopped once.
  VekQoController* stopped[2] = {nullptr, nullptr};
  // The first pass stops the primary and secondary hands and remembers them in stopped. With right
  // as primary, left as secondary and a stylus also made, it stops right and left, and the stylus
  // is left to the last loop.
  const unsigned int hands[2] = {IS::PrimaryHandID(), IS::SecondaryHandID()};
  for (int i = 0; i < 2; ++i) {
    VekQoController** slot = Slot(hands[i]);
    if (slot && *slot) {
      (*slot)->Stop();
      stopped[i] = *slot;
    }
  }
  // The displayer goes after those two hands have stopped and before any controller is handed over
  // for destruction. With the pointer null, lookups find nothing and the next added rep gets a new
  // displayer.
  if (_pRepDisplayer) {
    _pRepDisplayer->Release();
    _pRepDisplayer = nullptr;
  }
  // Covers the three slots by member and not by role, so a controller that is neither primary nor
  // secondary at this moment is still stopped and destroyed.
  for (VekQoController** slot : {&_pRightHandController, &_pLeftHandController, &_pStylusController}) {
    if (!*slot) continue;
    // An empty entry in stopped is null and cannot match here, since null slots were skipped just
    // above.
    if (*slot != stopped[0] && *slot != stopped[1]) (*slot)->Stop();
    (*slot)->RequestDelayedDestruction();
    *slot = nullptr;
  }
  return S_OK;
}

// ---- reps on the buttons ----

HRESULT VekIVTrackerUIController::AddButtonRep(unsigned int button, Vek3DBagRep* rep, const VekString& name,
                                               VekIVTrackerRepOrientation orientation) {
  // Places the rep on the button and hands it to the displayer, replacing what was shown under the
  // same button and name. On success the displayer holds the rep; on failure the caller still owns
  // it, as DisplayIcon shows by releasing its icon.
  if (!rep) return E_FAIL;
  if (orientation != ButtonTransformation && orientation != TurnedToButtonOrigin) return E_FAIL;
  const VekUnicodeString key = RepKey(button, name);
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return E_FAIL;
  Vek3DBagRep* held = displayer->Rep(key);
  // A rep already shown under this key is refused, because removing the held rep would destroy the
  // very one about to be anchored.
  if (held == rep) return E_FAIL;
  // The button is asked for before anything shown goes: a failed call leaves the old rep.
  VekMathTransformation t;
  float width = 0, height = 0;
  if (FAILED(VekIVTrackerUIServices::ButtonInfo(button, t, width, height))) return E_FAIL;
  HRESULT applied = E_FAIL;
  // ButtonTransformation gives the rep the button's full transformation, rotation included.
  // TurnedToButtonOrigin lays it flat by the fixed quarter turn and takes only the button's
  // position, so the button's own rotation is left out.
  if (orientation == ButtonTransformation) {
    applied = VekIVRepServices::ApplyTransfoOnBagRep(rep, t);
  } else if (SUCCEEDED(VekIVRepServices::ApplyMatrixOnBagRep(rep, FlatOnButton()))) {
    applied = VekIVRepServices::ApplyTransfoOnBagRep(rep, VekMathTransformation(t.GetVector()));
  }
  if (FAILED(applied)) return E_FAIL;
  if (held) displayer->RemoveAndDestroyRep(key);
  // The rep is anchored to the tracker of the button's hand, which is why the placement above is
  // in that tracker's frame and not in the world's.
  const HRESULT result = displayer->AnchorToTracker(key, IS::ButtonHand(button), rep, 1);
  if (SUCCEEDED(result)) displayer->SetRepVisibility(key, 1);
  return result;
}

// Writes the add, find and remove methods for one kind of button. With Menu it yields AddMenuRep,
// MenuRep and RemoveMenuRep, all of which turn the hand into IS::MenuButton(hand) and go on to the
// ButtonRep family. A new kind needs a matching IS function and declarations in the class.
#define VEK_HAND_REP_FORMS(Kind)                                                                               \
  HRESULT VekIVTrackerUIController::Add##Kind##Rep(unsigned int hand, Vek3DBagRep* rep, const VekString& name, \
                                                   VekIVTrackerRepOrientation orientation) {                   \
    return AddButtonRep(IS::Kind##Button(hand), rep, name, orientation);                                       \
  }                                                                                                            \
  Vek3DBagRep* VekIVTrackerUIController::Kind##Rep(unsigned int hand, const VekString& name) {                 \
    return ButtonRep(IS::Kind##Button(hand), name);                                                            \
  }                                                                                                            \
  HRESULT VekIVTrackerUIController::Remove##Kind##Rep(unsigned int hand, const VekString& name) {              \
    return RemoveButtonRep(IS::Kind##Button(hand), name);                                                      \
  }
VEK_HAND_REP_FORMS(Analog)
VEK_HAND_REP_FORMS(Grip)
VEK_HAND_REP_FORMS(Menu)
VEK_HAND_REP_FORMS(System)
VEK_HAND_REP_FORMS(Trigger)
#undef VEK_HAND_REP_FORMS

Vek3DBagRep* VekIVTrackerUIController::ButtonRep(unsigned int button, const VekString& name) {
  // Looking up makes no displayer: without one nothing can be shown, so the answer is null.
  return _pRepDisplayer ? _pRepDisplayer->Rep(RepKey(button, name)) : nullptr;
}

// The rep is destroyed as well as removed, so a pointer obtained earlier from ButtonRep should not
// be used afterwards.
HRESULT VekIVTrackerUIController::RemoveButtonRep(unsigned int button, const VekString& name) {
  return _pRepDisplayer ? _pRepDisplayer->RemoveAndDestroyRep(RepKey(button, name)) : E_FAIL;
}

// For the methods that show something; lookups and removals test the pointer directly instead. It
// can return null when memory runs out, and the next call then tries again.
VekIVRepDisplayer* VekIVTrackerUIController::RepDisplayer() {
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer();
  return _pRepDisplayer;
}
