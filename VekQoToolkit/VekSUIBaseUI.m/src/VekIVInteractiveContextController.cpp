#include "VekIVInteractiveContextController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVInteractiveContextController, 1, VekBaseUnknown, "VekNull")
