#pragma once
// Manipulator state notification: sent to the father after Activate.
#include "VekQoManipulatorNotification.h"

class VekQoManipulatorActivatedNotification : public VekQoManipulatorNotification {
  VekDeclareClass;
  VekQoManipulatorActivatedNotification() = default;
  ~VekQoManipulatorActivatedNotification() override = default;
};
