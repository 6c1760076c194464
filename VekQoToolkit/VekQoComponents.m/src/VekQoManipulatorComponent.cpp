#include "VekQoManipulatorComponent.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoManipulatorComponent, 1, VekCommand, "VekNull")

VekQoManipulatorComponent::VekQoManipulatorComponent(const VekUnicodeString& name)
    : VekCommand(nullptr, VekString(name.ConvertToChar())) {}

void VekQoManipulatorComponent::Tick(float, const VekQoSceneController::QoExecutionStep&) {}
