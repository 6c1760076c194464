#pragma once
// The two-handed trigger gesture as gesture states, for turning the hands about each other (a rotation):
// one trigger held is Possible, both held Began, moving either hand while
// both are held Changed, releasing one of two Ended, releasing the only one
// held Cancelled. The father reads the hands' poses from the base in its
// callbacks.
#include "VekIVTwoHandedGestureRecognizer.h"

class VekIVSpatialRotateGestureRecognizer : public VekIVTwoHandedGestureRecognizer {
  VekDeclareClass;

  // Enters Possible at once: the father receives it during construction.
  explicit VekIVSpatialRotateGestureRecognizer(VekCommand* father);
  ~VekIVSpatialRotateGestureRecognizer() override;

protected:
  unsigned char Debug() override;
  void OnTwoHandedGesturePossible() override;
  void OnTwoHandedGestureBegan() override;
  void OnTwoHandedGestureChanged() override;
  void OnTwoHandedGestureEnded() override;
  void OnTwoHandedGestureCanceled() override;
};
