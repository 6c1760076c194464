#pragma once
// How texture coordinates are laid on a rep's faces. The stand-in computes
// nothing: faces keep the texture coordinates they were made with, and the
// operator only records that it was given (to reps and materials, which hold it).
#include "VekBaseUnknown.h"

class VekMappingOperator : public VekBaseUnknown {
  VekDeclareClass;
  VekMappingOperator() = default;
  ~VekMappingOperator() override = default;
};
