#pragma once
// PNG files of pixel images, through libpng: written as 8-bit RGBA, not
// interlaced; read from any PNG.
#include <string>

#include "VekHResult.h"

class VekPixelImage;

class VekPngFile {
public:
  // Writes the image to the path, replacing a regular file there: through a
  // new file beside it that is moved into place, so that a failed write
  // leaves the path as it was. E_INVALIDARG for a null image; E_FAIL, with
  // errno telling why, when the file cannot be written or the path names
  // something other than a regular file (a link, a directory, a device, a
  // FIFO: EEXIST), which is never opened, replaced or removed.
  static HRESULT Write(const VekPixelImage* image, const std::string& path);
  // A new image (one reference) of the PNG file at the path, any PNG colour
  // type converted to 8-bit RGBA (samples as they stand: the colour-space
  // chunks are not read); null for a path that is not a regular file, a file
  // of more than 64 MiB, an image of more than 4096 x 4096 pixels, or a file
  // that is not a whole PNG. Only the chunks that make the picture are read,
  // so a read takes little more memory than the file and its pixels.
  static VekPixelImage* Read(const std::string& path);
  // The same from a PNG file's content.
  static VekPixelImage* Decode(const std::string& bytes);
};
