#pragma once
// A viewpoint of a graphic window.
#include "VekBaseUnknown.h"

class VekViewpoint : public VekBaseUnknown {
  VekDeclareClass;
  VekViewpoint() = default;
  ~VekViewpoint() override = default;
};
