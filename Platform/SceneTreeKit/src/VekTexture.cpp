/*
 * Loads textures from PNG files and manages the references that textures and materials hold on
 * images and mapping operators. Each holder takes its own reference and gives it back in its
 * destructor or when the value is replaced.
 */
#include <new>

#include "VekGraphicMaterial.h"
#include "VekMappingOperator.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"
#include "VekTexturePixelImage.h"

VekImplementClass(VekTexturePixelImage, VekBaseUnknown)
VekImplementClass(VekMappingOperator, VekBaseUnknown)

namespace {
template <class T>
void Hold(T*& member, T* value) {
  // New value first: if it is the one already held, releasing first could destroy it.
  if (value) value->AddRef();
  if (member) member->Release();
  member = value;
}
}  // namespace

VekTexturePixelImage* VekTexturePixelImage::GetImage(const char* path, int readOnlyState) {
  if (!path) return nullptr;
  VekPixelImage* pixels = VekPngFile::Read(path);
  if (!pixels) return nullptr;
  VekTexturePixelImage* texture = new (std::nothrow) VekTexturePixelImage(pixels, path);
  // The texture has taken its own reference, so the reader's is dropped here; if the allocation
  // failed, this gives the pixels back.
  pixels->Release();
  if (texture) texture->_readOnlyState = readOnlyState;
  return texture;
}

VekTexturePixelImage::VekTexturePixelImage(VekPixelImage* pixels, const std::string& name)
    : _pixels(pixels), _name(name) {
  if (_pixels) _pixels->AddRef();
}

// A copy shares the source's pixels.
VekTexturePixelImage::VekTexturePixelImage(const VekTexturePixelImage& source)
    : VekTexturePixelImage(source._pixels, source._name) {}

VekTexturePixelImage::~VekTexturePixelImage() {
  if (_pixels) _pixels->Release();
}

VekGraphicMaterial::~VekGraphicMaterial() {
  Hold(_mapping, static_cast<VekMappingOperator*>(nullptr));
  Hold(_texture, static_cast<VekTexturePixelImage*>(nullptr));
  for (Parameter& p : _parameters) Hold(p.image, static_cast<VekPixelImage*>(nullptr));
}

void VekGraphicMaterial::SetMappingOperator(VekMappingOperator* mapping) { Hold(_mapping, mapping); }

void VekGraphicMaterial::SetTextureImage(VekTexturePixelImage* texture) { Hold(_texture, texture); }
