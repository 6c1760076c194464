// Preference files: the input is a file's content, loaded into a repository
// of a settings directory that does not exist (so no file is read or
// written). Every key the content names is then read in both forms.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "VekSysPreferenceRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VekSysPreferenceRepository* repo = [] {
    setenv("VEK_SETTINGS_DIR", "/nonexistent/vekqo-fuzz-preferences", 1);
    return VekSysPreferenceRepository::GetPreferenceRepository("fuzz");
  }();
  if (!repo) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  repo->LoadText(text);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, key;
    if (!(words >> kind >> key)) continue;
    int values[4] = {};
    const int n = repo->ReadSetting(key, values, 4);
    if (n < 0 || n > 4) std::abort();
    VekUnicodeString s;
    repo->ReadSetting(key, s);
  }
  return 0;
}
