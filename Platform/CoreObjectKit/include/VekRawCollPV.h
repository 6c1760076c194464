#pragma once
// A list of untyped pointers, positions from 1; it owns nothing.
#include "VekListPtr.h"

typedef VekListPtr<void> VekRawCollPV;
