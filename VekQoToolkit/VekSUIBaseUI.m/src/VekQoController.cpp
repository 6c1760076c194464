#include "VekQoController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoController, 1, VekCommand, "VekNull")

VekQoController::VekQoController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekCommand(nullptr, name), _hand(hand), _showCustomModel(showCustomModel) {}

VekQoController::~VekQoController() { Stop(); }

// Declarations only so far: every operation answers as if nothing could be built.
HRESULT VekQoController::Start() { return S_OK; }
HRESULT VekQoController::Stop() { return S_OK; }
HRESULT VekQoController::DisplayTriggerName(const VekUnicodeString&, unsigned char) { return E_NOTIMPL; }
HRESULT VekQoController::DisplayGripName(const VekUnicodeString&, unsigned char) { return E_NOTIMPL; }
HRESULT VekQoController::DisplayMenuName(const VekUnicodeString&) { return E_NOTIMPL; }
HRESULT VekQoController::RemoveMenuName() { return E_NOTIMPL; }
HRESULT VekQoController::RemoveTriggerName() { return E_NOTIMPL; }
HRESULT VekQoController::RemoveGripName() { return E_NOTIMPL; }
VekQoUIControl* VekQoController::AddAnalogButton(const VekUnicodeString&, const VekUnicodeString&, const VekString&,
                                                 const VekString&) {
  return nullptr;
}
VekQoUIControl* VekQoController::AddAnalogButton(const QoPosition&, const VekUnicodeString&, const VekUnicodeString&,
                                                 const VekString&, const VekString&) {
  return nullptr;
}
VekQoUIControl* VekQoController::AddAnalogHeaderButton(const VekUnicodeString&) { return nullptr; }
VekQoUIControl* VekQoController::AddAnalogHeaderButton(const QoPosition&, const VekUnicodeString&,
                                                       VekQoAnalogHeaderButton::QoButtonBehavior) {
  return nullptr;
}
HRESULT VekQoController::RemoveAnalogButton(const VekUnicodeString&) { return E_NOTIMPL; }
VekQoControllerButton* VekQoController::AddButton(unsigned int, const VekString&, const VekString&) { return nullptr; }
VekQoControllerButton* VekQoController::AddCheckButton(unsigned int, const VekString&, const VekString&) {
  return nullptr;
}
VekQoControllerButton* VekQoController::AddHeaderButton(unsigned int, const VekUnicodeString&) { return nullptr; }
HRESULT VekQoController::RemoveButton(unsigned int) { return E_NOTIMPL; }
HRESULT VekQoController::DisplayControllerRay() { return E_NOTIMPL; }
HRESULT VekQoController::HideControllerRay() { return E_NOTIMPL; }
HRESULT VekQoController::UnlockRayPoint() { return E_NOTIMPL; }
HRESULT VekQoController::RemoveRayImpactPoint() { return E_NOTIMPL; }
HRESULT VekQoController::RayImpactPoint(VekMathPoint&) { return E_NOTIMPL; }
HRESULT VekQoController::LockRayPoint(VekMathPoint&) { return E_NOTIMPL; }
HRESULT VekQoController::HideAnalogFeedback(unsigned int) { return E_NOTIMPL; }
HRESULT VekQoController::SetControllerTintColor(int[4]) { return E_NOTIMPL; }
VekQoControllerRep* VekQoController::CreateCustomControllerRep() { return nullptr; }
HRESULT VekQoController::DisplayButtonLabel(const unsigned int&, const VekUnicodeString&, const unsigned char&,
                                            const VekMathTransformation&, const QoPosition&) {
  return E_NOTIMPL;
}
HRESULT VekQoController::HideButtonLabel(const unsigned int&) { return E_NOTIMPL; }
VekQoRepManipulator* VekQoController::GetControllerViewManipulator(const unsigned char&) { return nullptr; }
HRESULT VekQoController::DisplayCustomControllerModel() { return E_NOTIMPL; }
HRESULT VekQoController::DisplayTrackerToolbar() { return E_NOTIMPL; }
HRESULT VekQoController::HideTrackerToolbar() { return E_NOTIMPL; }
void VekQoController::OnAnalogGestureCB(VekCommand*, VekNotification*, void*) {}
void VekQoController::OnAnalogGestureEndedCB(VekCommand*, VekNotification*, void*) {}
HRESULT VekQoController::AddButton(VekQoControllerButton*&) { return E_NOTIMPL; }
void VekQoController::DestroyAnalogToolbar() {}
void VekQoController::DestroyControllerViewManipulator() {}
void VekQoController::DestroyRepDisplayer() {}
void VekQoController::DestroyRayControllers() {}
