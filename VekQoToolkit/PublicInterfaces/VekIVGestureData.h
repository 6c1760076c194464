#pragma once
// One timed tracker sample of a gesture: a pose and the system time
// (VisGetSystemTime) at which it was taken.
#include "VekBaseUnknown.h"
#include "VekMathTransformation.h"

class VekIVGestureData : public VekBaseUnknown {
  VekDeclareClass;

  // Identity pose; the creator sets the time before the sample is used.
  VekIVGestureData();
  VekIVGestureData(const VekIVGestureData& other);
  VekIVGestureData& operator=(const VekIVGestureData& other);
  ~VekIVGestureData() override;

  VekMathTransformation Position() const { return _position; }
  void SetPosition(const VekMathTransformation& position) { _position = position; }
  long long Time() const { return _time; }
  void SetTime(const long long& time) { _time = time; }

private:
  VekMathTransformation _position;
  long long _time = 0;
};
