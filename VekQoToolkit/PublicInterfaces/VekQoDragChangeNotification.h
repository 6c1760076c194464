#pragma once
// Marks a step of a drag of a widget.
#include "VekNotification.h"

class VekQoDragChangeNotification : public VekNotification {
  VekDeclareClass;
  VekQoDragChangeNotification() : VekNotification(0) {}
  ~VekQoDragChangeNotification() override = default;
};
