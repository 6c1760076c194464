/*
 * Wraps a char32_t, zero by default, compared by value.
 */
#pragma once
// One Unicode code point.
#include <cstdint>

class VekUnicodeChar {
public:
  VekUnicodeChar() = default;
  VekUnicodeChar(char32_t c) : _c(c) {}
  // Without the cast, a signed char such as 0xE9 would become 0xFFFFFFE9.
  VekUnicodeChar(char c) : _c(static_cast<unsigned char>(c)) {}
  char32_t CodePoint() const { return _c; }
  friend bool operator==(VekUnicodeChar a, VekUnicodeChar b) { return a._c == b._c; }
  friend bool operator!=(VekUnicodeChar a, VekUnicodeChar b) { return a._c != b._c; }

private:
  char32_t _c = 0;
};
