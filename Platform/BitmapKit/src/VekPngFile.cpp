#include "VekPngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Something other than a regular file at the path (a symbolic link, a
// directory, a device, a FIFO) is not replaced.
bool OccupiedByOther(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The mode a new file gets: the replaced file's, else what the umask allows.
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
}  // namespace

HRESULT VekPngFile::Write(const VekPixelImage* image, const std::string& path) {
  if (!image) return E_INVALIDARG;
  if (path.empty() || OccupiedByOther(path)) {
    errno = path.empty() ? ENOENT : EEXIST;
    return E_FAIL;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image->GetHeight()));
  for (int y = 0; y < image->GetHeight(); ++y) rows[y] = const_cast<png_bytep>(image->Pixel(0, y));
  // Written to a new file beside the target, then moved over it: a failed
  // write leaves the target as it was, and only the file made here is ever
  // removed.
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string temp = dir + "." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return E_FAIL;
  int why = 0;  // errno of the first step that failed
  std::FILE* file = ::fchmod(fd, ModeFor(path)) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) {
    why = errno;
    ::close(fd);
  } else {
    errno = 0;
    if (!WriteRows(file, image->GetWidth(), image->GetHeight(), rows.data())) why = errno ? errno : EIO;
    if (std::fflush(file) != 0 && !why) why = errno;
    if (std::fclose(file) != 0 && !why) why = errno;
  }
  // Looked at again: the path may have been taken since.
  if (!why && OccupiedByOther(path)) why = EEXIST;
  if (!why && ::rename(temp.c_str(), path.c_str()) == 0) return S_OK;
  if (!why) why = errno;
  ::unlink(temp.c_str());
  errno = why;
  return E_FAIL;
}
