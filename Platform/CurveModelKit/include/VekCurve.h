#pragma once
// A 3-D curve of the geometric modeller, made and removed by a curve factory.
// Parameters run over its limits; a parameter outside them is taken at the
// nearer end.
#include "VekBaseUnknown.h"
#include "VekCrvLimits.h"
#include "VekMathPoint.h"

class VekCurve : public VekBaseUnknown {
  VekDeclareClass;
  ~VekCurve() override = default;

  void GetLimits(VekCrvLimits& limits) const { limits = _limits; }
  virtual VekMathPoint Evaluate(double parameter) const = 0;

protected:
  explicit VekCurve(const VekCrvLimits& limits) : _limits(limits) {}
  double Clamp(double parameter) const {
    return parameter < _limits.GetLow() ? _limits.GetLow() : parameter > _limits.GetHigh() ? _limits.GetHigh() : parameter;
  }

private:
  VekCrvLimits _limits;
};
