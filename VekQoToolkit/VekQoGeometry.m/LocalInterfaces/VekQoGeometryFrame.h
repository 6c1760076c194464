#pragma once
// The unit frame of a box or face. An edge without direction (length 0) takes
// a completed one: the cross product of the other two, or, when that has no
// direction either, any orthonormal completion, so that degenerate boxes keep
// a frame and nothing computed from it is NaN.
#include "VekHResult.h"
#include "VekListVal.h"
#include "VekMathAxis.h"
#include "VekMathVector.h"

struct VekQoGeometryFrame {
  VekMathVector unit[3];
  double length[3];
};

// Edges in order U, V, W (a face passes a zero W and gets its unit normal).
VekQoGeometryFrame VekQoMakeGeometryFrame(const VekMathVector& u, const VekMathVector& v, const VekMathVector& w);

inline VekMathAxis VekQoFrameAxis(const VekMathPoint& origin, const VekQoGeometryFrame& f) {
  return VekMathAxis(origin, f.unit[0], f.unit[1], f.unit[2]);
}

// Equality of one coordinate, relative to x: |x - y| < (|x| + e) f, with e the default
// tolerance's length and f its angle tolerance (a pure number).
bool VekQoNearlyEqual(double x, double y);

// The corner nearest to p (the first of equally near ones).
VekMathPoint VekQoClosestCorner(const VekListVal<VekMathPoint>& corners, const VekMathPoint& p);

// Runs step on each corner in order, stopping at the first result other than S_OK.
template <class Step>
HRESULT VekQoEachCorner(const VekListVal<VekMathPoint>& corners, Step step) {
  HRESULT hr = S_OK;
  for (int i = 1; i <= corners.Size(); ++i) {
    hr = step(corners[i]);
    if (hr != S_OK) break;
  }
  return hr;
}
