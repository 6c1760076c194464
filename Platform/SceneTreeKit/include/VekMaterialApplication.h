#pragma once
// How a material is applied to a rep: the graphic material (held with one
// reference; null while none is given) and its inheritance value and mask
// (recorded, not interpreted; 0 and all bits at first).
#include <cstdint>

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
  void SetInheritance(int inheritance, std::uint32_t mask = 0xFFFFFFFFu) {
    _inheritance = inheritance;
    _inheritanceMask = mask;
  }
  int GetInheritance() const { return _inheritance; }
  std::uint32_t GetInheritanceMask() const { return _inheritanceMask; }

private:
  VekGraphicMaterial* _material = nullptr;
  int _inheritance = 0;
  std::uint32_t _inheritanceMask = 0xFFFFFFFFu;
};
