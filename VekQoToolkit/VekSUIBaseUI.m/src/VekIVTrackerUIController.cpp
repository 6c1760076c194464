#include "VekIVTrackerUIController.h"

#include "VekQoClassMacros.h"
#include "VekQoController.h"

VekQoImplementClass(VekIVTrackerUIController, 1, VekCommand, "VekNull")

VekIVTrackerUIController::VekIVTrackerUIController(VekCommand* father, const VekString& name,
                                                   VekQoDictionary& options)
    : VekCommand(father, name) {
  _options = options;
}

VekIVTrackerUIController::~VekIVTrackerUIController() { Stop(); }

// Declarations only so far: no controller is ever made.
VekQoController* VekIVTrackerUIController::GetController(const unsigned int&) { return nullptr; }
VekQoUIControl* VekIVTrackerUIController::AddAnalogButton(unsigned int, const VekUnicodeString&,
                                                          const VekUnicodeString&, const VekString&,
                                                          const VekString&) {
  return nullptr;
}
VekQoUIControl* VekIVTrackerUIController::AddAnalogButton(unsigned int, const QoPosition&, const VekUnicodeString&,
                                                          const VekUnicodeString&, const VekString&,
                                                          const VekString&) {
  return nullptr;
}
VekQoUIControl* VekIVTrackerUIController::AddAnalogHeaderButton(unsigned int, const VekUnicodeString&) {
  return nullptr;
}
VekQoUIControl* VekIVTrackerUIController::AddAnalogHeaderButton(unsigned int, const QoPosition&,
                                                                const VekUnicodeString&,
                                                                VekQoAnalogHeaderButton::QoButtonBehavior) {
  return nullptr;
}
HRESULT VekIVTrackerUIController::RemoveAnalogButton(unsigned int, const VekUnicodeString&) { return E_FAIL; }
VekQoControllerButton* VekIVTrackerUIController::AddButton(unsigned int, const VekString&, const VekString&) {
  return nullptr;
}
VekQoControllerButton* VekIVTrackerUIController::AddCheckButton(unsigned int, const VekString&, const VekString&) {
  return nullptr;
}
VekQoControllerButton* VekIVTrackerUIController::AddHeaderButton(unsigned int, const VekUnicodeString&) {
  return nullptr;
}
HRESULT VekIVTrackerUIController::RemoveButton(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::DisplayTriggerName(unsigned int, const VekUnicodeString&, unsigned char) {
  return E_FAIL;
}
HRESULT VekIVTrackerUIController::DisplayGripName(unsigned int, const VekUnicodeString&, unsigned char) {
  return E_FAIL;
}
HRESULT VekIVTrackerUIController::DisplayMenuName(unsigned int, const VekUnicodeString&) { return E_FAIL; }
HRESULT VekIVTrackerUIController::RemoveTriggerName(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::RemoveGripName(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::RemoveMenuName(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::DisplayControllerRay(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::HideControllerRay(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::ImpactPoint(unsigned int, VekMathPoint&) { return E_FAIL; }
HRESULT VekIVTrackerUIController::LockPoint(unsigned int, VekMathPoint&) { return E_FAIL; }
HRESULT VekIVTrackerUIController::UnlockPoint(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::RemoveImpactPoint(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::DisplayAnalogIcon(unsigned int, const VekString&) { return E_FAIL; }
HRESULT VekIVTrackerUIController::DisplayMenuIcon(unsigned int, const VekString&) { return E_FAIL; }
HRESULT VekIVTrackerUIController::RemoveMenuIcon(unsigned int) { return E_FAIL; }
HRESULT VekIVTrackerUIController::DisplaySkillSetName(const VekUnicodeString&, const VekUnicodeString&,
                                                      const int&, const int&, const int&, const int&) {
  return E_FAIL;
}
HRESULT VekIVTrackerUIController::RemoveSkillSetName() { return E_FAIL; }
HRESULT VekIVTrackerUIController::Start() { return S_OK; }
HRESULT VekIVTrackerUIController::Stop() { return S_OK; }
HRESULT VekIVTrackerUIController::AddButtonRep(unsigned int, Vek3DBagRep*, const VekString&,
                                               VekIVTrackerRepOrientation) {
  return E_FAIL;
}
#define VEK_HAND_REP_FORMS(Kind)                                                                         \
  HRESULT VekIVTrackerUIController::Add##Kind##Rep(unsigned int, Vek3DBagRep*, const VekString&,         \
                                                   VekIVTrackerRepOrientation) {                         \
    return E_FAIL;                                                                                       \
  }                                                                                                      \
  Vek3DBagRep* VekIVTrackerUIController::Kind##Rep(unsigned int, const VekString&) { return nullptr; }   \
  HRESULT VekIVTrackerUIController::Remove##Kind##Rep(unsigned int, const VekString&) { return E_FAIL; }
VEK_HAND_REP_FORMS(Analog)
VEK_HAND_REP_FORMS(Grip)
VEK_HAND_REP_FORMS(Menu)
VEK_HAND_REP_FORMS(System)
VEK_HAND_REP_FORMS(Trigger)
#undef VEK_HAND_REP_FORMS
Vek3DBagRep* VekIVTrackerUIController::ButtonRep(unsigned int, const VekString&) { return nullptr; }
HRESULT VekIVTrackerUIController::RemoveButtonRep(unsigned int, const VekString&) { return E_FAIL; }
VekIVRepDisplayer* VekIVTrackerUIController::RepDisplayer() { return nullptr; }
