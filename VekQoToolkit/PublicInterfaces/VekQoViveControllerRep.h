#pragma once
// The HTC Vive controller: nine part models, each but the outlines with a
// highlighted twin (17 children).
#include "VekQoControllerRep.h"

class VekQoViveControllerRep : public VekQoControllerRep {
  VekDeclareClass;
  // Named "VekQoViveControllerRep"; loads its parts at once.
  VekQoViveControllerRep();
  ~VekQoViveControllerRep() override;

  // The outlines take the colour.
  void ApplyTintColor(const int rgba[4]) override;

protected:
  HRESULT Build() override;
};
