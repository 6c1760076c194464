#pragma once
// The stylus device of a viz viewer: the direction in which it picks, in the
// frame of the tracked device ((0, 0, -1) unless set).
#include "VekBaseUnknown.h"
#include "VekMathVector.h"

class VisStylusDevice : public VekBaseUnknown {
  VekDeclareClass;
  VisStylusDevice() = default;
  ~VisStylusDevice() override = default;
  const VekMathVector& GetPickingDirection() const { return _direction; }
  void SetPickingDirection(const VekMathVector& d) { _direction = d; }

private:
  VekMathVector _direction{0.0, 0.0, -1.0};
};
