/*
 * Keeps a table from button id to the button's location, width and height, and publishes one
 * instance of itself for the process through GetHMDServices.
 */
#include "IVIHMDServices.h"

const IID IID_IVIHMDServices = {0x5A1B0015, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x15}};

VekImplementInterface(IVIHMDServices, VekBaseUnknown, IID_IVIHMDServices)

namespace {
IVIHMDServices* g_hmdServices = nullptr;
}

IVIHMDServices::IVIHMDServices() {
  // The first instance is published; one built while it lives stays private and doesn't take over
  // when the first is destroyed.
  if (!g_hmdServices) g_hmdServices = this;
}

IVIHMDServices::~IVIHMDServices() {
  if (g_hmdServices == this) g_hmdServices = nullptr;
}

IVIHMDServices* IVIHMDServices::GetHMDServices() { return g_hmdServices; }

HRESULT IVIHMDServices::GetButtonInfo(IVIDeviceHandle* handle, unsigned int button, VekMathTransformation& location,
                                      float& width, float& height) {
  // The outputs are written only on success, so a caller's defaults survive an unknown button or a
  // null handle.
  auto it = _placements.find(button);
  if (!handle || it == _placements.end()) return E_FAIL;
  location = it->second.location;
  width = it->second.width;
  height = it->second.height;
  return S_OK;
}

void IVIHMDServices::SetButtonInfo(unsigned int button, const VekMathTransformation& location, float width,
                                   float height) {
  _placements[button] = {location, width, height};
}

HRESULT IVIHMDServices::RemoveButtonInfo(unsigned int button) { return _placements.erase(button) ? S_OK : E_FAIL; }
