#pragma once
// The dominant direction of an analog pad gesture.
enum IVAnalogGestureType {
  IVAnalogGestureTypeNone = 0,
  IVAnalogGestureTypeXAxis = 2,
  IVAnalogGestureTypeYAxis = 3,
};
