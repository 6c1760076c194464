#include "VekIVSkillSetUIController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVSkillSetUIController, 1, VekIVUIController, "VekNull")

VekIVSkillSetUIController::VekIVSkillSetUIController(VekCommand* father)
    : VekIVUIController(father, "VekIVSkillSetUIController") {}

VekIVSkillSetUIController::~VekIVSkillSetUIController() = default;

HRESULT VekIVSkillSetUIController::Start() { return VekIVUIController::Start(); }
HRESULT VekIVSkillSetUIController::Stop() { return VekIVUIController::Stop(); }
HRESULT VekIVSkillSetUIController::HideUI() { return S_OK; }
HRESULT VekIVSkillSetUIController::DisplayUI() { return S_OK; }

HRESULT VekIVSkillSetUIController::ActivateSkillSetForRZTOnly(const VekUnicodeString&) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::OnSkillSetActivatedCB(VekIQoSkillSet*) { return DisplayUI(); }
void VekIVSkillSetUIController::SkillSetSelectionChangedCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVSkillSetUIController::ItemSelectedInSmartWatchCB(VekCommand*, VekNotification*, VekCommandClientData) {}

VekListPtrVekIQoSkillSet VekIVSkillSetUIController::SkillSetListDataSource() { return _skillSetList; }
VekIQoSkillSet* VekIVSkillSetUIController::ActivatedSkillSetDataSource() { return _pActivatedSkillSet; }
VekListValVekString VekIVSkillSetUIController::GetGenericFunctionsDataSource() { return _functionList; }
bool VekIVSkillSetUIController::IsInRZTMode() { return false; }

HRESULT VekIVSkillSetUIController::FetchAppSkillSetList() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::SetSkillSetList(VekListPtrVekIQoSkillSet&) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::AddSkillSet(VekIQoSkillSet*&) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::RemoveSkillSet(VekIQoSkillSet*&) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::CleanAndDestroySkillSetList() { return S_OK; }
VekListPtrVekIQoSkillSet VekIVSkillSetUIController::SkillSetList() { return _skillSetList; }
VekIQoSkillSet* VekIVSkillSetUIController::SkillSetForLateType(const VekUnicodeString&) { return nullptr; }
VekIQoSkillSet* VekIVSkillSetUIController::SkillSetForName(const VekUnicodeString&) { return nullptr; }
VekIQoSkillSet* VekIVSkillSetUIController::GetAppDefaultSkillSet() { return nullptr; }
bool VekIVSkillSetUIController::HasLessThanTwoSkillSets() { return true; }

HRESULT VekIVSkillSetUIController::ActivateSkillSet(VekIQoSkillSet*) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::DeactivateSkillSet(VekIQoSkillSet*) { return E_FAIL; }
VekIQoSkillSet* VekIVSkillSetUIController::ActivatedSkillSet() { return _pActivatedSkillSet; }
HRESULT VekIVSkillSetUIController::AddSkillSetToHistoryList(VekIQoSkillSet*) { return E_FAIL; }
VekIQoSkillSet* VekIVSkillSetUIController::PreviousSkillSetInHistoryList() { return nullptr; }
VekIQoSkillSet* VekIVSkillSetUIController::NextSkillSet() { return nullptr; }
HRESULT VekIVSkillSetUIController::SwitchToNextSkillSet() { return E_FAIL; }

HRESULT VekIVSkillSetUIController::DisplaySkillSetIdentity(VekIQoSkillSet*) { return E_FAIL; }
HRESULT VekIVSkillSetUIController::HideSkillSetIdentity() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::DisplaySwitchSkillSetUI() { return E_FAIL; }
HRESULT VekIVSkillSetUIController::HideSwitchSkillSetUI() { return E_FAIL; }
