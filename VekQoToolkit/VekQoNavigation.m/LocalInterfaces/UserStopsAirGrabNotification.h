#pragma once
// Sent by the air-grab command to its father when the user stops grabbing the air.
#include "VekNotification.h"

class UserStopsAirGrabNotification : public VekNotification {
  VekDeclareClass;
  UserStopsAirGrabNotification() = default;
};
