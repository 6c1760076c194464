#pragma once
// The skill sets' base: it records its state and answers the interface's
// defaults. It has no name and cannot be activated: a class that does not
// override Activate reports E_FAIL there.
#include "VekIQoSkillSet.h"

class VekQoSkillSet : public VekIQoSkillSet {
  VekDeclareClass;
  VekQoSkillSet() = default;
  ~VekQoSkillSet() override = default;

  // E_FAIL, nothing written.
  HRESULT Name(VekUnicodeString& out) const override;
  // "DefaultSkillSetIcon_Pqx_emblem".
  HRESULT IconName(VekUnicodeString& out) const override;
  // White, opaque.
  HRESULT TintColor(int& r, int& g, int& b, int& a) const override;
  // E_FAIL, state unchanged.
  HRESULT Activate() override;
  // Each records its state: deactivated, paused, resumed.
  HRESULT Deactivate() override;
  HRESULT Pause() override;
  HRESULT Resume() override;
  HRESULT State(SkillSetState& out) const override;
  // E_NOTIMPL.
  HRESULT FunctionsHeaders(VekListValVekString& out) const override;

private:
  SkillSetState _state = SkillSetStateInitial;
};
