#pragma once
// Sent by the air-grab command to its father when the user starts grabbing the air.
#include "VekNotification.h"

class UserStartsAirGrabNotification : public VekNotification {
  VekDeclareClass;
  UserStartsAirGrabNotification() = default;
};
