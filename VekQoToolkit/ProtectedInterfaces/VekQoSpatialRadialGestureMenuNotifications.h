#pragma once
// What the spatial radial gesture menu tells its father. Neither carries
// anything: the father reads the menu's selection when the first arrives.
#include "VekNotification.h"

// The selection changed, by a drag or from outside with notify set.
class ManipulatorChangedNotification : public VekNotification {
  VekDeclareClass;
  ManipulatorChangedNotification() : VekNotification(0) {}
  ~ManipulatorChangedNotification() override = default;
};

// A drag of the menu ended, whatever it chose.
class RadialMenu_SelectionEndedNotification : public VekNotification {
  VekDeclareClass;
  RadialMenu_SelectionEndedNotification() : VekNotification(0) {}
  ~RadialMenu_SelectionEndedNotification() override = default;
};
