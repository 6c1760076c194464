/*
 * One gesture sample, a position with its time, whose copies take over both values.
 */
#include "VekIVGestureData.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVGestureData, 1, VekBaseUnknown, "VekNull")

VekIVGestureData::VekIVGestureData() = default;

// The base is default-constructed, not copied: only position and time come from the source.
VekIVGestureData::VekIVGestureData(const VekIVGestureData& other)
    : VekBaseUnknown(), _position(other._position), _time(other._time) {}

VekIVGestureData& VekIVGestureData::operator=(const VekIVGestureData& other) {
  if (this == &other) return *this;
  _position = other._position;
  _time = other._time;
  return *this;
}

VekIVGestureData::~VekIVGestureData() = default;
