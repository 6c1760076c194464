/*
 * Wraps a std::string so that text can be passed to and from C-style calls. Lengths and
 * comparisons work on bytes, not on characters.
 */
#pragma once
// 8-bit text.
#include <string>

class VekString {
public:
  VekString() = default;
  // A null pointer becomes the empty string.
  VekString(const char* s) : _s(s ? s : "") {}
  VekString(const std::string& s) : _s(s) {}
  const char* CastToCharPtr() const { return _s.c_str(); }
  // The pointer belongs to this string and is no longer valid once the string changes or ends.
  operator const char*() const { return _s.c_str(); }
  int GetLengthInChar() const { return static_cast<int>(_s.size()); }
  bool IsNull() const { return _s.empty(); }
  const std::string& Std() const { return _s; }
  VekString& Append(const VekString& o) {
    _s += o._s;
    return *this;
  }
  VekString& operator+=(const VekString& o) { return Append(o); }
  friend VekString operator+(const VekString& a, const VekString& b) { return VekString(a._s + b._s); }
  friend bool operator==(const VekString& a, const VekString& b) { return a._s == b._s; }
  // Null compares equal to an empty string, matching the constructor.
  friend bool operator==(const VekString& a, const char* b) { return a._s == (b ? b : ""); }
  friend bool operator!=(const VekString& a, const VekString& b) { return !(a == b); }
  friend bool operator<(const VekString& a, const VekString& b) { return a._s < b._s; }

private:
  std::string _s;
};
