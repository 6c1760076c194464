// PNG files: the input is a PNG file's content, decoded as the textures and
// the snapshot comparison read their files. Inputs whose header asks for more
// than a million pixels are left out, so that each stays quick (the reader's
// own size limit is tested apart); the rest decode within the memory of the
// file and its pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
std::uint32_t BigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The header chunk follows the eight bytes of the signature: its width and height.
  if (size >= 24 && static_cast<std::uint64_t>(BigEndian(data + 16)) * BigEndian(data + 20) > (1u << 20)) return 0;
  const long live = VekBaseUnknown::LiveObjectCount();
  VekPixelImage* image = VekPngFile::Decode(std::string(reinterpret_cast<const char*>(data), size));
  if (image) {
    if (image->GetWidth() < 1 || image->GetWidth() > 4096 || image->GetHeight() < 1 || image->GetHeight() > 4096)
      std::abort();
    image->Release();
  }
  if (VekBaseUnknown::LiveObjectCount() != live) std::abort();
  return 0;
}
