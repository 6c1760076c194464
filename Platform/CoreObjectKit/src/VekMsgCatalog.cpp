#include "VekMsgCatalog.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

std::string Substitute(const std::string& text, const VekUnicodeString* params, int count) {
  if (!params || count <= 0) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && i + 2 < text.size() && text[i + 1] == 'P' && text[i + 2] >= '1' && text[i + 2] <= '9' &&
        text[i + 2] - '0' <= count) {
      out += params[text[i + 2] - '1'].Std();
      i += 2;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> VekMsgCatalog::ParseCatalog(const std::string& content) {
  std::map<std::string, std::string> texts;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string value = Trim(t.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    texts[Trim(t.substr(0, eq))] = Unescape(value);  // the last definition of a key wins
  }
  return texts;
}

VekUnicodeString VekMsgCatalog::BuildMessage(const VekString& catalog, const VekString& key,
                                             const VekUnicodeString* params, int paramCount,
                                             const VekUnicodeString& defaultText) {
  std::string text = defaultText.Std();
  if (vekpath::IsPlainName(catalog.Std()) && !key.IsNull()) {
    const char* list = VekGetEnv("VekMsgCatalogPath");
    std::vector<std::string> dirs =
        list ? vekpath::SplitList(list) : std::vector<std::string>{VEK_SOURCE_DIR "/resources/msgcatalog"};
    std::string file = vekpath::FindIn(dirs, catalog.Std() + ".vekmsg");
    if (!file.empty()) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      const std::map<std::string, std::string> texts = ParseCatalog(content.str());
      if (auto it = texts.find(key.Std()); it != texts.end()) text = it->second;
    }
  }
  return VekUnicodeString(Substitute(text, params, paramCount));
}
