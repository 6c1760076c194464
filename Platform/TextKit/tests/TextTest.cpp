/*
 * Exercises VekUnicodeString through its public calls: UTF-8 text indexed by code point, numbers
 * written and read, comparison, concatenation and lower-casing. The number tests concentrate on
 * the edges of int and double, where a refused text must answer 0 and leave the caller's variable
 * as it was. The tests share no objects, but one changes the process-wide numeric locale and sets
 * it to "C" at its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include <clocale>

#include "VekUnicodeString.h"

TEST(UnicodeString, KeepsUtf8AndCountsCodePoints) {
  VekUnicodeString s("h\xC3\xA9llo \xE2\x82\xAC");  // "héllo €"
  EXPECT_STREQ(s.ConvertToChar(), "h\xC3\xA9llo \xE2\x82\xAC");
  // The text is 10 bytes long, since é takes two and € three; the length counts 7 code points.
  EXPECT_EQ(s.GetLengthInChar(), 7);
  EXPECT_EQ(s[1].CodePoint(), U'\u00E9');
  EXPECT_EQ(s[6].CodePoint(), U'\u20AC');
  EXPECT_EQ(s.SubString(1, 4), VekUnicodeString("h\xC3\xA9llo").SubString(1, 4));
  // Positions are code points from 0: "llo" starts at byte 3 but at index 2.
  EXPECT_EQ(s.SearchSubString("llo"), 2);
  EXPECT_EQ(s.SearchSubString("zz"), -1);
}

TEST(UnicodeString, NumbersConvertInTheCLocaleWhateverTheProcessLocale) {
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be absent; the conversion must not care
  VekUnicodeString s;
  // With the German locale in force, the C library's own formatting would write 2,5.
  EXPECT_EQ(s.BuildFromNum(2.5), "2.5");
  EXPECT_EQ(s.BuildFromNum(-12), "-12");
  double d = 0;
  EXPECT_EQ(VekUnicodeString("3.25").ConvertToNum(&d), 1);
  EXPECT_DOUBLE_EQ(d, 3.25);
  int i = 7;
  EXPECT_EQ(VekUnicodeString("abc").ConvertToNum(&i), 0);
  EXPECT_EQ(i, 7);  // unchanged on failure
  EXPECT_EQ(VekUnicodeString("42").ConvertToNum(&i), 1);
  EXPECT_EQ(i, 42);
  std::setlocale(LC_NUMERIC, "C");
}

TEST(UnicodeString, NumbersOutOfRangeAreNotRead) {
  struct Case {
    const char* text;
    const char* format;  // null: the default
    int read;
    // The int afterwards: 7 is its preset value and so means untouched. With %x and %u the 32 bits
    // are kept as they are, so ffffffff and 4294967295 both read back as -1.
    int value;
  } ints[] = {
      {"77777777744", nullptr, 0, 7},
      {"2147483647", nullptr, 1, 2147483647},
      {"-2147483648", nullptr, 1, INT_MIN},
      {"2147483648", nullptr, 0, 7},
      {"-2147483649", nullptr, 0, 7},
      {"99999999999999999999999", nullptr, 0, 7},
      {"ffffffff", "%x", 1, -1},
      {"1ffffffff", "%x", 0, 7},
      {"4294967295", "%u", 1, -1},
      {"4294967296", "%u", 0, 7},
      {"n=77777777744", "n=%d", 0, 7},
      {"n=12", "n=%d", 1, 12},
  };
  for (const Case& c : ints) {
    int i = 7;
    EXPECT_EQ(c.format ? VekUnicodeString(c.text).ConvertToNum(&i, c.format) : VekUnicodeString(c.text).ConvertToNum(&i),
              c.read)
        << c.text;
    EXPECT_EQ(i, c.value) << c.text;
  }
  // Overflow and underflow are both refused: neither an infinity nor the 0 that 1e-999 would round
  // to may be stored.
  for (const char* text : {"1e999", "-1e999", "1e-999"}) {
    double d = 7;
    EXPECT_EQ(VekUnicodeString(text).ConvertToNum(&d), 0) << text;
    EXPECT_EQ(d, 7) << text;
  }
  double d = 0;
  EXPECT_EQ(VekUnicodeString("1e300").ConvertToNum(&d), 1);
  EXPECT_EQ(d, 1e300);
}

TEST(UnicodeString, ComparesConcatenatesAndChangesCase) {
  VekUnicodeString a("Vek"), b("Qo");
  EXPECT_EQ(a + b, VekUnicodeString("VekQo"));
  EXPECT_TRUE(b < a);
  EXPECT_EQ(VekUnicodeString("AbC").ToLower(), "abc");
  EXPECT_EQ(VekUnicodeString(VekString("x")), "x");
}

TEST(UnicodeString, DoublesFormatWholeWhateverTheirSize) {
  struct Case {
    double value;
    const char* format;
    std::string text;
  };
  // A NaN is expected without its sign, so nan and -nan give the same text, while the infinities
  // keep theirs.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {50.0, "%f", "50.000000"},
      {-0.5, "%f", "-0.500000"},
      {1e308, "%f", "1" + std::string(308, '0') + ".000000"},
      {-1e308, "%f", "-1" + std::string(308, '0') + ".000000"},
      {nan, "%f", "nan"},
      {-nan, "%f", "nan"},
      {inf, "%f", "inf"},
      {-inf, "%f", "-inf"},
      {nan, "%g", "nan"},
  };
  for (const Case& c : cases) {
    VekUnicodeString s;
    s.BuildFromNum(c.value, c.format);
    std::string got = s.ConvertToChar();
    // 1e308 is not exactly representable: its digits after the first 16 are the double's own.
    if (c.text.size() > 300) {
      // 309 digits, the point and six decimals make 316 characters, 317 with a minus sign.
      EXPECT_EQ(got.size(), c.text.size()) << c.value;
      EXPECT_EQ(got.substr(got.size() - 7), ".000000");
      EXPECT_EQ(got.substr(0, c.value < 0 ? 3 : 2), c.text.substr(0, c.value < 0 ? 3 : 2));
    } else {
      EXPECT_EQ(got, c.text) << c.format;
    }
  }
  VekUnicodeString wide;
  // The width pads the 7 with 199 spaces, so integers too must come out whole when long.
  EXPECT_EQ(wide.BuildFromNum(7, "%200d").GetLengthInChar(), 200);
}
