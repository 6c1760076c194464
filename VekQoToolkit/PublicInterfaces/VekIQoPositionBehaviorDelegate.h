#pragma once
// What a position behaviour asks of its manipulator: go to `in`; `out` is
// the pose really reached.
#include "VekBaseUnknown.h"
#include "VekMathTransformation.h"
#include "VekVar.h"

extern const IID IID_VekIQoPositionBehaviorDelegate;

class VekIQoPositionBehaviorDelegate : public VekBaseUnknown {
  VekDeclareClass;
  virtual HRESULT SetPositionDelegation(const VekMathTransformation& in, VekMathTransformation& out) = 0;
};
VekDeclareHandler(VekIQoPositionBehaviorDelegate);
