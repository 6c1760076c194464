#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "VekPixelImage.h"
#include "VekPngFile.h"

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr png_uint_32 kMaxSide = 4096;
// The largest ancillary chunk libpng may take in (it keeps only PLTE and
// tRNS, at most 768 bytes; the image data is bounded by the picture's size).
constexpr png_alloc_size_t kMaxChunkBytes = 64u << 10;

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

struct Source {
  const std::string* bytes;
  std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->bytes->size() - source->at) png_error(png, "cut short");
  std::memcpy(out, source->bytes->data() + source->at, count);
  source->at += count;
}

// A file that is not a whole PNG is an answer (null), not a message.
void Quiet(png_structp, png_const_charp) {}
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng reports fatal errors by longjmp; nothing with a destructor lives
// between a setjmp and the calls that may jump. The header and the
// conversions to 8-bit RGBA; false for a picture refused.
bool ReadHeader(png_structp png, png_infop info, Source* source, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, &ReadFromMemory);
  // What a picture of the largest size needs and no more: libpng checks the
  // size before it allocates rows, and every chunk but those that make the
  // picture is skipped unread (texts, profiles, colour spaces, unknown ones),
  // whatever length it claims.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, 16);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<std::size_t>(width) * 4;
}

// The rows, then the rest of the file up to its end chunk.
bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}
}  // namespace

VekPixelImage* VekPngFile::Read(const std::string& path) {
  std::string bytes;
  if (!ReadBounded(path, bytes)) return nullptr;
  return Decode(bytes);
}

VekPixelImage* VekPngFile::Decode(const std::string& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Quiet);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  Source source{&bytes, 0};
  png_uint_32 width = 0, height = 0;
  VekPixelImage* image = nullptr;
  if (ReadHeader(png, info, &source, width, height) && width <= kMaxSide && height <= kMaxSide)
    image = VekPixelImage::Create(static_cast<int>(width), static_cast<int>(height));
  if (image) {
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image->Pixel(0, static_cast<int>(y));
    if (!ReadRows(png, info, rows.data())) {
      image->Release();
      image = nullptr;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}
