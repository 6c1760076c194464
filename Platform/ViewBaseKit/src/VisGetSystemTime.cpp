/*
 * Reads the application's clock, so the time moves only as that clock does.
 */
#include "VisGetSystemTime.h"

#include "VekApplication.h"

long long VisGetSystemTime() { return VekApplication::CurrentTime(); }
