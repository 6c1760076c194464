// The skill-set UI controller's menu button, chooser, smart menu, functions,
// watch and air grab. They answer as if nothing could be built for now.
#include "VekIVSkillSetUIController.h"

void VekIVSkillSetUIController::OnGripPressCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVSkillSetUIController::OnGripReleaseCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVSkillSetUIController::OnGripClickCB(VekCommand*, VekNotification*, VekCommandClientData) {}

HRESULT VekIVSkillSetUIController::AddInputMappingForSkillSetChooser() { return S_OK; }
HRESULT VekIVSkillSetUIController::RemoveInputMappingForSkillSetChooser() { return S_OK; }
HRESULT VekIVSkillSetUIController::DisplaySkillSetChooser() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::MinimizeSkillSetChooser() { return E_FAIL; }
void VekIVSkillSetUIController::SkillSetSelectionEndedCB(VekCommand*, VekNotification*, VekCommandClientData) {}
HRESULT VekIVSkillSetUIController::DisplaySmartWatch() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::HideSmartWatch() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::DisplaySmartMenu() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::HideSmartMenu() { return E_FAIL; }
void VekIVSkillSetUIController::UserStartsInteractingWithAirGrabCB(VekCommand*, VekNotification*,
                                                                   VekCommandClientData) {}
void VekIVSkillSetUIController::UserStopsInteractingWithAirGrabCB(VekCommand*, VekNotification*,
                                                                  VekCommandClientData) {}

void VekIVSkillSetUIController::OnSkillSetChooserButtonPressed(VekBaseUnknown*, VekSYPEventArgs*) {}
void VekIVSkillSetUIController::OnSkillSetChooserButtonReleased(VekBaseUnknown*, VekSYPEventArgs*) {}
HRESULT VekIVSkillSetUIController::OnSkillSetChooserInteractorPressed() { return S_OK; }
HRESULT VekIVSkillSetUIController::OnSkillSetChooserInteractorClicked() { return S_OK; }

VekQoSkillsetChooser* VekIVSkillSetUIController::GetSkillSetChooser() { return nullptr; }
HRESULT VekIVSkillSetUIController::DestroySkillSetChooser() { return S_OK; }
bool VekIVSkillSetUIController::IsUserInteractingWithTheSkillSetChooser() { return false; }

HRESULT VekIVSkillSetUIController::DisplaySmartMenuButtonOnController() { return S_FALSE; }
HRESULT VekIVSkillSetUIController::HideSmartMenuButtonOnController() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::DestroyMenuButtonOnController() { return S_OK; }
VekQoSmartMenu* VekIVSkillSetUIController::GetSmartMenu() { return nullptr; }
HRESULT VekIVSkillSetUIController::DestroySmartMenu() { return S_OK; }
void VekIVSkillSetUIController::OnMenuSelectedCB(VekBaseUnknown*, VekSYPEventArgs*) {}
void VekIVSkillSetUIController::OnMenuClosedCB(VekBaseUnknown*, VekSYPEventArgs*) {}
void VekIVSkillSetUIController::OnItemActivatedInSmartMenuEvent(VekBaseUnknown*, VekSYPEventArgs*) {}

HRESULT VekIVSkillSetUIController::LaunchFunction(const VekString&) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::StopFunction(const VekUnicodeString&) { return E_FAIL; }
void VekIVSkillSetUIController::FunctionCancelled(const char*, void*, VekNotification*, void*, int) {}
void VekIVSkillSetUIController::FunctionDeleted(const char*, void*, VekNotification*, void*, int) {}
HRESULT VekIVSkillSetUIController::AddFunctionCBs(VekCommandHeader*) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::RemoveFunctionCBs(VekCommandHeader*) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::FetchAppFunctionsList() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::CleanAndDestroyFunctionList() { return S_OK; }
VekListValVekString VekIVSkillSetUIController::GetGenericFunctions() { return {}; }
VekListValVekString VekIVSkillSetUIController::GetActivatedSkillSetFunctions() { return {}; }
const VekUnicodeString& VekIVSkillSetUIController::CurrentFunction() const { return _currentFunction; }
HRESULT VekIVSkillSetUIController::SetCurrentFunction(const VekUnicodeString&) { return S_OK; }

VekQoWatch* VekIVSkillSetUIController::GetSmartWatch() { return nullptr; }
HRESULT VekIVSkillSetUIController::DestroySmartWatch() { return S_OK; }

VekIVAirGrabCmd* VekIVSkillSetUIController::GetAirGrabCmd(const unsigned char&) { return nullptr; }
HRESULT VekIVSkillSetUIController::StartAirGrab() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::StopAirGrab() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::DestroyAirGrabCmd() { return S_OK; }
HRESULT VekIVSkillSetUIController::DisplayAirGrabUI() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::HideAirGrabUI() { return E_FAIL; }
bool VekIVSkillSetUIController::IsUserInteractingWithAirGrab() { return false; }
HRESULT VekIVSkillSetUIController::SetShouldDisplayMenuAfterAirGrab(const unsigned char&) { return S_OK; }
unsigned char VekIVSkillSetUIController::ShouldDisplayMenuAfterAirGrab() const { return 0; }
