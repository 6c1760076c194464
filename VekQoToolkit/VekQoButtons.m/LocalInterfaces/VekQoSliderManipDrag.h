#pragma once
// What the slider and the three-axis slider share about their drags: reading
// the trigger for their recognizer, and the hand measured along a bar.
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekIVSpatialDragGestureRecognizer;

namespace VekQoSliderManipDrag {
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
}  // namespace VekQoSliderManipDrag
