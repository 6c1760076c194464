#pragma once
// A list of object pointers, positions from 1; it holds no references.
#include "VekBaseUnknown.h"
#include "VekListPtr.h"

typedef VekListPtr<VekBaseUnknown> VekListPtrVekBaseUnknown;
