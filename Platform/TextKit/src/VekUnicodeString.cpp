#include "VekUnicodeString.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}
std::string Encode(const std::vector<char32_t>& cps, size_t start, size_t len) {
  std::string out;
  for (size_t i = start; i < cps.size() && i < start + len; ++i) {
    char32_t c = cps[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
// Formatting and reading numbers always use the "C" locale.
struct CLocale {
  std::string saved;
  CLocale() {
    const char* cur = std::setlocale(LC_NUMERIC, nullptr);
    saved = cur ? cur : "C";
    std::setlocale(LC_NUMERIC, "C");
  }
  ~CLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
};

// The whole text, however long ("%f" of 1e308 has 316 characters): measured
// first, then written into a buffer of that size. Empty when the format fails.
template <class T>
std::string Formatted(const char* format, T value) {
  CLocale c;
  const int n = std::snprintf(nullptr, 0, format, value);
  if (n < 0) return std::string();
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, value);
  out.resize(static_cast<size_t>(n));
  return out;
}
}  // namespace

int VekUnicodeString::GetLengthInChar() const { return static_cast<int>(Decode(_s).size()); }

VekUnicodeChar VekUnicodeString::operator[](int index) const {
  auto cps = Decode(_s);
  if (index < 0 || index >= static_cast<int>(cps.size())) return VekUnicodeChar();
  return VekUnicodeChar(cps[index]);
}

VekUnicodeString VekUnicodeString::SubString(int start, int length) const {
  auto cps = Decode(_s);
  if (start < 0 || length <= 0 || start >= static_cast<int>(cps.size())) return VekUnicodeString();
  return VekUnicodeString(Encode(cps, start, length));
}

int VekUnicodeString::SearchSubString(const VekUnicodeString& what, int from) const {
  auto cps = Decode(_s);
  auto w = Decode(what._s);
  if (from < 0) from = 0;
  if (w.empty()) return from <= static_cast<int>(cps.size()) ? from : -1;
  for (size_t i = from; i + w.size() <= cps.size(); ++i) {
    bool ok = true;
    for (size_t k = 0; k < w.size() && ok; ++k) ok = cps[i + k] == w[k];
    if (ok) return static_cast<int>(i);
  }
  return -1;
}

VekUnicodeString& VekUnicodeString::ToLower() {
  for (auto& c : _s)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

VekUnicodeString& VekUnicodeString::ToUpper() {
  for (auto& c : _s)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

VekUnicodeString& VekUnicodeString::BuildFromNum(int value, const char* format) {
  _s = Formatted(format ? format : "%d", value);
  return *this;
}

VekUnicodeString& VekUnicodeString::BuildFromNum(unsigned int value, const char* format) {
  _s = Formatted(format ? format : "%u", value);
  return *this;
}

VekUnicodeString& VekUnicodeString::BuildFromNum(double value, const char* format) {
  // A NaN prints as "nan" whatever its sign bit ("-nan" says nothing more).
  if (std::isnan(value)) value = std::fabs(value);
  _s = Formatted(format ? format : "%g", value);
  return *this;
}

int VekUnicodeString::ConvertToNum(int* value, const char* format) const {
  if (!value) return 0;
  CLocale c;
  // The conversion is read as a long long and checked against the range of
  // int: read into an int directly, a number out of range comes back as
  // another number.
  std::string wide = format ? format : "%d";
  std::size_t at = wide.find('%');
  while (at != std::string::npos && at + 1 < wide.size() && wide[at + 1] == '%') at = wide.find('%', at + 2);
  std::size_t conv = at == std::string::npos ? at : wide.find_first_not_of("0123456789", at + 1);
  if (conv == std::string::npos || !std::strchr("diuxXo", wide[conv])) {
    // A conversion this does not know: read as asked.
    int v = 0;
    int n = std::sscanf(_s.c_str(), wide.c_str(), &v);
    if (n == 1) *value = v;
    return n == 1 ? 1 : 0;
  }
  const bool isSigned = wide[conv] == 'd' || wide[conv] == 'i';
  wide.insert(conv, "ll");
  errno = 0;
  long long sv = 0;
  unsigned long long uv = 0;
  int n = isSigned ? std::sscanf(_s.c_str(), wide.c_str(), &sv) : std::sscanf(_s.c_str(), wide.c_str(), &uv);
  if (n != 1 || errno == ERANGE) return 0;
  if (isSigned) {
    if (sv < INT_MIN || sv > INT_MAX) return 0;
    *value = static_cast<int>(sv);
  } else {
    // Unsigned conversions fill the int's bits, as they do in C; a negated
    // value ("-1") wraps, so its magnitude is what must fit.
    if (uv > UINT_MAX && 0ULL - uv > UINT_MAX) return 0;
    *value = static_cast<int>(static_cast<unsigned int>(uv));
  }
  return 1;
}

int VekUnicodeString::ConvertToNum(double* value, const char* format) const {
  if (!value) return 0;
  CLocale c;
  double v = 0;
  errno = 0;
  int n = std::sscanf(_s.c_str(), format ? format : "%le", &v);
  // Beyond the range of double (or below its smallest magnitude): not read.
  if (n != 1 || errno == ERANGE) return 0;
  *value = v;
  return 1;
}
