#pragma once
// PNG files of pixel images, through libpng: 8-bit RGBA, not interlaced.
#include <string>

#include "VekHResult.h"

class VekPixelImage;

class VekPngFile {
public:
  // Writes the image to the path (replacing a file there). E_INVALIDARG for a
  // null image, E_FAIL when the file cannot be written; a file left half
  // written is removed.
  static HRESULT Write(const VekPixelImage* image, const std::string& path);
};
