#pragma once
// List of doubles, positions counted from 1 (see VekListVal).
#include "VekListVal.h"

typedef VekListVal<double> VekRawColldouble;
