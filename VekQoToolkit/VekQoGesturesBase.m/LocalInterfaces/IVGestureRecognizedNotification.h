#pragma once
// Sent by a recognizer to its father each time it enters the Recognized state.
#include "VekNotification.h"

class IVGestureRecognizedNotification : public VekNotification {
  VekDeclareClass;
  IVGestureRecognizedNotification() : VekNotification(0) {}
  ~IVGestureRecognizedNotification() override = default;
};
