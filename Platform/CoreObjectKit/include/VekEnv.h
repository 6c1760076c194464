#pragma once
// The process environment.
#include "VekHResult.h"

// The variable's value, or null when it is not set.
const char* VekGetEnv(const char* name);
// S_OK and a copy of the value allocated with malloc (the caller frees it);
// E_FAIL and null when the variable is not set.
HRESULT VekGetEnvValue(const char* name, char** value);
// "NAME=VALUE" into the real process environment; 0 on success.
int VekPutEnv(const char* assignment);
