#pragma once
// The navigation skill set, "Navigate (new)": resuming it starts the command
// of the header "VekIVNavigation_v3_Hdr" and makes that header the current
// editor's default command; pausing it stops that command and clears the
// default. Its state is not recorded: State fails.
#include "VekQoSkillSet.h"
#include "VekString.h"

class VekQoNavigationSkillSet : public VekQoSkillSet {
  VekDeclareClass;
  VekQoNavigationSkillSet() = default;
  ~VekQoNavigationSkillSet() override = default;

  HRESULT Name(VekUnicodeString& out) const override;
  HRESULT IconName(VekUnicodeString& out) const override;
  HRESULT TintColor(int& r, int& g, int& b, int& a) const override;
  // The same as Resume.
  HRESULT Activate() override;
  // The same as Pause.
  HRESULT Deactivate() override;
  HRESULT Pause() override;
  HRESULT Resume() override;
  // E_FAIL, nothing written.
  HRESULT State(SkillSetState& out) const override;
  // E_FAIL.
  HRESULT FunctionsHeaders(VekListValVekString& out) const override;

protected:
  // Resume and Pause for any header id: E_FAIL when neither the editor's default
  // command nor the command could be changed.
  HRESULT StartCmdFromHeaderId(const VekString& id);
  HRESULT StopCmdFromHeaderId(const VekString& id);
};
