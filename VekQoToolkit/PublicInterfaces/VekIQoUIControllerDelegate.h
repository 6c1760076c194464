#pragma once
// The application's UI-controller delegate: how the application tailors the
// immersive user interface. The launchers create it by class name
// (VekInstantiateComponent with IID_VekIQoUIControllerDelegate) and hand it to
// the per-session UI controller.
#include "VekBaseUnknown.h"
#include "VekVar.h"

extern const IID IID_VekIQoUIControllerDelegate;

class VekIQoUIControllerDelegate : public VekBaseUnknown {
  VekDeclareClass;
  // Whether a tracked stylus should take over the primary hand.
  virtual HRESULT ShouldSupportStylus(unsigned char& out) const = 0;
};
VekDeclareHandler(VekIQoUIControllerDelegate);
