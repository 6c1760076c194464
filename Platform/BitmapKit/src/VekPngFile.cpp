#include "VekPngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "VekPixelImage.h"

namespace {
// libpng reports fatal errors by longjmp; nothing with a destructor lives
// between the setjmp and the calls that may jump.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

HRESULT VekPngFile::Write(const VekPixelImage* image, const std::string& path) {
  if (!image) return E_INVALIDARG;
  std::vector<png_bytep> rows(static_cast<std::size_t>(image->GetHeight()));
  for (int y = 0; y < image->GetHeight(); ++y) rows[y] = const_cast<png_bytep>(image->Pixel(0, y));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return E_FAIL;
  const bool written = WriteRows(file, image->GetWidth(), image->GetHeight(), rows.data());
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return S_OK;
  std::remove(path.c_str());
  return E_FAIL;
}
