#pragma once
// The Logitech VR Ink stylus: one body model, without twin.
#include "VekQoControllerRep.h"

class VekQoLogitechInkVRControllerRep : public VekQoControllerRep {
  VekDeclareClass;
  // Named "VekQoLogitechInkVRControllerRep"; loads its body at once.
  VekQoLogitechInkVRControllerRep();
  ~VekQoLogitechInkVRControllerRep() override;

protected:
  HRESULT Build() override;
};
