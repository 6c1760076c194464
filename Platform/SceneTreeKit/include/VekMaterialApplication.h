#pragma once
// How a material is applied to a rep: the graphic material (held with one
// reference; null while none is given) and the inheritance value and mask,
// kept as given (0 and every bit at first).
#include "VekBaseUnknown.h"

class VekGraphicMaterial;

class VekMaterialApplication : public VekBaseUnknown {
  VekDeclareClass;
  VekMaterialApplication() = default;
  VekMaterialApplication(VekGraphicMaterial* material, int inheritance, unsigned int mask);
  ~VekMaterialApplication() override;
  VekMaterialApplication(const VekMaterialApplication&) = delete;
  VekMaterialApplication& operator=(const VekMaterialApplication&) = delete;

  // Borrowed.
  VekGraphicMaterial* GetGraphicMaterial() const { return _material; }
  void SetGraphicMaterial(VekGraphicMaterial* material);
  int GetInheritance() const { return _inheritance; }
  unsigned int GetInheritanceMask() const { return _mask; }

private:
  VekGraphicMaterial* _material = nullptr;
  int _inheritance = 0;
  unsigned int _mask = 0xFFFFFFFFu;
};
