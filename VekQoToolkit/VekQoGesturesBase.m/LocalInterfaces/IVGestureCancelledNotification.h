#pragma once
// Sent by a recognizer to its father each time it enters the Cancelled state.
#include "VekNotification.h"

class IVGestureCancelledNotification : public VekNotification {
  VekDeclareClass;
  IVGestureCancelledNotification() : VekNotification(0) {}
  ~IVGestureCancelledNotification() override = default;
};
