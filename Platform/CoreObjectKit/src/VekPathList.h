#pragma once
// Path helpers shared by the kit's sources (not exported).
#include <string>
#include <vector>

namespace vekpath {
// "\" becomes "/"; repeated separators collapse; a trailing separator goes (but for "/").
std::string Normalize(const std::string& path);
// `dir` + "/" + `name`, both normalised.
std::string Join(const std::string& dir, const std::string& name);
// The non-empty entries of a ";"-separated list, normalised, in order.
std::vector<std::string> SplitList(const std::string& list);
// The first entry of `dirs` that holds a regular file `name`; empty when none.
std::string FindIn(const std::vector<std::string>& dirs, const std::string& name);
// True when a part of the path (between separators) is "..".
bool ClimbsOut(const std::string& name);
// True for a name fit to be a file name of its own: letters, digits, "_", "-", "."; not starting with ".".
bool IsPlainName(const std::string& name);
}  // namespace vekpath
