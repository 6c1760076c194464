#include <gtest/gtest.h>

#include <clocale>

#include "VekUnicodeString.h"

TEST(UnicodeString, KeepsUtf8AndCountsCodePoints) {
  VekUnicodeString s("h\xC3\xA9llo \xE2\x82\xAC");  // "héllo €"
  EXPECT_STREQ(s.ConvertToChar(), "h\xC3\xA9llo \xE2\x82\xAC");
  EXPECT_EQ(s.GetLengthInChar(), 7);
  EXPECT_EQ(s[1].CodePoint(), U'\u00E9');
  EXPECT_EQ(s[6].CodePoint(), U'\u20AC');
  EXPECT_EQ(s.SubString(1, 4), VekUnicodeString("h\xC3\xA9llo").SubString(1, 4));
  EXPECT_EQ(s.SearchSubString("llo"), 2);
  EXPECT_EQ(s.SearchSubString("zz"), -1);
}

TEST(UnicodeString, NumbersConvertInTheCLocaleWhateverTheProcessLocale) {
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be absent; the conversion must not care
  VekUnicodeString s;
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

TEST(UnicodeString, ComparesConcatenatesAndChangesCase) {
  VekUnicodeString a("Vek"), b("Qo");
  EXPECT_EQ(a + b, VekUnicodeString("VekQo"));
  EXPECT_TRUE(b < a);
  EXPECT_EQ(VekUnicodeString("AbC").ToLower(), "abc");
  EXPECT_EQ(VekUnicodeString(VekString("x")), "x");
}
