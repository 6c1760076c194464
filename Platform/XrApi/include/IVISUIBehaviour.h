#pragma once
// A behaviour of an immersive scenario, found by name. The scenario calls Step
// once per rendered frame with the frame time (seconds) on each of its
// behaviours that is activated. Implemented by the platform's own behaviours
// and by the toolkit (basic object adapter).
#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

extern const IID IID_IVISUIBehaviour;

class IVISUIBehaviour : public VekBaseUnknown {
  VekDeclareClass;
  virtual VekUnicodeString GetName() = 0;
  virtual HRESULT Activate() = 0;
  virtual HRESULT Deactivate() = 0;
  virtual bool IsActivated() = 0;
  virtual void Step(double dt) = 0;
};
VekDeclareHandler(IVISUIBehaviour);
