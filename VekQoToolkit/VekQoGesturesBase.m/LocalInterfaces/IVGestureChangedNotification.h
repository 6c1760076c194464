#pragma once
// Sent by a recognizer to its father each time it enters the Changed state.
#include "VekNotification.h"

class IVGestureChangedNotification : public VekNotification {
  VekDeclareClass;
  IVGestureChangedNotification() : VekNotification(0) {}
  ~IVGestureChangedNotification() override = default;
};
