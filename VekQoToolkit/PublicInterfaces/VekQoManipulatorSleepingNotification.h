#pragma once
// Manipulator state notification: sent to the father after Sleep.
#include "VekQoManipulatorNotification.h"

class VekQoManipulatorSleepingNotification : public VekQoManipulatorNotification {
  VekDeclareClass;
  VekQoManipulatorSleepingNotification() = default;
  ~VekQoManipulatorSleepingNotification() override = default;
};
