/*
 * Builds a message by looking up its text in a catalog and substituting the parameters, which are
 * first copied into plain strings.
 */
#include "VekMsgCatalog.h"

#include <vector>

#include "VekCatalogFile.h"

std::map<std::string, std::string> VekMsgCatalog::ParseCatalog(const std::string& content) {
  return vekcatalog::ParseText(content);
}

VekUnicodeString VekMsgCatalog::BuildMessage(const VekString& catalog, const VekString& key,
                                             const VekUnicodeString* params, int paramCount,
                                             const VekUnicodeString& defaultText) {
  std::string text = defaultText.Std();
  std::string found;
  // On failure the default stays in `text` and still goes through substitution, so a default may
  // hold placeholders too.
  if (vekcatalog::FindText("VekMsgCatalogPath", "msgcatalog", ".vekmsg", catalog.Std(), key.Std(), found))
    text = found;
  std::vector<std::string> values;
  for (int i = 0; params && i < paramCount; ++i) values.push_back(params[i].Std());
  return VekUnicodeString(vekcatalog::Substitute(text, values.data(), static_cast<int>(values.size())));
}
