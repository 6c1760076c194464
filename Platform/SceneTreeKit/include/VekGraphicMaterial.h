#pragma once
// A graphic material: ambient, diffuse and specular colours (RGBA floats in
// [0, 1], white and opaque at first; VisMaterialPropertiesHelper writes the
// diffuse one), how it is textured (texture, mapping operator: each held with
// a reference), a transparency, and a shader: its mode, file and named, typed
// parameters, walked by index (from 0, in the order they were made). Every
// other value is recorded, not interpreted.
#include <string>
#include <vector>

#include "VekBaseUnknown.h"
#include "VekHResult.h"

class VekMappingOperator;
class VekPixelImage;
class VekTexturePixelImage;

class VekGraphicMaterial : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicMaterial() = default;
  explicit VekGraphicMaterial(int mappingFunction) : _mappingFunction(mappingFunction) {}
  // The colours in the platform's order (ambient, diffuse, specular), each 4
  // floats, and six values, which become coefficients 0 to 5.
  VekGraphicMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float values[6]);
  ~VekGraphicMaterial() override;
  VekGraphicMaterial(const VekGraphicMaterial&) = delete;
  VekGraphicMaterial& operator=(const VekGraphicMaterial&) = delete;

  void SetDiffuseColor(float r, float g, float b) {
    _diffuse[0] = r, _diffuse[1] = g, _diffuse[2] = b;
  }
  void GetDiffuseColor(float& r, float& g, float& b) const { r = _diffuse[0], g = _diffuse[1], b = _diffuse[2]; }
  // Four floats each.
  const float* GetAmbientColor() const { return _ambient; }
  const float* GetDiffuseColor() const { return _diffuse; }
  const float* GetSpecularColor() const { return _specular; }
  // 0 (opaque) at first.
  void SetTransparency(float transparency) { _transparency = transparency; }
  float GetTransparency() const { return _transparency; }
  // The material model it was made from ("basic" from VisMaterialFactory; empty otherwise).
  const char* GetModelName() const { return _model.c_str(); }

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

  // Kept as given: shader mode 0 at first.
  void SetShaderMode(int mode) { _shaderMode = mode; }
  int GetShaderMode() const { return _shaderMode; }
  void SetShaderFile(const char* file) { _shaderFile = file ? file : ""; }
  const char* GetShaderFile() const { return _shaderFile.c_str(); }
  // S_OK and the shader counts as generated; E_FAIL without a shader file.
  HRESULT GenerateShader();
  int IsShaderGenerated() const { return _generated ? 1 : 0; }

  // Parameter types: 1 a float (one value), 2 a colour (four values), 3 a texture.
  static constexpr int FloatParameter = 1;
  static constexpr int ColorParameter = 2;
  static constexpr int TextureParameter = 3;
  // Sets the values of the parameter of that name and type (1 or 2), made when
  // missing. E_FAIL, nothing changed, for an empty name, another type, null
  // values or a name that holds another type.
  HRESULT SetShaderParameter(const char* name, int type, const float* values);
  // Sets the texture parameter of that name, made when missing: the image
  // (held with a reference) under a texture name, with a flag kept as given.
  // E_FAIL, nothing changed, for an empty name, a null image or a name that
  // holds another type.
  HRESULT SetShaderTextureParameter(const char* name, VekPixelImage* image, const char* textureName, int flag);
  int GetShaderParameterCount() const { return static_cast<int>(_parameters.size()); }
  // Null / 0 out of range.
  const char* GetShaderParameterName(int index) const;
  int GetShaderParameterType(int index) const;
  // A float or colour parameter's values (as many as its type has); E_FAIL out
  // of range, for a texture or for null values.
  HRESULT GetShaderParameterValues(int index, float* values) const;
  HRESULT SetShaderParameterValues(int index, const float* values);
  // A texture parameter's image (borrowed), texture name and flag; null, null, 0 otherwise.
  VekPixelImage* GetShaderParameterImage(int index) const;
  const char* GetShaderParameterTextureName(int index) const;
  int GetShaderParameterTextureFlag(int index) const;

private:
  friend class VisMaterialFactory;
  struct Parameter {
    std::string name;
    int type;
    float values[4];
    VekPixelImage* image;  // held, for a texture
    std::string textureName;
    int flag;
  };
  static int ValueCount(int type) { return type == FloatParameter ? 1 : 4; }
  // The parameter of that name made with that type when missing; null when the name holds another type.
  Parameter* Find(const char* name, int type);
  const Parameter* At(int index) const {
    return index >= 0 && index < GetShaderParameterCount() ? &_parameters[index] : nullptr;
  }

  float _ambient[4] = {1, 1, 1, 1};
  float _diffuse[4] = {1, 1, 1, 1};
  float _specular[4] = {1, 1, 1, 1};
  float _transparency = 0.0f;
  std::string _model;
  int _mappingFunction = 0;
  VekMappingOperator* _mapping = nullptr;
  VekTexturePixelImage* _texture = nullptr;
  int _wrapping[2] = {0, 0};
  int _textureFunction = 0;
  float _coefficients[8] = {};
  int _activation = 0;
  int _shaderMode = 0;
  std::string _shaderFile;
  bool _generated = false;
  std::vector<Parameter> _parameters;
};
