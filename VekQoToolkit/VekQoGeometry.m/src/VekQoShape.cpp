/*
 * Gives the defaults for shapes that override nothing: a default placement, refused moves,
 * emptiness and no contained point.
 */
#include "VekQoShape.h"

VekMathTransformation VekQoShape::Position() const { return VekMathTransformation(); }
HRESULT VekQoShape::SetPosition(const VekMathTransformation&) { return E_NOTIMPL; }
HRESULT VekQoShape::Apply(const VekMathTransformation&) { return E_NOTIMPL; }
unsigned char VekQoShape::IsEmpty() const { return 1; }
unsigned char VekQoShape::IsContaining(const VekMathPoint&) const { return 0; }
