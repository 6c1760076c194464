/*
 * Picks from a list the manipulator whose activation area lies nearest to a transformation, or
 * null when no entry has an area.
 */
#include "VekQoManipulatorsServices.h"

#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"

VekQoManipulator* VekQoManipulatorsServices::GetClosestManipulator(const VekMathTransformation& t,
                                                                   const VekListPtrVekQoManipulator& list) {
  double best = -1.0;
  VekQoManipulator* result = nullptr;
  for (int i = 1; i <= list.Size(); ++i) {
    VekQoManipulator* m = list[i];
    if (!m) continue;
    VekQoGeometricalArea* area = m->GeometricalArea(1);
    if (!area) continue;
    double d = area->DistanceToActivationArea(t);
    // A negative best gives way to the next distance, and a negative distance never replaces a
    // valid one: -1, 5, 3 gives 3.
    if (best < 0.0 || (d >= 0.0 && d < best)) {
      best = d;
      result = m;
    }
  }
  return result;
}
