#pragma once
// Children one after another along a direction, each box's extent along it
// plus the spacing apart; the first at the father's origin. The direction is
// zero until SetDir: updating before answers E_FAIL and moves nothing.
#include "VekMathVector.h"
#include "VekQoManipulatorLayout.h"

class VekQoManipulatorDirectionalLayout : public VekQoManipulatorLayout {
  VekDeclareClass;
  explicit VekQoManipulatorDirectionalLayout(const VekUnicodeString& name);

  // E_FAIL unless |v| > 0; kept as given (not normalised). update != 0 runs Update.
  HRESULT SetDir(const VekMathVector& v, unsigned char update);
  // E_FAIL unless s > 0.
  HRESULT SetSpacing(double s, unsigned char update);
  VekMathVector Dir() const { return _dir; }
  double Spacing() const { return _spacing; }

protected:
  HRESULT UpdateInternal() override;
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args) override;

private:
  double _spacing = 0.0;
  VekMathVector _dir;
};
