#pragma once
// The catalog files shared by message and resource catalogs (not exported):
// "<catalog><extension>" in the first of the ";"-separated directories of
// `pathVariable` that holds it (by default the project's resources/<defaultDir>).
// Format: see Platform/README.md.
#include <map>
#include <string>

namespace vekcatalog {
// The texts of a catalog file's content by key, unquoted and unescaped (the
// last definition of a key wins).
std::map<std::string, std::string> ParseText(const std::string& content);
// True with the key's text when the catalog name is a plain file name, its file
// exists and defines the key (the last definition wins).
bool FindText(const char* pathVariable, const char* defaultDir, const char* extension, const std::string& catalog,
              const std::string& key, std::string& text);
// "/P1".."/P9" replaced by the parameters given, when there are that many.
std::string Substitute(const std::string& text, const std::string* params, int count);
}  // namespace vekcatalog
