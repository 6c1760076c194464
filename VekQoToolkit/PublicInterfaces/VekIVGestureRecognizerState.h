/*
 * The values SetState takes to choose which notification and event go out; a recognizer's state
 * field starts at Unknown.
 */
#pragma once
// Recognition states of every gesture recognizer.
enum VekIVGestureRecognizerState : int {
  IVGestureRecognizerStateUnknown = 0,
  IVGestureRecognizerStatePossible = 1,
  IVGestureRecognizerStateBegan = 2,
  IVGestureRecognizerStateChanged = 3,
  IVGestureRecognizerStateEnded = 4,
  IVGestureRecognizerStateFailed = 5,
  IVGestureRecognizerStateCancelled = 6,
  IVGestureRecognizerStateRecognized = 7
};
