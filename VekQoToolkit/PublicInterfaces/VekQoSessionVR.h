#pragma once
// The session object of a VR session ("VRSession"); switching it does nothing more.
#include "VekQoSession.h"

class VekQoSessionVR : public VekQoSession {
  VekDeclareClass;
  explicit VekQoSessionVR(const VekUnicodeString& name);
  ~VekQoSessionVR() override = default;

protected:
  // Both S_FALSE.
  HRESULT OnActivate() override;
  HRESULT OnDeactivate() override;
};
