#pragma once
// List of strings, positions from 1.
#include "VekListVal.h"
#include "VekUnicodeString.h"

typedef VekListVal<VekUnicodeString> VekListValVekUnicodeString;
