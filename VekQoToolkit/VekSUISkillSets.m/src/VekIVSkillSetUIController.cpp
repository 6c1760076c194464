#include "VekIVSkillSetUIController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVSkillSetUIController, 1, VekIVUIController, "VekNull")

VekIVSkillSetUIController::VekIVSkillSetUIController(VekCommand* father)
    : VekIVUIController(father, "VekIVSkillSetUIController") {}

// The skill sets, the smart-menu button and air grab are built on top of the
// base controller's user interface; they come with the skill-set machinery.
HRESULT VekIVSkillSetUIController::Start() { return VekIVUIController::Start(); }

HRESULT VekIVSkillSetUIController::Stop() { return VekIVUIController::Stop(); }
