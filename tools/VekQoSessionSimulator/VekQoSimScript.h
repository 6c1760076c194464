#pragma once
// Session scripts: one command per line, words separated by blanks; "#" starts
// a comment. A malformed line stops the script with its line number.
#include <string>
#include <vector>

struct VekQoSimLine {
  int number = 0;
  std::vector<std::string> words;
};

// The lines of a script's text that hold words, numbered from 1.
void VekQoReadSimScriptText(const std::string& text, std::vector<VekQoSimLine>& lines);

// Reads the script; false with a message in `error` when the file can't be read.
bool VekQoReadSimScript(const std::string& path, std::vector<VekQoSimLine>& lines, std::string& error);
