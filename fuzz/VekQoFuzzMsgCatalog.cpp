// Message catalogs: the input is a catalog's content. Every text it defines
// is then used as a message with up to nine parameters, the way a catalog
// that is not installed falls back on the caller's text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VekMsgCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  static const VekUnicodeString params[9] = {"one", "", "/P1", "four", "five", "six", "seven", "eight", "/P9"};
  int n = 0;
  for (const auto& [key, text] : VekMsgCatalog::ParseCatalog(content)) {
    if (key.find('\n') != std::string::npos) std::abort();  // one definition is one line
    VekUnicodeString message = VekMsgCatalog::BuildMessage("VekQoFuzzNoSuchCatalog", VekString(key.c_str()), params,
                                                           n++ % 10, VekUnicodeString(text));
    (void)message;
  }
  return 0;
}
