#pragma once
// A list of borrowed objects, positions from 1.
#include "VekBaseUnknown.h"
#include "VekListPtr.h"

typedef VekListPtr<VekBaseUnknown> VekListPtrVekBaseUnknown;
