/*
 * Registers a VekQoController subclass that adds no behaviour here: construction and the three
 * label removals go straight to the base, and no custom rep is created.
 */
#include "VekQoWMRController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoWMRController, 1, VekQoController, "VekNull")

VekQoWMRController::VekQoWMRController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekQoController(name, hand, showCustomModel) {}

VekQoWMRController::~VekQoWMRController() = default;

HRESULT VekQoWMRController::RemoveMenuName() { return VekQoController::RemoveMenuName(); }
HRESULT VekQoWMRController::RemoveTriggerName() { return VekQoController::RemoveTriggerName(); }
HRESULT VekQoWMRController::RemoveGripName() { return VekQoController::RemoveGripName(); }
