#pragma once
// A drag of one hand while its button is held: Began at the press, Changed at
// each pose update while held, Ended at the release; Possible at every update
// without a drag. In the minimum-distance mode the drag only begins (Began)
// once the hand is 5.0 away from where the press found it, in the interaction
// context; a release before that still ends it (Ended without Began).
#include "VekIVSingleHandedGestureRecognizer.h"

class VekIVSpatialDragGestureRecognizer : public VekIVSingleHandedGestureRecognizer {
  VekDeclareClass;

  explicit VekIVSpatialDragGestureRecognizer(VekCommand* father);
  VekIVSpatialDragGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVSpatialDragGestureRecognizer() override;

  // The distance the hand must leave the press point by before the drag begins.
  static constexpr double MinRecognitionDistance = 5.0;

  // Switches the minimum-distance mode; S_OK.
  HRESULT ActivateMinRecognitionDistance(const unsigned char& on);

protected:
  unsigned char Debug() override;
  void OnMoveOver() override;
  void OnDragBegan() override;
  void OnDragChanged() override;
  void OnDragEnded() override;

private:
  unsigned char _minDistanceMode = 0;
  unsigned char _minDistanceReached = 0;
  VekMathTransformation _startLocation;
};
