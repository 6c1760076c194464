/*
 * Gives VekQoController a VekQoLogitechInkVRControllerRep as its custom model, and hands
 * construction and label removal to that base unchanged.
 */
#include "VekQoVRInkController.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoLogitechInkVRControllerRep.h"

VekQoImplementClass(VekQoVRInkController, 1, VekQoController, "VekNull")

VekQoVRInkController::VekQoVRInkController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekQoController(name, hand, showCustomModel) {}

VekQoVRInkController::~VekQoVRInkController() = default;

VekQoControllerRep* VekQoVRInkController::CreateCustomControllerRep() {
  // Null when the allocation is refused, since the nothrow form does not throw; the caller has to
  // check for it.
  return new (std::nothrow) VekQoLogitechInkVRControllerRep();
}

HRESULT VekQoVRInkController::RemoveMenuName() { return VekQoController::RemoveMenuName(); }
HRESULT VekQoVRInkController::RemoveTriggerName() { return VekQoController::RemoveTriggerName(); }
HRESULT VekQoVRInkController::RemoveGripName() { return VekQoController::RemoveGripName(); }
