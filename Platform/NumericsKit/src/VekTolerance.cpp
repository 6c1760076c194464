/*
 * Supplies one default tolerance, built on the first call.
 */
#include "VekTolerance.h"

const VekTolerance& VekGetDefaultTolerance() {
  static const VekTolerance tolerance(1e-6, 1e-9);
  return tolerance;
}
