#pragma once
// The two-handed trigger gesture as gesture states, for moving both hands together (a pan):
// one trigger held is Possible, both held Began, moving either hand while
// both are held Changed, releasing one of two Ended, releasing the only one
// held Cancelled. The father reads the hands' poses from the base in its
// callbacks.
#include "VekIVTwoHandedGestureRecognizer.h"

class VekIVSpatialPanGestureRecognizer : public VekIVTwoHandedGestureRecognizer {
  VekDeclareClass;

  // Enters Possible at once: the father receives it during construction.
  explicit VekIVSpatialPanGestureRecognizer(VekCommand* father);
  ~VekIVSpatialPanGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnTwoHandedGesturePossible() override;
  void OnTwoHandedGestureBegan() override;
  void OnTwoHandedGestureChanged() override;
  void OnTwoHandedGestureEnded() override;
  void OnTwoHandedGestureCanceled() override;
};
