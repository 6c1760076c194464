#pragma once
// The two-handed trigger gesture as gesture states, for the change of distance between the hands (a pinch):
// one trigger held is Possible, both held Began, moving either hand while
// both are held Changed, releasing one of two Ended, releasing the only one
// held Cancelled. The father reads the hands' poses from the base in its
// callbacks.
#include "VekIVTwoHandedGestureRecognizer.h"

class VekIVSpatialPinchGestureRecognizer : public VekIVTwoHandedGestureRecognizer {
  VekDeclareClass;

  // Enters Possible at once: the father receives it during construction.
  explicit VekIVSpatialPinchGestureRecognizer(VekCommand* father);
  ~VekIVSpatialPinchGestureRecognizer() override;

  // Distance between the hands now over the distance at the start; 0.0 when
  // that is 0.0.
  float Scale();
  // Distance now over the distance at the previous update; 0.0 when that is 0.0.
  float IterativeScale();

protected:
  unsigned char Debug() override;
  // Back to Unknown after the end.
  void OnTwoHandedGestureUnknown() override;
  void OnTwoHandedGesturePossible() override;
  void OnTwoHandedGestureBegan() override;
  void OnTwoHandedGestureChanged() override;
  void OnTwoHandedGestureEnded() override;
  void OnTwoHandedGestureCanceled() override;
};
