/*
 * Looks up a resource text and substitutes its parameters like the message catalog, but also tells
 * the caller whether the key was found; `value` is written in both cases.
 */
#include "VekRscCatalog.h"

#include <vector>

#include "VekCatalogFile.h"

int VekRscCatalog::BuildResource(const VekString& catalog, const VekString& key, VekString& value,
                                 const VekString* params, int paramCount, const VekString& defaultValue) {
  std::string text = defaultValue.Std();
  const bool found =
      vekcatalog::FindText("VekRscCatalogPath", "rsccatalog", ".vekrsc", catalog.Std(), key.Std(), text);
  std::vector<std::string> values;
  for (int i = 0; params && i < paramCount; ++i) values.push_back(params[i].Std());
  value = VekString(vekcatalog::Substitute(text, values.data(), static_cast<int>(values.size())));
  return found ? 1 : 0;
}
