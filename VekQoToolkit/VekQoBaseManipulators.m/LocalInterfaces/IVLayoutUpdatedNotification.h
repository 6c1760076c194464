#pragma once
// Sent by a layout to its manipulator after each successful update.
#include "VekNotification.h"

class IVLayoutUpdatedNotification : public VekNotification {
  VekDeclareClass;
  IVLayoutUpdatedNotification() : VekNotification(0) {}
  ~IVLayoutUpdatedNotification() override = default;
};
