#pragma once
// What the slider and the three-axis slider share: reading the trigger for
// their drag recognizer, the hand measured along a bar, and their
// notifications made on first use.
#include <new>

#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekIVSpatialDragGestureRecognizer;

namespace VekQoSliderManipShared {
// Lets the recognizer read its trigger now, as at a button event. Stopped
// while another recognizer handles the trigger's release, it would keep a
// drag that is over and never begin the next one; reading the trigger ends
// that drag (its ended notification) when the trigger is up.
void ReadTrigger(VekIVSpatialDragGestureRecognizer* recognizer);

// The orthogonal projection of p on the line through a and b; a itself when
// the two coincide.
VekMathPoint ProjectOnLine(const VekMathPoint& p, const VekMathPoint& a, const VekMathPoint& b);

// The point's coordinate along an axis direction ((1, 0, 0), (0, 1, 0) or
// (0, 0, 1) exactly); 0.0 for any other direction.
double AlongAxis(const VekMathPoint& p, const VekMathVector& direction);

// x carried from [a, b] onto [c, d]; 0.0 when b equals a.
double MapRange(double x, double a, double b, double c, double d);

// The object in the slot, made there on the first call; null when it cannot be made.
template <class N>
N* MadeOnDemand(N*& slot) {
  if (!slot) slot = new (std::nothrow) N();
  return slot;
}
// Gives up the slot's reference, if any, and empties it.
template <class T>
void ReleaseSlot(T*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}
}  // namespace VekQoSliderManipShared
