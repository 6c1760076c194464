#pragma once
// The scenario's navigation behaviour ("IVSUINavigationBehaviour"): one
// behaviour whose navigation mode is chosen by name.
#include "IVISUIBehaviour.h"

extern const IID IID_IVISUINavigationBehaviour;

class IVISUINavigationBehaviour : public IVISUIBehaviour {
  VekDeclareClass;
  // S_OK when the mode is known ("Fly", "Walk", "Teleport", "Examine" in the
  // stand-in); E_FAIL and the mode unchanged otherwise.
  virtual HRESULT SetNavigationMode(const VekUnicodeString& mode) = 0;
  virtual VekUnicodeString GetNavigationMode() = 0;
};
VekDeclareHandler(IVISUINavigationBehaviour);
