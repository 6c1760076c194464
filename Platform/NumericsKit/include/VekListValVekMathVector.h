#pragma once
// List of vectors, positions from 1 (see VekListVal).
#include "VekListVal.h"
#include "VekMathVector.h"

typedef VekListVal<VekMathVector> VekListValVekMathVector;
