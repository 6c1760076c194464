#include "VekPixelImage.h"

#include <limits>
#include <new>

VekImplementClass(VekPixelImage, VekBaseUnknown)

VekPixelImage::VekPixelImage(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

VekPixelImage* VekPixelImage::Create(int width, int height) {
  // Every byte offset must fit an int for the libraries the image is handed to.
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4 / height) return nullptr;
  return new (std::nothrow) VekPixelImage(width, height);
}
