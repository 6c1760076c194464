#pragma once
// Detects a stroke of one hand along one of a list of candidate directions.
// The hand's movement since the gesture began is projected on the plane
// through the began point square to Plane(); a candidate qualifies when the
// hand stays nearer the plane than the projection max and the projected
// movement is along it (cosine above the threshold), fast enough (length per
// clock unit above the speed) and long enough (above the radius). The
// qualifying candidate with the largest projection is the detected direction;
// each time it differs from the last one (the zero vector when none
// qualifies) the recognizer enters Changed.
//
// Without a button (id 0xFFFFFFFF) every move of the hand is looked at; with
// one, only moves while it is held. The candidates are kept as given: they are
// compared through unit copies, and Direction() answers the candidate itself.
#include "VekIVSingleHandedGestureRecognizer.h"
#include "VekListValVekMathVector.h"
#include "VekMathVector.h"

class VekIVMultiDirectionalGestureRecognizer : public VekIVSingleHandedGestureRecognizer {
  VekDeclareClass;

  // Enter Possible at once: the father receives it during construction.
  explicit VekIVMultiDirectionalGestureRecognizer(VekCommand* father);
  VekIVMultiDirectionalGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVMultiDirectionalGestureRecognizer() override;

  // Candidates, from position 1; they take effect at the next detection.
  void AddDirection(VekMathVector& direction) { _directions.Append(direction); }
  void AddDirections(VekListValVekMathVector& directions);
  // The first equal candidate, when there is one.
  void RemoveDirection(VekMathVector& direction) { _directions.RemovePosition(_directions.Locate(direction)); }
  // Out of 1 to the count: nothing.
  void RemovePosition(int position) { _directions.RemovePosition(position); }
  void RemoveAll() { _directions.RemoveAll(); }
  const VekListValVekMathVector& Directions() const { return _directions; }

  // The last detected direction; (0, 0, 0) when none.
  VekMathVector Direction() const { return _direction; }

  // Stored as given.
  VekMathVector Plane() const { return _plane; }
  void SetPlane(const VekMathVector& normal) { _plane = normal; }
  double DetectionRadius() const { return _detectionRadius; }
  void SetDetectionRadius(double radius) { _detectionRadius = radius; }
  double DetectionThreshold() const { return _detectionThreshold; }
  void SetDetectionThreshold(double cosine) { _detectionThreshold = cosine; }
  double DetectionSpeed() const { return _detectionSpeed; }
  void SetDetectionSpeed(double speed) { _detectionSpeed = speed; }
  double ProjectionMax() const { return _projectionMax; }
  void SetProjectionMax(double distance) { _projectionMax = distance; }

protected:
  unsigned char Debug() override;
  void OnMoveOver() override;
  void OnDragChanged() override;
  // Takes a sample and measures the movement since the began sample.
  void DetectDirection();

private:
  VekListValVekMathVector _directions;
  VekMathVector _direction;
  VekMathVector _plane;
  double _detectionRadius = 0.0;
  double _detectionThreshold = 0.0;
  double _detectionSpeed = 0.0;
  double _projectionMax = 0.0;
};
