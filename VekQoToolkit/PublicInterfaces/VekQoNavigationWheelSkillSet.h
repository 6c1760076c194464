#pragma once
// The default skill set of a session: a wheel of the fly, walk and teleport
// commands ("VekIVFlyHdr", "VekIVWalkHdr", "VekIVTeleportHdr"), with the
// navigation skill set's icon and colour and its name from the catalog
// "VekQoNavigationWheelSkillSet". Pausing it also switches the scenario's
// navigation off. Made by class name.
#include "VekQoHeaderWheelSkillSet.h"

class VekQoNavigationWheelSkillSet : public VekQoHeaderWheelSkillSet {
  VekDeclareClass;
  VekQoNavigationWheelSkillSet() = default;
  ~VekQoNavigationWheelSkillSet() override = default;

  // Appends the catalog's "SkillSetName" (empty without one). S_OK.
  HRESULT Name(VekUnicodeString& out) const override;
  HRESULT IconName(VekUnicodeString& out) const override;
  HRESULT TintColor(int& r, int& g, int& b, int& a) const override;
  // Navigation off (through an existing session controller only), then the
  // wheel's pause: its status.
  HRESULT Deactivate() override;
  HRESULT Pause() override;
  // Appends the three headers and makes those that exist available. S_OK.
  HRESULT WheelHeaders(VekListValVekUnicodeString& out) const override;
};
