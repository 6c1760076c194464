#pragma once
// List of object pointers, positions from 1 (see VekListPtr). The list holds
// no references: whoever fills it says who owns what it points to.
#include "VekBaseUnknown.h"
#include "VekListPtr.h"

typedef VekListPtr<VekBaseUnknown> VekListPtrVekBaseUnknown;
