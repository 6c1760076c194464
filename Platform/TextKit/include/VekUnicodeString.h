#pragma once
// Unicode text, held as UTF-8; ConvertToChar gives the UTF-8 bytes back.
// Lengths and positions count code points.
#include <string>
#include "VekString.h"
#include "VekUnicodeChar.h"

class VekUnicodeString {
public:
  VekUnicodeString() = default;
  VekUnicodeString(const char* utf8) : _s(utf8 ? utf8 : "") {}
  VekUnicodeString(const std::string& utf8) : _s(utf8) {}
  VekUnicodeString(const VekString& s) : _s(s.Std()) {}

  const char* ConvertToChar() const { return _s.c_str(); }
  const std::string& Std() const { return _s; }
  int GetLengthInChar() const;
  bool IsNull() const { return _s.empty(); }
  VekUnicodeChar operator[](int index) const;  // 0-based code point; 0 outside
  VekUnicodeString SubString(int start, int length) const;
  // Position (0-based, in code points) of the first occurrence at or after `from`, -1 when absent.
  int SearchSubString(const VekUnicodeString& what, int from = 0) const;

  VekUnicodeString& ToLower();  // ASCII letters
  VekUnicodeString& ToUpper();

  // "%d" and "%g" by default; the "C" locale. The whole text, however long
  // (every digit of "%f" for 1e308); a NaN gives "nan" whatever its sign,
  // the infinities "inf" and "-inf" (upper case for the upper-case formats).
  VekUnicodeString& BuildFromNum(int value, const char* format = "%d");
  VekUnicodeString& BuildFromNum(unsigned int value, const char* format = "%u");
  VekUnicodeString& BuildFromNum(double value, const char* format = "%g");
  // Reads a number with the format ("%d" for ints, "%le" for doubles);
  // answers the count of values read (1 on success, 0 when the text is not a number).
  int ConvertToNum(int* value, const char* format = "%d") const;
  int ConvertToNum(double* value, const char* format = "%le") const;

  VekUnicodeString& Append(const VekUnicodeString& o) {
    _s += o._s;
    return *this;
  }
  VekUnicodeString& operator+=(const VekUnicodeString& o) { return Append(o); }
  friend VekUnicodeString operator+(const VekUnicodeString& a, const VekUnicodeString& b) {
    return VekUnicodeString(a._s + b._s);
  }
  int Compare(const VekUnicodeString& o) const { return _s.compare(o._s); }
  friend bool operator==(const VekUnicodeString& a, const VekUnicodeString& b) { return a._s == b._s; }
  friend bool operator!=(const VekUnicodeString& a, const VekUnicodeString& b) { return a._s != b._s; }
  friend bool operator<(const VekUnicodeString& a, const VekUnicodeString& b) { return a._s < b._s; }

private:
  std::string _s;
};
