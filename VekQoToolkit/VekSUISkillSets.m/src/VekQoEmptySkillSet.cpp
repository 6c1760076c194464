/*
 * Supplies a skill set that defines nothing of its own here but a fixed name; icon, tint and state
 * handling come from VekQoSkillSet, whose Activate returns E_FAIL.
 */
#include "VekQoEmptySkillSet.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoEmptySkillSet, 1, VekQoSkillSet, "VekNull")
VekQoImplementBOA(VekIQoSkillSet, VekQoEmptySkillSet, IID_VekIQoSkillSet)

VekBaseUnknown* VekQoEmptySkillSet::CreateInstance() { return new (std::nothrow) VekQoEmptySkillSet(); }

VekQoRegisterAdhesion(VekIQoSkillSet, VekQoEmptySkillSet)
VekQoRegisterComponent("VekQoEmptySkillSet", &VekQoEmptySkillSet::CreateInstance)

HRESULT VekQoEmptySkillSet::Name(VekUnicodeString& out) const {
  out = "EmptySkillset";
  return S_OK;
}
