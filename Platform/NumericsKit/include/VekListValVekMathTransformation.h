#pragma once
// List of transformations, positions from 1 (see VekListVal).
#include "VekListVal.h"
#include "VekMathTransformation.h"

typedef VekListVal<VekMathTransformation> VekListValVekMathTransformation;
