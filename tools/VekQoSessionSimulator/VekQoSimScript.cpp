#include "VekQoSimScript.h"

#include <fstream>
#include <sstream>

bool VekQoReadSimScript(const std::string& path, std::vector<VekQoSimLine>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    VekQoSimLine line;
    line.number = number;
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(line);
  }
  return true;
}
