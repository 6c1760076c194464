#pragma once
// A picture in memory: width x height pixels of four bytes each (red, green,
// blue, alpha), row by row from the top row, each row from the left. An object
// of the object model (counted); a new image is transparent black.
#include <cstdint>
#include <vector>

#include "VekBaseUnknown.h"

class VekPixelImage : public VekBaseUnknown {
  VekDeclareClass;

  // Null for a size that is not above 0 or too large to hold.
  static VekPixelImage* Create(int width, int height);
  ~VekPixelImage() override = default;
  VekPixelImage(const VekPixelImage&) = delete;
  VekPixelImage& operator=(const VekPixelImage&) = delete;

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  // The RGBA bytes, 4 x width x height of them.
  std::uint8_t* GetPixels() { return _pixels.data(); }
  const std::uint8_t* GetPixels() const { return _pixels.data(); }
  // The four bytes of the pixel in column x of row y (from the top); the
  // caller keeps x and y inside the image.
  std::uint8_t* Pixel(int x, int y) { return _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4; }
  const std::uint8_t* Pixel(int x, int y) const {
    return _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
  }

private:
  VekPixelImage(int width, int height);

  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
};
