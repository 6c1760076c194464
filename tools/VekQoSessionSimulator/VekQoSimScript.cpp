#include "VekQoSimScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void VekQoReadSimScriptText(const std::string& text, std::vector<VekQoSimLine>& lines) {
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::size_t length = end - start;
    VekQoSimLine line;
    line.number = ++number;
    if (length > VekQoSimMaxLineBytes) {
      line.overlong = length;
    } else {
      std::string content = text.substr(start, length);
      if (auto hash = content.find('#'); hash != std::string::npos) content.erase(hash);
      std::istringstream words(content);
      for (std::string w; words >> w;) line.words.push_back(w);
    }
    start = end + 1;
    if (!line.words.empty() || line.overlong) lines.push_back(std::move(line));
  }
}

namespace {
// Why a file of that type is not read as a script; empty for one that is.
std::string Refusal(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (!S_ISREG(mode) && !S_ISFIFO(mode)) return "it is not a regular file or a pipe";
  return "";
}
}  // namespace

bool VekQoReadSimScript(const std::string& path, std::vector<VekQoSimLine>& lines, std::string& error) {
  // Looked at before it is opened, so that no device is opened (a directory
  // would open and read as nothing, an endless device as too much); looked at
  // again once open, in case the path changed in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !Refusal(st.st_mode).empty()) {
    error = "cannot read " + path + ": " + Refusal(st.st_mode);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !Refusal(st.st_mode).empty()) {
    error = "cannot read " + path + ": " + (Refusal(st.st_mode).empty() ? std::strerror(errno) : Refusal(st.st_mode));
    ::close(fd);
    return false;
  }
  std::string text;
  char buf[65536];
  int readErrno = 0;
  bool tooLong = false;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readErrno = errno;
    if (n <= 0) break;
    // One byte past the bound is enough to know: an endless pipe stops here.
    if (text.size() + static_cast<std::size_t>(n) > VekQoSimMaxScriptBytes) {
      tooLong = true;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (tooLong) {
    error = "cannot read " + path + ": it is longer than " + std::to_string(VekQoSimMaxScriptBytes >> 20) + " MiB";
    return false;
  }
  // A read that fails part-way is not the end of the script.
  if (readErrno) {
    const auto complete = std::count(text.begin(), text.end(), '\n');
    error = "cannot read " + path + " after line " + std::to_string(complete) + ": " + std::strerror(readErrno);
    return false;
  }
  VekQoReadSimScriptText(text, lines);
  return true;
}
