/*
 * Finds a text by catalog and key and fills in its parameters. FindText picks one file from the
 * directory list, reads it under the size limits, parses it whole and looks the key up; nothing is
 * cached, so each lookup reads the file again. Substitute is a separate step that callers apply to
 * the text found.
 */
#include "VekCatalogFile.h"

#include <sstream>
#include <vector>

#include "VekBoundedFile.h"
#include "VekCheck.h"
#include "VekEnv.h"
#include "VekPathList.h"

#ifndef VEK_SOURCE_DIR
#define VEK_SOURCE_DIR "."
#endif

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Escapes \n, \t and \\; any other backslash stays as it is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both characters of an escape are consumed, so two backslashes followed by n give one
    // backslash and the letter n, not a line break.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == 'n' || n == 't' || n == '\\') {
        out.push_back(n == 'n' ? '\n' : n == 't' ? '\t' : '\\');
        ++i;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// A catalog is small: a file beyond these bounds is not one of ours, and is
// refused as a whole (the failed check says why), as a missing one is.
const std::size_t kMaxFileBytes = 1 << 20;
const std::size_t kMaxLineBytes = 64 << 10;

bool FindInFile(const std::string& file, const std::string& key, std::string& text) {
  std::string content;
  // A missing file reads as empty here and so fails later, at the key lookup.
  if (!vekfile::ReadBounded(file, kMaxFileBytes, "catalog file", content)) return false;
  if (!vekfile::LinesWithin(content, kMaxLineBytes)) {
    VEK_CHECK_FAILED("catalog line is at most 64 KiB");
    return false;
  }
  const std::map<std::string, std::string> texts = vekcatalog::ParseText(content);
  auto it = texts.find(key);
  if (it == texts.end()) return false;
  text = it->second;
  return true;
}

}  // namespace

namespace vekcatalog {

std::map<std::string, std::string> ParseText(const std::string& content) {
  std::map<std::string, std::string> texts;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return of a CRLF line has to go first, since Trim strips only blanks and tabs
    // and the closing quote must be the last character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Only the first "=" separates: the line a = "x=1" gives key a and text x=1.
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string value = Trim(t.substr(eq + 1));
    // Quotes go after trimming, so blanks inside them survive. The size test leaves a lone quote
    // as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    texts[Trim(t.substr(0, eq))] = Unescape(value);
  }
  return texts;
}

bool FindText(const char* pathVariable, const char* defaultDir, const char* extension, const std::string& catalog,
              const std::string& key, std::string& text) {
  if (!vekpath::IsPlainName(catalog) || key.empty()) return false;
  const char* list = VekGetEnv(pathVariable);
  // The default directory is used only when the variable is not set at all.
  std::vector<std::string> dirs =
      list ? vekpath::SplitList(list) : std::vector<std::string>{std::string(VEK_SOURCE_DIR "/resources/") + defaultDir};
  // One file is chosen; a key it lacks is not searched for in later directories.
  std::string file = vekpath::FindIn(dirs, catalog + extension);
  return !file.empty() && FindInFile(file, key, text);
}

std::string Substitute(const std::string& text, const std::string* params, int count) {
  if (!params || count <= 0) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // One digit is read: "/P12" becomes the first parameter followed by "2". A number above count
    // stays as written, and inserted text is not scanned again.
    if (text[i] == '/' && i + 2 < text.size() && text[i + 1] == 'P' && text[i + 2] >= '1' && text[i + 2] <= '9' &&
        text[i + 2] - '0' <= count) {
      out += params[text[i + 2] - '1'];
      i += 2;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace vekcatalog
