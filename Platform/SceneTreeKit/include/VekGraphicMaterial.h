#pragma once
// A graphic material: for now only its diffuse colour (floats in [0, 1],
// white at first), which VisMaterialPropertiesHelper writes.
#include "VekBaseUnknown.h"

class VekGraphicMaterial : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicMaterial() = default;
  ~VekGraphicMaterial() override = default;

  void SetDiffuseColor(float r, float g, float b) {
    _diffuse[0] = r, _diffuse[1] = g, _diffuse[2] = b;
  }
  void GetDiffuseColor(float& r, float& g, float& b) const { r = _diffuse[0], g = _diffuse[1], b = _diffuse[2]; }

private:
  float _diffuse[3] = {1, 1, 1};
};
