/*
 * Implements only the class metadata of a command derived from VekCommand.
 */
#include "VekQoSkillSetCmd.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoSkillSetCmd, 1, VekCommand, "VekNull")
