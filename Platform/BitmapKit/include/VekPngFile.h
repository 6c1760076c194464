#pragma once
// PNG files of pixel images, through libpng: written as 8-bit RGBA, not
// interlaced; read from any PNG.
#include <string>

#include "VekHResult.h"

class VekPixelImage;

class VekPngFile {
public:
  // Writes the image to the path (replacing a file there). E_INVALIDARG for a
  // null image, E_FAIL when the file cannot be written; a file left half
  // written is removed.
  static HRESULT Write(const VekPixelImage* image, const std::string& path);
  // A new image (one reference) of the PNG file at the path, any PNG colour
  // type converted to 8-bit RGBA; null for a path that is not a regular file,
  // a file of more than 64 MiB, an image of more than 4096 x 4096 pixels, or a
  // file that is not a whole PNG.
  static VekPixelImage* Read(const std::string& path);
};
