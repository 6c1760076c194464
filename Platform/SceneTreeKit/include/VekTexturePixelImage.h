#pragma once
// A texture: a pixel image (shared, held with a reference) and a name, the
// path it was read from for a texture read from a file.
#include <string>

#include "VekBaseUnknown.h"

class VekPixelImage;

class VekTexturePixelImage : public VekBaseUnknown {
  VekDeclareClass;
  // The texture of the PNG file at the path (one reference), null when it
  // cannot be read. The read-only state is recorded, not interpreted.
  static VekTexturePixelImage* GetImage(const char* path, int readOnlyState);

  // Holds the pixels (null: a texture without pixels).
  VekTexturePixelImage(VekPixelImage* pixels, const std::string& name);
  // A new texture of the same pixels and name.
  explicit VekTexturePixelImage(const VekTexturePixelImage& source);
  VekTexturePixelImage& operator=(const VekTexturePixelImage&) = delete;
  ~VekTexturePixelImage() override;

  // Gives up the creator's reference: the texture lives on while someone
  // else (a material) holds one.
  void Destroy() { Release(); }

  // Borrowed.
  VekPixelImage* GetPixelImage() const { return _pixels; }
  const std::string& GetName() const { return _name; }
  int GetReadOnlyState() const { return _readOnlyState; }

private:
  VekPixelImage* _pixels;
  std::string _name;
  int _readOnlyState = 0;
};
