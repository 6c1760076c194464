#pragma once
// Manipulator state notification: sent to the father after Preactivate.
#include "VekQoManipulatorNotification.h"

class VekQoManipulatorPreactivatedNotification : public VekQoManipulatorNotification {
  VekDeclareClass;
  VekQoManipulatorPreactivatedNotification() = default;
  ~VekQoManipulatorPreactivatedNotification() override = default;
};
