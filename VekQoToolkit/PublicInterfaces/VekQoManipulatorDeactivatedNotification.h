#pragma once
// Manipulator state notification: sent to the father after Desactivate.
#include "VekQoManipulatorNotification.h"

class VekQoManipulatorDeactivatedNotification : public VekQoManipulatorNotification {
  VekDeclareClass;
  VekQoManipulatorDeactivatedNotification() = default;
  ~VekQoManipulatorDeactivatedNotification() override = default;
};
