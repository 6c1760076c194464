#pragma once
// Makes graphic materials from the platform's material models.
class VekGraphicMaterial;

class VisMaterialFactory {
public:
  // A new material of the basic model (the caller owns its one reference),
  // wrapped as a graphic material; null when it cannot be allocated.
  static VekGraphicMaterial* CreateBasicGraphicMaterial();
};
