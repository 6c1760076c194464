#include "VekGraphicMaterial.h"
#include "VekMaterialApplication.h"
#include "VisMaterialPropertiesHelper.h"

VekImplementClass(VekGraphicMaterial, VekBaseUnknown)
VekImplementClass(VekMaterialApplication, VekBaseUnknown)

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
