#pragma once
// List of points, positions from 1 (see VekListVal).
#include "VekListVal.h"
#include "VekMathPoint.h"

typedef VekListVal<VekMathPoint> VekListValVekMathPoint;
