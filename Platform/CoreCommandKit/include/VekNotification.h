#pragma once
// A notification sent up the command tree; matched by object or by class name.
#include "VekBaseUnknown.h"

class VekNotification : public VekBaseUnknown {
  VekDeclareClass;
  VekNotification() = default;
  // The host's form with an integer; the stand-in keeps nothing of it.
  explicit VekNotification(int) {}
  ~VekNotification() override = default;
};
