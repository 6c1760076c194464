#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr png_uint_32 kMaxSide = 4096;

// The whole file when it is a regular file of bounded size. Opened without
// blocking, so that a FIFO cannot hold the program.
bool ReadBounded(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxFileBytes;
  char buffer[16384];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The file may have grown since fstat.
    if (bytes.size() > kMaxFileBytes) ok = false;
  }
  ::close(fd);
  return ok;
}
}  // namespace

VekPixelImage* VekPngFile::Read(const std::string& path) {
  std::string bytes;
  if (!ReadBounded(path, bytes)) return nullptr;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
  if (png.width > kMaxSide || png.height > kMaxSide) {
    png_image_free(&png);
    return nullptr;
  }
  png.format = PNG_FORMAT_RGBA;
  VekPixelImage* image = VekPixelImage::Create(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!image) {
    png_image_free(&png);
    return nullptr;
  }
  if (!png_image_finish_read(&png, nullptr, image->GetPixels(), 0, nullptr)) {
    png_image_free(&png);
    image->Release();
    return nullptr;
  }
  return image;
}
