#pragma once
// Manipulator state notification: kept for receivers that test for it; nothing sends it.
#include "VekQoManipulatorNotification.h"

class VekQoManipulatorGeomAreaUpdatedNotification : public VekQoManipulatorNotification {
  VekDeclareClass;
  VekQoManipulatorGeomAreaUpdatedNotification() = default;
  ~VekQoManipulatorGeomAreaUpdatedNotification() override = default;
};
