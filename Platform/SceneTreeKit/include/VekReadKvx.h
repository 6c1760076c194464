#pragma once
// Reading a model file (".kvx", the stand-in's text mesh format; see
// Platform/README.md) into a new rep.
#include <string>

class Vek3DRep;

// A new rep (the caller owns its one reference) holding the model's mesh as
// one face, with the file's bounding sphere; null when the file cannot be
// read or is malformed, or when its normals or bounding sphere would not be
// finite. `settings` and `accessMode` (the callers pass 7 and
// 32) are accepted and not used by the stand-in.
Vek3DRep* VekReadKvx(const char* path, int settings, int accessMode);

// The same from a model file's content.
Vek3DRep* VekParseKvx(const std::string& text);
