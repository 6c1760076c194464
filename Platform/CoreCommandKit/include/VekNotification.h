#pragma once
// A notification sent up the command tree; matched by object or by class name.
#include "VekBaseUnknown.h"

class VekNotification : public VekBaseUnknown {
  VekDeclareClass;
  VekNotification() = default;
  ~VekNotification() override = default;
};
