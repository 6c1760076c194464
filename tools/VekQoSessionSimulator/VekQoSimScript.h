#pragma once
// Session scripts: one command per line, words separated by blanks; "#" starts
// a comment. A malformed line stops the script with its line number.
#include <cstddef>
#include <string>
#include <vector>

// A script is read from a regular file or a pipe, of at most MaxScriptBytes;
// a line longer than MaxLineBytes is malformed.
constexpr std::size_t VekQoSimMaxScriptBytes = 16u << 20;
constexpr std::size_t VekQoSimMaxLineBytes = 4096;

struct VekQoSimLine {
  int number = 0;
  std::vector<std::string> words;
  // The line's length when it is longer than VekQoSimMaxLineBytes (its words are then not kept), else 0.
  std::size_t overlong = 0;
};

// The lines of a script's text that hold words, numbered from 1.
void VekQoReadSimScriptText(const std::string& text, std::vector<VekQoSimLine>& lines);

// Reads the script; false with a message in `error` when the file can't be read.
bool VekQoReadSimScript(const std::string& path, std::vector<VekQoSimLine>& lines, std::string& error);
