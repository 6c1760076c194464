#pragma once
// Marks the end of a drag of a widget.
#include "VekNotification.h"

class VekQoDragEndNotification : public VekNotification {
  VekDeclareClass;
  VekQoDragEndNotification() : VekNotification(0) {}
  ~VekQoDragEndNotification() override = default;
};
