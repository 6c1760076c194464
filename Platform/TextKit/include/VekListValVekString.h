#pragma once
// List of 8-bit strings, positions from 1 (see VekListVal).
#include "VekListVal.h"
#include "VekString.h"

typedef VekListVal<VekString> VekListValVekString;
