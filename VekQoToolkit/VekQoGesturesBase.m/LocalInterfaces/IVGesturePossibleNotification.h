#pragma once
// Sent by a recognizer to its father each time it enters the Possible state.
#include "VekNotification.h"

class IVGesturePossibleNotification : public VekNotification {
  VekDeclareClass;
  IVGesturePossibleNotification() : VekNotification(0) {}
  ~IVGesturePossibleNotification() override = default;
};
