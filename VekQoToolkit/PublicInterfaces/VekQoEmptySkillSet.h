#pragma once
// A skill set with nothing in it, "EmptySkillset", offered when the switch
// QO_ADD_EMPTY_SKILLSET is set. Made by class name only
// (VekInstantiateComponent("VekQoEmptySkillSet", IID_VekIQoSkillSet, ...)).
#include "VekQoSkillSet.h"

class VekQoEmptySkillSet : public VekQoSkillSet {
  VekDeclareClass;
  HRESULT Name(VekUnicodeString& out) const override;

  // The creation function registered under the class name: a new instance.
  static VekBaseUnknown* CreateInstance();

private:
  VekQoEmptySkillSet() = default;
};
