/*
 * Loads a file into memory under a size limit and checks line lengths, reporting each refusal of a
 * file as a failed check.
 */
#include "VekBoundedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VekCheck.h"

namespace vekfile {

bool ReadBounded(const std::string& path, std::size_t maxBytes, const std::string& what, std::string& text) {
  text.clear();
  auto fail = [&](const std::string& check) { VEK_CHECK_FAILED((what + " " + check).c_str()); };
  const std::string limit = "is at most " + std::to_string(maxBytes >> 20) + " MiB";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file counts as success with empty text and reports nothing; other open errors do
    // report.
    if (errno == ENOENT) return true;
    fail("can be opened");
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) fail("is a regular file");
  if (ok && static_cast<std::size_t>(st.st_size) > maxBytes) {
    fail(limit);
    ok = false;
  }
  // Read to one byte past the bound: the file may have grown since fstat.
  char buf[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail("can be read");
      ok = false;
    }
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Checked after each block, so a file growing during the read overshoots the limit by at most
    // one 8192-byte buffer before it is refused.
    if (text.size() > maxBytes) {
      fail(limit);
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

bool LinesWithin(const std::string& text, std::size_t maxBytes) {
  // The newline itself isn't counted: "ab\ncd" passes with a limit of 2. Text ending in a newline
  // yields one last empty line.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > maxBytes) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace vekfile
