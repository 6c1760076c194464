#include "VekQoSimScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

void VekQoReadSimScriptText(const std::string& text, std::vector<VekQoSimLine>& lines) {
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string content = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (auto hash = content.find('#'); hash != std::string::npos) content.erase(hash);
    std::istringstream words(content);
    VekQoSimLine line;
    line.number = number;
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
}

bool VekQoReadSimScript(const std::string& path, std::vector<VekQoSimLine>& lines, std::string& error) {
  // A directory opens as a file on this system and reads as nothing: it is
  // refused before, not played as an empty script.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "cannot read " + path + ": it is a directory";
    return false;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
  // A read that fails part-way is not the end of the script.
  const bool failed = std::ferror(in) != 0;
  const int readErrno = errno;
  std::fclose(in);
  if (failed) {
    const auto complete = std::count(text.begin(), text.end(), '\n');
    error = "cannot read " + path + " after line " + std::to_string(complete) + ": " + std::strerror(readErrno);
    return false;
  }
  VekQoReadSimScriptText(text, lines);
  return true;
}
