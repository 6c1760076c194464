#pragma once
// Message catalogs: texts of the application looked up by catalog and key.
// A catalog is the file "<catalog>.vekmsg" in the first directory that holds
// it among the ";"-separated directories of the environment variable
// VekMsgCatalogPath (by default the project's resources/msgcatalog folder).
// File format: see Platform/README.md.
#include <map>
#include <string>

#include "VekString.h"
#include "VekUnicodeString.h"

class VekMsgCatalog {
public:
  // The key's text with "/P1".."/P9" replaced by the parameters given
  // (`params` may be null when `paramCount` is 0); `defaultText`, with the
  // same replacement, when the catalog or the key is missing or the catalog
  // name is not a plain file name.
  static VekUnicodeString BuildMessage(const VekString& catalog, const VekString& key,
                                       const VekUnicodeString* params, int paramCount,
                                       const VekUnicodeString& defaultText);
  // The texts of a catalog's content by key, unquoted and unescaped, as
  // BuildMessage reads them from the file.
  static std::map<std::string, std::string> ParseCatalog(const std::string& content);
};
