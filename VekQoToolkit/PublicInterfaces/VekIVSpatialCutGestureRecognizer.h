#pragma once
// A cutting stroke: the hand's world locations from the press of the trigger
// to its release. The press is Began, each pose update during the stroke
// Changed; the release ends the stroke with Ended when more than 10 locations
// were taken (Failed otherwise), empties it and goes back to Possible. During
// the Ended notification the father can fit a plane through the stroke.
#include "VekIVGestureRecognizer.h"
#include "VekListValVekMathTransformation.h"
#include "VekMathPlane.h"
#include "VekMathVector.h"

class VekIVSpatialCutGestureRecognizer : public VekIVGestureRecognizer {
  VekDeclareClass;

  // Enter Possible at once: the father receives it during construction.
  explicit VekIVSpatialCutGestureRecognizer(VekCommand* father);
  VekIVSpatialCutGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVSpatialCutGestureRecognizer() override;

  // A stroke needs more locations than this to end in Ended.
  static constexpr int MinLocations = 10;

  // Press and release of the trigger, by the state the event carries.
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // A location more, while the stroke runs.
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int trackerId, void* data) override;

  unsigned int HandAtomicID() const { return _handAtomicId; }
  void SetHandAtomicID(unsigned int id) { _handAtomicId = id; }
  unsigned int TriggerAtomicID() const { return _triggerAtomicId; }
  void SetTriggerAtomicID(unsigned int id) { _triggerAtomicId = id; }
  int LocationCount() const { return _locations.Size(); }

  // The plane through the stroke's middle location square to its normal (see
  // ComputePlaneNormal); E_FAIL, `plane` untouched, without a normal or with
  // fewer than 3 locations.
  HRESULT ComputePlane(VekMathPlane& plane);

protected:
  unsigned char Debug() override;
  // The stroke cut into consecutive segments longer than 1.5, each adding the
  // cross product of the controller's third axis at its start with its
  // direction: the sum, normalised. E_FAIL, `normal` untouched, for a stroke
  // not longer than 30.0 in all or whose segments give no normal.
  HRESULT ComputePlaneNormal(VekMathVector& normal);
  // 1 with more than MinLocations locations.
  unsigned char HasEnoughData() const { return _locations.Size() > MinLocations ? 1 : 0; }
  // S_OK.
  HRESULT StoreLocation(VekMathTransformation& location);
  HRESULT ResetData();

private:
  // Appends the hand's world location; false when it cannot be read.
  bool TakeLocation();

  unsigned int _lastButtonState = 0;
  unsigned int _handAtomicId = 0xFFFFFFFFu;
  unsigned int _triggerAtomicId = 0xFFFFFFFFu;
  VekListValVekMathTransformation _locations;
};
