#pragma once
// A graphic material: ambient, diffuse and specular colours (RGBA floats in
// [0, 1], white and opaque at first), six material values kept as given, a
// transparency, and a shader: its mode, file and named, typed parameters,
// walked by index (from 0, in the order they were made).
#include <string>
#include <vector>

#include "VekBaseUnknown.h"
#include "VekHResult.h"

class VekGraphicMaterial : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicMaterial() = default;
  // The colours in the platform's order (ambient, diffuse, specular), each 4
  // floats, and the six material values.
  VekGraphicMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float values[6]);
  ~VekGraphicMaterial() override = default;

  void SetDiffuseColor(float r, float g, float b) {
    _diffuse[0] = r, _diffuse[1] = g, _diffuse[2] = b;
  }
  void GetDiffuseColor(float& r, float& g, float& b) const { r = _diffuse[0], g = _diffuse[1], b = _diffuse[2]; }
  // Four floats each; six values.
  const float* GetAmbientColor() const { return _ambient; }
  const float* GetDiffuseColor() const { return _diffuse; }
  const float* GetSpecularColor() const { return _specular; }
  const float* GetValues() const { return _values; }
  // 0 (opaque) at first.
  void SetTransparency(float transparency) { _transparency = transparency; }
  float GetTransparency() const { return _transparency; }
  // The material model it was made from ("basic" from VisMaterialFactory; empty otherwise).
  const char* GetModelName() const { return _model.c_str(); }

  // Kept as given: shader mode 0 and activation 0 at first.
  void SetShaderMode(int mode) { _shaderMode = mode; }
  int GetShaderMode() const { return _shaderMode; }
  void SetMaterialPropertiesActivation(int activation) { _activation = activation; }
  int GetMaterialPropertiesActivation() const { return _activation; }
  void SetShaderFile(const char* file) { _shaderFile = file ? file : ""; }
  const char* GetShaderFile() const { return _shaderFile.c_str(); }
  // S_OK and the shader counts as generated; E_FAIL without a shader file.
  HRESULT GenerateShader();
  int IsShaderGenerated() const { return _generated ? 1 : 0; }

  // Parameter types: 1 a float (one value), 2 a colour (four values).
  static constexpr int FloatParameter = 1;
  static constexpr int ColorParameter = 2;
  // Sets the values of the parameter of that name and type, made when
  // missing. E_FAIL, nothing changed, for an empty name, an unknown type, null
  // values or a name that holds another type.
  HRESULT SetShaderParameter(const char* name, int type, const float* values);
  int GetShaderParameterCount() const { return static_cast<int>(_parameters.size()); }
  // Null / 0 out of range.
  const char* GetShaderParameterName(int index) const;
  int GetShaderParameterType(int index) const;
  // The parameter's values (as many as its type has); E_FAIL out of range or for null values.
  HRESULT GetShaderParameterValues(int index, float* values) const;
  HRESULT SetShaderParameterValues(int index, const float* values);

private:
  friend class VisMaterialFactory;
  struct Parameter {
    std::string name;
    int type;
    float values[4];
  };
  static int ValueCount(int type) { return type == FloatParameter ? 1 : 4; }

  float _ambient[4] = {1, 1, 1, 1};
  float _diffuse[4] = {1, 1, 1, 1};
  float _specular[4] = {1, 1, 1, 1};
  float _values[6] = {0, 0, 0, 0, 0, 0};
  float _transparency = 0.0f;
  std::string _model;
  int _shaderMode = 0;
  int _activation = 0;
  std::string _shaderFile;
  bool _generated = false;
  std::vector<Parameter> _parameters;
};
