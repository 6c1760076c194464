#pragma once
#include "VekListPtrVekQoManipulator.h"
#include "VekMathTransformation.h"

class VekQoManipulatorsServices {
public:
  // The manipulator whose activation area is nearest to t's origin (areas made
  // on demand); ties go to the first. Null entries and manipulators without
  // area are skipped; null when none is left.
  static VekQoManipulator* GetClosestManipulator(const VekMathTransformation& t,
                                                 const VekListPtrVekQoManipulator& list);
};
