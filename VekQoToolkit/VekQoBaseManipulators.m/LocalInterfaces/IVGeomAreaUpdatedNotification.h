#pragma once
// Sent by a geometric area to its manipulator when its box or directions change.
#include "VekNotification.h"

class IVGeomAreaUpdatedNotification : public VekNotification {
  VekDeclareClass;
  IVGeomAreaUpdatedNotification() : VekNotification(0) {}
  ~IVGeomAreaUpdatedNotification() override = default;
};
