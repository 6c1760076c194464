// A skill set of the host's own, "HostSkillset", which a script offers with
// `delegate skillsets VekQoSimSkillSet`: the UI controller makes it by class
// name as it makes the toolkit's. It has nothing to show; it only takes its
// turn among the others (activated, paused, resumed, deactivated).
#include <new>

#include "VekFillDictionary.h"
#include "VekQoSkillSet.h"

class VekQoSimSkillSet : public VekQoSkillSet {
  VekDeclareClass;

public:
  VekQoSimSkillSet() = default;
  HRESULT Name(VekUnicodeString& out) const override {
    out = "HostSkillset";
    return S_OK;
  }
  HRESULT Activate() override { return S_OK; }
};

VekImplementClassFull(VekQoSimSkillSet, 1, VekQoSkillSet, "VekNull", "VekQoSessionSimulator", nullptr)

namespace {

VekBaseUnknown* MakeSimSkillSet() { return new (std::nothrow) VekQoSimSkillSet(); }
const int s_registration = (VekFillDictionary::RegisterFunctionCreation("VekQoSimSkillSet", &MakeSimSkillSet), 0);

}  // namespace
