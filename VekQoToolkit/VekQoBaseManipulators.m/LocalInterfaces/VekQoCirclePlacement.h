#pragma once
// The placement rule shared by the cross and radial layouts.
#include "VekMathVector.h"

class VekQoManipulator;

// Puts the child at angle theta on the circle (the reference direction turned
// by -theta about the plane's normal through the origin); with pullIn the
// radius shrinks by half the larger side of the child's box. Orientation kept.
void VekQoPlaceOnCircle(VekQoManipulator* child, const VekMathVector& plane, const VekMathVector& refDirection,
                        double radius, bool pullIn, double theta);
// Stores v normalised; E_FAIL, target kept, for a vector without direction.
HRESULT VekQoStoreUnit(VekMathVector& target, const VekMathVector& v);
