#include "VekQoSimScript.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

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
  int number = 0;
  auto take = [&] {
    ++number;
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    VekQoSimLine line;
    line.number = number;
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(line);
    text.clear();
  };
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c == '\n')
      take();
    else
      text.push_back(static_cast<char>(c));
  }
  // A read that fails part-way is not the end of the script.
  const bool failed = std::ferror(in) != 0;
  const int readErrno = errno;
  std::fclose(in);
  if (failed) {
    error = "cannot read " + path + " after line " + std::to_string(number) + ": " + std::strerror(readErrno);
    return false;
  }
  if (!text.empty()) take();
  return true;
}
