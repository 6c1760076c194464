/*
 * Ties one command header, kNavigationHeader, to the life of a skill set. Activate and Resume make
 * it the editor's default command and start it; Deactivate and Pause unset the default and stop
 * it. Nothing is remembered between the calls: each one looks up the editor and the header afresh.
 */
#include "VekQoNavigationSkillSet.h"

#include "VekCommandHeader.h"
#include "VekFrmEditor.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoNavigationSkillSet, 1, VekQoSkillSet, "VekNull")
VekQoImplementBOA(VekIQoSkillSet, VekQoNavigationSkillSet, IID_VekIQoSkillSet)

namespace {
VekBaseUnknown* CreateNavigationSkillSet() { return new (std::nothrow) VekQoNavigationSkillSet(); }
const char kNavigationHeader[] = "VekIVNavigation_v3_Hdr";
}  // namespace

VekQoRegisterAdhesion(VekIQoSkillSet, VekQoNavigationSkillSet)
VekQoRegisterComponent("VekQoNavigationSkillSet", &CreateNavigationSkillSet)

HRESULT VekQoNavigationSkillSet::Name(VekUnicodeString& out) const {
  out = "Navigate (new)";
  return S_OK;
}

HRESULT VekQoNavigationSkillSet::IconName(VekUnicodeString& out) const {
  out = "Navigate_icon";
  return S_OK;
}

HRESULT VekQoNavigationSkillSet::TintColor(int& r, int& g, int& b, int& a) const {
  r = 32, g = 212, b = 211, a = 255;
  return S_OK;
}

HRESULT VekQoNavigationSkillSet::Activate() { return Resume(); }

HRESULT VekQoNavigationSkillSet::Deactivate() { return Pause(); }

HRESULT VekQoNavigationSkillSet::Resume() { return StartCmdFromHeaderId(kNavigationHeader); }

HRESULT VekQoNavigationSkillSet::Pause() { return StopCmdFromHeaderId(kNavigationHeader); }

// The activation methods here leave the inherited _state untouched, so the state is refused rather
// than reported stale.
HRESULT VekQoNavigationSkillSet::State(SkillSetState&) const { return E_FAIL; }

HRESULT VekQoNavigationSkillSet::FunctionsHeaders(VekListValVekString&) const { return E_FAIL; }

// S_OK means that the default command was set or that the command started, so it does not prove a
// running command. Without an editor the start alone decides the result.
HRESULT VekQoNavigationSkillSet::StartCmdFromHeaderId(const VekString& id) {
  HRESULT result = E_FAIL;
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (editor && header) {
    editor->SetDefaultCommand(id);
    result = S_OK;
  }
  // A header in a non-zero state is not started a second time, which makes repeated Resume calls
  // harmless.
  if (header && header->GetCmdState() == 0) {
    header->BecomeAvailable();
    if (header->StartCommand()) result = S_OK;
  }
  return result;
}

HRESULT VekQoNavigationSkillSet::StopCmdFromHeaderId(const VekString& id) {
  HRESULT result = E_FAIL;
  if (VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor()) {
    // Happens before the header lookup, so the default goes away even when the id finds no header.
    editor->UnsetDefaultCommand();
    result = S_OK;
  }
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (header && header->GetCmdState() != 0) {
    VekCommandHeader::StopCommand(header);
    result = S_OK;
  }
  return result;
}
