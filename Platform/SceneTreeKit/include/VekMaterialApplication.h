#pragma once
// How a material is applied to a rep: the graphic material (held with one
// reference; null while none is given).
#include "VekBaseUnknown.h"

class VekGraphicMaterial;

class VekMaterialApplication : public VekBaseUnknown {
  VekDeclareClass;
  VekMaterialApplication() = default;
  ~VekMaterialApplication() override;
  VekMaterialApplication(const VekMaterialApplication&) = delete;
  VekMaterialApplication& operator=(const VekMaterialApplication&) = delete;

  // Borrowed.
  VekGraphicMaterial* GetGraphicMaterial() const { return _material; }
  void SetGraphicMaterial(VekGraphicMaterial* material);

private:
  VekGraphicMaterial* _material = nullptr;
};
