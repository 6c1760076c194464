#include "VekQoDefaultController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoDefaultController, 1, VekQoController, "VekNull")

VekQoDefaultController::VekQoDefaultController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel)
    : VekQoController(name, hand, showCustomModel) {}

VekQoDefaultController::~VekQoDefaultController() = default;

HRESULT VekQoDefaultController::DisplayTriggerName(const VekUnicodeString& text, unsigned char highlighted) {
  return VekQoController::DisplayTriggerName(text, highlighted);
}
HRESULT VekQoDefaultController::DisplayGripName(const VekUnicodeString& text, unsigned char highlighted) {
  return VekQoController::DisplayGripName(text, highlighted);
}
HRESULT VekQoDefaultController::DisplayMenuName(const VekUnicodeString& text) {
  return VekQoController::DisplayMenuName(text);
}
HRESULT VekQoDefaultController::RemoveMenuName() { return VekQoController::RemoveMenuName(); }
HRESULT VekQoDefaultController::RemoveTriggerName() { return VekQoController::RemoveTriggerName(); }
HRESULT VekQoDefaultController::RemoveGripName() { return VekQoController::RemoveGripName(); }
