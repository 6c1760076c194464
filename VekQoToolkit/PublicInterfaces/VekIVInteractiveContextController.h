#pragma once
// Moves and animates the interaction context (the user's placement in the
// world). Each immersive command makes one lazily and releases it when it dies.
#include "VekBaseUnknown.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class VekIVInteractiveContextController : public VekBaseUnknown {
  VekDeclareClass;
  // One reference, identity transformations, no velocity.
  VekIVInteractiveContextController() = default;
  ~VekIVInteractiveContextController() override = default;
  VekIVInteractiveContextController(const VekIVInteractiveContextController&) = delete;
  VekIVInteractiveContextController& operator=(const VekIVInteractiveContextController&) = delete;

private:
  VekMathTransformation _animationStart;
  VekMathTransformation _animationEnd;
  VekMathTransformation _inertiaBase;
  VekMathVector _inertiaVelocity;
  double _inertiaDuration = 0.0;
};
