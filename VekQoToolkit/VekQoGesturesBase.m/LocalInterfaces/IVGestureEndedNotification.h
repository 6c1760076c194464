#pragma once
// Sent by a recognizer to its father each time it enters the Ended state.
#include "VekNotification.h"

class IVGestureEndedNotification : public VekNotification {
  VekDeclareClass;
  IVGestureEndedNotification() : VekNotification(0) {}
  ~IVGestureEndedNotification() override = default;
};
