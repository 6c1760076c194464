#pragma once
// Marks the start of a drag of a widget.
#include "VekNotification.h"

class VekQoDragBeginNotification : public VekNotification {
  VekDeclareClass;
  VekQoDragBeginNotification() : VekNotification(0) {}
  ~VekQoDragBeginNotification() override = default;
};
