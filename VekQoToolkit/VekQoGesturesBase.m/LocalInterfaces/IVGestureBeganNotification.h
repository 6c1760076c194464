#pragma once
// Sent by a recognizer to its father each time it enters the Began state.
#include "VekNotification.h"

class IVGestureBeganNotification : public VekNotification {
  VekDeclareClass;
  IVGestureBeganNotification() : VekNotification(0) {}
  ~IVGestureBeganNotification() override = default;
};
