#pragma once
// Evaluation of a curve: points at parameters.
#include "VekCurve.h"
#include "VekHResult.h"

class VekCrvEvalCommand {
public:
  explicit VekCrvEvalCommand(const VekCurve* curve) : _curve(curve) {}
  // The point at the parameter (taken at the nearer end outside the limits);
  // E_FAIL, the point untouched, without a curve.
  HRESULT EvalPoint(const double& parameter, VekMathPoint& point) const {
    if (!_curve) return E_FAIL;
    point = _curve->Evaluate(parameter);
    return S_OK;
  }

private:
  const VekCurve* _curve;
};
