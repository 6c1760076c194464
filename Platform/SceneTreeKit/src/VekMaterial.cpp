#include <algorithm>
#include <new>

#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VisMaterialFactory.h"
#include "VisMaterialPropertiesHelper.h"

VekImplementClass(VekGraphicMaterial, VekBaseUnknown)
VekImplementClass(VekMaterialApplication, VekBaseUnknown)

VekGraphicMaterial::VekGraphicMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                       const float values[6]) {
  std::copy(ambient, ambient + 4, _ambient);
  std::copy(diffuse, diffuse + 4, _diffuse);
  std::copy(specular, specular + 4, _specular);
  std::copy(values, values + 6, _values);
}

HRESULT VekGraphicMaterial::GenerateShader() {
  if (_shaderFile.empty()) return E_FAIL;
  _generated = true;
  return S_OK;
}

HRESULT VekGraphicMaterial::SetShaderParameter(const char* name, int type, const float* values) {
  if (!name || !*name || !values || (type != FloatParameter && type != ColorParameter)) return E_FAIL;
  auto it = std::find_if(_parameters.begin(), _parameters.end(), [&](const Parameter& p) { return p.name == name; });
  if (it == _parameters.end()) {
    _parameters.push_back({name, type, {0, 0, 0, 0}});
    it = _parameters.end() - 1;
  } else if (it->type != type) {
    return E_FAIL;
  }
  std::copy(values, values + ValueCount(type), it->values);
  return S_OK;
}

const char* VekGraphicMaterial::GetShaderParameterName(int index) const {
  return index >= 0 && index < GetShaderParameterCount() ? _parameters[index].name.c_str() : nullptr;
}

int VekGraphicMaterial::GetShaderParameterType(int index) const {
  return index >= 0 && index < GetShaderParameterCount() ? _parameters[index].type : 0;
}

HRESULT VekGraphicMaterial::GetShaderParameterValues(int index, float* values) const {
  if (!values || index < 0 || index >= GetShaderParameterCount()) return E_FAIL;
  const Parameter& p = _parameters[index];
  std::copy(p.values, p.values + ValueCount(p.type), values);
  return S_OK;
}

HRESULT VekGraphicMaterial::SetShaderParameterValues(int index, const float* values) {
  if (!values || index < 0 || index >= GetShaderParameterCount()) return E_FAIL;
  Parameter& p = _parameters[index];
  std::copy(values, values + ValueCount(p.type), p.values);
  return S_OK;
}

VekGraphicMaterial* VisMaterialFactory::CreateBasicGraphicMaterial() {
  auto* material = new (std::nothrow) VekGraphicMaterial();
  if (material) material->_model = "basic";
  return material;
}

VekMaterialApplication::~VekMaterialApplication() { SetGraphicMaterial(nullptr); }

void VekMaterialApplication::SetGraphicMaterial(VekGraphicMaterial* material) {
  if (material) material->AddRef();
  if (_material) _material->Release();
  _material = material;
}

VisMaterialPropertiesHelper::~VisMaterialPropertiesHelper() {
  if (_material) _material->Release();
}

HRESULT VisMaterialPropertiesHelper::SetMaterial(VekGraphicMaterial* material) {
  if (!material) return E_FAIL;
  material->AddRef();
  if (_material) _material->Release();
  _material = material;
  return S_OK;
}

HRESULT VisMaterialPropertiesHelper::SetDiffuseColor(float r, float g, float b) {
  if (!_material) return E_FAIL;
  _material->SetDiffuseColor(r, g, b);
  return S_OK;
}

HRESULT VisMaterialPropertiesHelper::SetTransparency(float transparency) {
  if (!_material) return E_FAIL;
  _material->SetTransparency(transparency);
  return S_OK;
}
