/*
 * Gives VekQoController a VekQoViveControllerRep as its custom model, and hands construction and
 * label removal to that base unchanged.
 */
#include "VekQoHTCController.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoViveControllerRep.h"

VekQoImplementClass(VekQoHTCController, 1, VekQoController, "VekNull")

VekQoHTCController::VekQoHTCController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekQoController(name, hand, showCustomModel) {}

VekQoHTCController::~VekQoHTCController() = default;

VekQoControllerRep* VekQoHTCController::CreateCustomControllerRep() {
  // A refused allocation yields null instead of an exception, so the caller must be ready for a
  // null rep.
  return new (std::nothrow) VekQoViveControllerRep();
}

HRESULT VekQoHTCController::RemoveMenuName() { return VekQoController::RemoveMenuName(); }
HRESULT VekQoHTCController::RemoveTriggerName() { return VekQoController::RemoveTriggerName(); }
HRESULT VekQoHTCController::RemoveGripName() { return VekQoController::RemoveGripName(); }
