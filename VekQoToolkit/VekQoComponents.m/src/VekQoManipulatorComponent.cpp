#include "VekQoManipulatorComponent.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoManipulatorComponent, 1, VekIVBaseCmd, "VekNull")

VekQoManipulatorComponent::VekQoManipulatorComponent(const VekUnicodeString& name)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, 3) {}

void VekQoManipulatorComponent::Tick(float, const VekQoSceneController::QoExecutionStep&) {}
