/*
 * Stores a material's colours and shader parameters, and lets an application or a helper hold a
 * material by reference count. Both shader setters go through Find, which looks a parameter up by
 * name or appends it; the indexed methods go through At, which answers null out of range. Holders
 * take the new reference before giving up the old one.
 */
#include <algorithm>
#include <new>

#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VekPixelImage.h"
#include "VisMaterialFactory.h"
#include "VisMaterialPropertiesHelper.h"

VekImplementClass(VekGraphicMaterial, VekBaseUnknown)
VekImplementClass(VekMaterialApplication, VekBaseUnknown)

VekGraphicMaterial::VekGraphicMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                       const float values[6]) {
  // The four arrays are read unchecked, so none may be null. Coefficients 6 and 7 stay 0.
  std::copy(ambient, ambient + 4, _ambient);
  std::copy(diffuse, diffuse + 4, _diffuse);
  std::copy(specular, specular + 4, _specular);
  std::copy(values, values + 6, _coefficients);
}

HRESULT VekGraphicMaterial::GenerateShader() {
  // Only the presence of a file name is checked; the file is not opened.
  if (_shaderFile.empty()) return E_FAIL;
  _generated = true;
  return S_OK;
}

// Names are shared by all types, so a name keeps the type it was first made with. The pointer is
// good only until the next parameter is appended, which may move the vector's elements.
VekGraphicMaterial::Parameter* VekGraphicMaterial::Find(const char* name, int type) {
  for (Parameter& p : _parameters)
    if (p.name == name) return p.type == type ? &p : nullptr;
  _parameters.push_back({name, type, {0, 0, 0, 0}, nullptr, std::string(), 0});
  return &_parameters.back();
}

HRESULT VekGraphicMaterial::SetShaderParameter(const char* name, int type, const float* values) {
  // Checked before Find, which would otherwise append a parameter for a call that is then refused.
  if (!name || !*name || !values || (type != FloatParameter && type != ColorParameter)) return E_FAIL;
  Parameter* p = Find(name, type);
  if (!p) return E_FAIL;
  std::copy(values, values + ValueCount(type), p->values);
  return S_OK;
}

HRESULT VekGraphicMaterial::SetShaderTextureParameter(const char* name, VekPixelImage* image, const char* textureName,
                                                      int flag) {
  if (!name || !*name || !image) return E_FAIL;
  Parameter* p = Find(name, TextureParameter);
  if (!p) return E_FAIL;
  // AddRef comes first: if the same image is set again and this is its last reference, releasing
  // first would free it.
  image->AddRef();
  if (p->image) p->image->Release();
  p->image = image;
  p->textureName = textureName ? textureName : "";
  p->flag = flag;
  return S_OK;
}

// The text belongs to the parameter, so the pointer may dangle once another parameter is appended.
const char* VekGraphicMaterial::GetShaderParameterName(int index) const {
  const Parameter* p = At(index);
  return p ? p->name.c_str() : nullptr;
}

int VekGraphicMaterial::GetShaderParameterType(int index) const {
  const Parameter* p = At(index);
  return p ? p->type : 0;
}

HRESULT VekGraphicMaterial::GetShaderParameterValues(int index, float* values) const {
  const Parameter* p = At(index);
  if (!values || !p || p->type == TextureParameter) return E_FAIL;
  // Writes 1 float for a float parameter and 4 for a colour, so the caller's buffer must have room
  // for the type.
  std::copy(p->values, p->values + ValueCount(p->type), values);
  return S_OK;
}

HRESULT VekGraphicMaterial::SetShaderParameterValues(int index, const float* values) {
  // At answers a const pointer, but this method is not const, so the parameter may be written.
  Parameter* p = const_cast<Parameter*>(At(index));
  if (!values || !p || p->type == TextureParameter) return E_FAIL;
  std::copy(values, values + ValueCount(p->type), p->values);
  return S_OK;
}

VekPixelImage* VekGraphicMaterial::GetShaderParameterImage(int index) const {
  const Parameter* p = At(index);
  // No type test is needed: only the texture setter writes an image, so other types still have
  // null.
  return p ? p->image : nullptr;
}

const char* VekGraphicMaterial::GetShaderParameterTextureName(int index) const {
  const Parameter* p = At(index);
  // The type is tested here because other parameters hold an empty string, which would not read as
  // null.
  return p && p->type == TextureParameter ? p->textureName.c_str() : nullptr;
}

int VekGraphicMaterial::GetShaderParameterTextureFlag(int index) const {
  const Parameter* p = At(index);
  return p ? p->flag : 0;
}

VekGraphicMaterial* VisMaterialFactory::CreateBasicGraphicMaterial() {
  auto* material = new (std::nothrow) VekGraphicMaterial();
  // Setting the private model name relies on the factory being a friend of the material.
  if (material) material->_model = "basic";
  return material;
}

// Setting null releases the held material without taking another.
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
  // Null is refused and the former material stays set, so it is let go only by a replacement or
  // the destructor.
  if (!material) return E_FAIL;
  material->AddRef();
  if (_material) _material->Release();
  _material = material;
  return S_OK;
}

HRESULT VisMaterialPropertiesHelper::SetDiffuseColor(float r, float g, float b) {
  if (!_material) return E_FAIL;
  // Writes red, green and blue without clamping; the fourth float of the diffuse colour is kept.
  _material->SetDiffuseColor(r, g, b);
  return S_OK;
}

HRESULT VisMaterialPropertiesHelper::SetTransparency(float transparency) {
  if (!_material) return E_FAIL;
  _material->SetTransparency(transparency);
  return S_OK;
}
