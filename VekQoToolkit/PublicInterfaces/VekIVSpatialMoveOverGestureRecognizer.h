#pragma once
// Follows one hand: Recognized, with a new sample, at every pose update while
// no drag of its button runs (nothing while that button is held).
#include "VekIVSingleHandedGestureRecognizer.h"

class VekIVSpatialMoveOverGestureRecognizer : public VekIVSingleHandedGestureRecognizer {
  VekDeclareClass;

  // Enter Possible at once: the father receives it during construction.
  explicit VekIVSpatialMoveOverGestureRecognizer(VekCommand* father);
  VekIVSpatialMoveOverGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVSpatialMoveOverGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnMoveOver() override;
};
