#pragma once
// A graphic material: its diffuse colour (floats in [0, 1], white at first),
// which VisMaterialPropertiesHelper writes, and how it is textured. Texture,
// mapping operator: each held with a reference. Every other value is
// recorded, not interpreted.
#include "VekBaseUnknown.h"

class VekMappingOperator;
class VekTexturePixelImage;

class VekGraphicMaterial : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicMaterial() = default;
  explicit VekGraphicMaterial(int mappingFunction) : _mappingFunction(mappingFunction) {}
  ~VekGraphicMaterial() override;
  VekGraphicMaterial(const VekGraphicMaterial&) = delete;
  VekGraphicMaterial& operator=(const VekGraphicMaterial&) = delete;

  void SetDiffuseColor(float r, float g, float b) {
    _diffuse[0] = r, _diffuse[1] = g, _diffuse[2] = b;
  }
  void GetDiffuseColor(float& r, float& g, float& b) const { r = _diffuse[0], g = _diffuse[1], b = _diffuse[2]; }

  int GetMappingFunction() const { return _mappingFunction; }
  // Borrowed; null while none is given.
  VekMappingOperator* GetMappingOperator() const { return _mapping; }
  void SetMappingOperator(VekMappingOperator* mapping);
  VekTexturePixelImage* GetTextureImage() const { return _texture; }
  void SetTextureImage(VekTexturePixelImage* texture);

  // Texture components 0 (s) and 1 (t); others are ignored (and read 0).
  void SetTextureWrapping(int component, int wrapping) {
    if (component == 0 || component == 1) _wrapping[component] = wrapping;
  }
  int GetTextureWrapping(int component) const { return component == 0 || component == 1 ? _wrapping[component] : 0; }
  void SetTextureFunction(int function) { _textureFunction = function; }
  int GetTextureFunction() const { return _textureFunction; }
  // Coefficients 0 to 7 (0 at first); others are ignored (and read 0).
  void SetCoefficient(int index, float value) {
    if (index >= 0 && index < 8) _coefficients[index] = value;
  }
  float GetCoefficient(int index) const { return index >= 0 && index < 8 ? _coefficients[index] : 0.0f; }
  void SetMaterialPropertiesActivation(int activation) { _activation = activation; }
  int GetMaterialPropertiesActivation() const { return _activation; }

private:
  float _diffuse[3] = {1, 1, 1};
  int _mappingFunction = 0;
  VekMappingOperator* _mapping = nullptr;
  VekTexturePixelImage* _texture = nullptr;
  int _wrapping[2] = {0, 0};
  int _textureFunction = 0;
  float _coefficients[8] = {};
  int _activation = 0;
};
