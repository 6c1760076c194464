#pragma once
// A stable text picture of a rep tree, one line per rep and per primitive,
// children indented by two spaces below their bag: class, show mode, the
// modes that were set, matrix, bounding sphere, and for each primitive its
// class, its counts and its attribute words in hex. Floats print with "%g".
#include <string>

class VekRep;

std::string VekDumpRepTree(const VekRep* root);
