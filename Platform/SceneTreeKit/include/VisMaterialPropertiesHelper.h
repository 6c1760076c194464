#pragma once
// Writes properties onto one graphic material: set the material first, then
// its properties. Holds the material with a reference while set.
#include "VekHResult.h"

class VekGraphicMaterial;

class VisMaterialPropertiesHelper {
public:
  VisMaterialPropertiesHelper() = default;
  ~VisMaterialPropertiesHelper();
  VisMaterialPropertiesHelper(const VisMaterialPropertiesHelper&) = delete;
  VisMaterialPropertiesHelper& operator=(const VisMaterialPropertiesHelper&) = delete;

  // S_OK; E_FAIL for a null material.
  HRESULT SetMaterial(VekGraphicMaterial* material);
  // The material's diffuse colour (r, g, b in [0, 1]); E_FAIL without a material.
  HRESULT SetDiffuseColor(float r, float g, float b);
  // The material's transparency (0 opaque, 1 clear); E_FAIL without a material.
  HRESULT SetTransparency(float transparency);

private:
  VekGraphicMaterial* _material = nullptr;
};
