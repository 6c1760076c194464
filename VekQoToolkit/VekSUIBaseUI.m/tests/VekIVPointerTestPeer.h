#pragma once
// Test access to the pointers' own rep displayer and drag recognizer.
#include "VekIVLightSaberController.h"
#include "VekIVRayController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"

class VekIVPointerTestPeer {
public:
  // Made on first call, as the pointer's own are.
  static VekIVRepDisplayer* Displayer(VekIVRayController* ray) { return ray->RepDisplayer(); }
  static VekIVRepDisplayer* Displayer(VekIVLightSaberController* saber) { return saber->RepDisplayer(); }
  // Null while no router exists.
  static VekIVSpatialDragGestureRecognizer* Recognizer(VekIVRayController* ray) {
    return ray->GetDragGestureRecognizer();
  }
  static VekIVSpatialDragGestureRecognizer* Recognizer(VekIVLightSaberController* saber) {
    return saber->GetDragGestureRecognizer();
  }
};
