/*
 * Gives skill sets their fallback behaviour: Resume, Pause and Deactivate just record a state,
 * which State hands back. Name and Activate fail, so a usable skill set has to override both.
 */
#include "VekQoSkillSet.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoSkillSet, 1, VekIQoSkillSet, "VekNull")

HRESULT VekQoSkillSet::Name(VekUnicodeString&) const { return E_FAIL; }

HRESULT VekQoSkillSet::IconName(VekUnicodeString& out) const {
  out = "DefaultSkillSetIcon_Pqx_emblem";
  return S_OK;
}

HRESULT VekQoSkillSet::TintColor(int& r, int& g, int& b, int& a) const {
  r = g = b = a = 255;
  return S_OK;
}

// Leaves _state as it was, so State still reports the last recorded change.
HRESULT VekQoSkillSet::Activate() { return E_FAIL; }

HRESULT VekQoSkillSet::Deactivate() {
  _state = SkillSetStateDeactivated;
  return S_OK;
}

HRESULT VekQoSkillSet::Pause() {
  _state = SkillSetStatePaused;
  return S_OK;
}

HRESULT VekQoSkillSet::Resume() {
  _state = SkillSetStateResumed;
  return S_OK;
}

HRESULT VekQoSkillSet::State(SkillSetState& out) const {
  out = _state;
  return S_OK;
}

HRESULT VekQoSkillSet::FunctionsHeaders(VekListValVekString&) const { return E_NOTIMPL; }
