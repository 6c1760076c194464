/*
 * Passes the current trigger state to a drag recognizer as a button event, and turns points into
 * numbers by projecting onto a line, reading one coordinate and rescaling linearly.
 */
#include "VekQoSliderManipShared.h"

#include <cmath>
#include <new>

#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"

void VekQoSliderManipShared::ReadTrigger(VekIVSpatialDragGestureRecognizer* recognizer) {
  if (!recognizer) return;
  unsigned int state = 0;
  if (FAILED(VekImmersiveServices::GetButtonState(recognizer->TriggerAtomicID(), state))) return;
  auto* args = new (std::nothrow)
      IVDeviceButtonEvtArgs(IVDeviceHandleEvents::IVDeviceButtonUpdated(), recognizer->TriggerAtomicID(), state);
  if (!args) return;
  recognizer->OnButtonEvent(nullptr, args);
  args->Release();
}

VekMathPoint VekQoSliderManipShared::ProjectOnLine(const VekMathPoint& p, const VekMathPoint& a, const VekMathPoint& b) {
  const VekMathVector along = b - a;
  const double squared = along.SquareNorm();
  double t = squared > 0.0 ? (p - a).Dot(along) / squared : 0.0;
  // Overflow in the dot product or squared length can make t infinite or NaN; the result is then
  // a.
  if (!std::isfinite(t)) t = 0.0;
  return a + along * t;
}

double VekQoSliderManipShared::AlongAxis(const VekMathPoint& p, const VekMathVector& direction) {
  // Only the positive unit axes match: (-1, 0, 0) gives 0.
  if (direction == VekMathVector(1.0, 0.0, 0.0)) return p.GetX();
  if (direction == VekMathVector(0.0, 1.0, 0.0)) return p.GetY();
  if (direction == VekMathVector(0.0, 0.0, 1.0)) return p.GetZ();
  return 0.0;
}

double VekQoSliderManipShared::MapRange(double x, double a, double b, double c, double d) {
  if (b - a == 0.0) return 0.0;
  // MapRange(5, 0, 10, 100, 200) gives 100 + 100 / 10 * 5 = 150; x outside a..b is extrapolated,
  // not clamped.
  return c + (d - c) / (b - a) * (x - a);
}
