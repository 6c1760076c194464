#pragma once
// List of ints, positions counted from 1 (see VekListVal).
#include "VekListVal.h"

typedef VekListVal<int> VekRawCollint;
