#pragma once
// A finger moving over the pad without pressing it: Began at the first touch,
// Changed at each move, Ended when the pad reads (0, 0) after a move (Failed
// otherwise, also at every further (0, 0) reading).
#include "VekIVAnalogGestureRecognizer.h"

class VekIVAnalogMoveOverGestureRecognizer : public VekIVAnalogGestureRecognizer {
  VekDeclareClass;

  explicit VekIVAnalogMoveOverGestureRecognizer(VekCommand* father);
  VekIVAnalogMoveOverGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVAnalogMoveOverGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnTouchPress() override;
  void OnMoveOver() override;
  void OnTouchRelease() override;
};
