#pragma once
// The value list of faces (positions from 1) that a box hands out.
#include "VekListVal.h"

#include "VekQoFace.h"
using VekListValVekQoFace = VekListVal<VekQoFace>;
