#pragma once
// Resource catalogs: texts of the application (file names, numbers) looked up
// by catalog and key. A catalog is the file "<catalog>.vekrsc" in the first
// directory that holds it among the ";"-separated directories of the
// environment variable VekRscCatalogPath (by default the project's
// resources/rsccatalog folder); the file format is that of the message
// catalogs (Platform/README.md).
#include "VekString.h"

class VekRscCatalog {
public:
  // 1 with the key's text in `value` ("/P1".."/P9" replaced by the parameters
  // given; `params` may be null when `paramCount` is 0); 0 with `defaultValue`
  // (the same replacement) when the catalog or the key is missing or the
  // catalog name is not a plain file name.
  static int BuildResource(const VekString& catalog, const VekString& key, VekString& value, const VekString* params,
                           int paramCount, const VekString& defaultValue);
};
