/*
 * Holds a position and passes it to the owning manipulator. SetPosition merely stores it; Update,
 * or SetPositionInternal with update 1, hands it on.
 */
#include "VekQoPositionComponent.h"

#include "VekQoClassMacros.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoPositionComponent, 1, VekQoManipulatorComponent, "VekNull")

VekQoPositionComponent::VekQoPositionComponent(const VekUnicodeString& name) : VekQoManipulatorComponent(name) {
  Subscribe(VekQoSceneController::QoExecutionStep3);
}

HRESULT VekQoPositionComponent::SetPosition(const VekMathTransformation& t) {
  _position = t;
  return S_OK;
}

HRESULT VekQoPositionComponent::SetPositionInternal(const VekMathTransformation& t, unsigned char update) {
  // Stored first, because Update reads the field. A missing owner makes Update fail, but the
  // result here is still S_OK.
  _position = t;
  if (update == 1) Update();
  return S_OK;
}

HRESULT VekQoPositionComponent::Update() {
  VekQoManipulator* owner = Owner();
  return owner ? owner->SetPosition(_position, 1) : E_FAIL;
}
