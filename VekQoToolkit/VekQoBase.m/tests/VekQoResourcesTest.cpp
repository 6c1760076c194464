/*
 * Checks the text helpers of VekQoResources: catalog lookups with a default, conversion between
 * numbers and text, splitting on a separator, and the locale switch that conversion relies on. The
 * fixture writes small catalogs to a temporary directory and points the catalog path variables at
 * it, while the tests of pure conversion need no files. Return codes separate a value found, a
 * default used and bad arguments, and the tests also check what each outcome leaves in the output.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VekQoResources.h"

namespace fs = std::filesystem;

namespace {
// The catalog name passed to a lookup is the file name without its extension: "Button" reaches
// Button.vekrsc for resources and Button.vekmsg for messages.
struct ResourcesTest : testing::Test {
  std::string root;
  void SetUp() override {
    char tmpl[] = "/tmp/vekrscXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it. The stored icon differs from the default that the test passes, which shows
    // where a result came from.
    std::ofstream(root + "/Button.vekrsc") << "Walk.IconName = I_IV_Fly.png\n"
                                              "Five = 5\nTwelve = 12\nWord = twelve\n"
                                              "Half = 0.5\nSame = 2.5\n";
    std::ofstream(root + "/Button.vekmsg") << "Walk.Label = Walk\n";
    setenv("VekRscCatalogPath", root.c_str(), 1);
    setenv("VekMsgCatalogPath", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VekRscCatalogPath");
    unsetenv("VekMsgCatalogPath");
    fs::remove_all(root);
  }
};

std::vector<std::string> Strings(const VekListValVekUnicodeString& list) {
  std::vector<std::string> out;
  for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i].Std());
  return out;
}
// Works for lists with Size() and indexing from 1. The element type loses its reference and const,
// because a vector cannot hold either.
template <class List>
auto Values(const List& list) {
  std::vector<std::remove_cvref_t<decltype(list[1])>> out;
  for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i]);
  return out;
}
}  // namespace

TEST_F(ResourcesTest, MessagesAndStringResourcesFallBackToTheirDefault) {
  // The key doubles as the default here, so getting "Walk" proves that the catalog was read.
  EXPECT_EQ(VekQoResources::BuildMessage("Button", "Walk.Label", "Walk.Label", nullptr).Std(), "Walk");
  EXPECT_EQ(VekQoResources::BuildMessage("Button", "Fly.Label", "Fly", nullptr).Std(), "Fly");
  EXPECT_EQ(VekQoResources::BuildMessage("Nowhere", "Walk.Label", "dflt", nullptr).Std(), "dflt");

  VekUnicodeString value("before");
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Walk.IconName", value, "I_IV_Walk.png"), S_OK);
  EXPECT_EQ(value.Std(), "I_IV_Fly.png");
  // A missing key still writes the default to the output and reports it with S_FALSE; an empty key
  // or catalog name, below, is an error and leaves the output alone.
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Fly.IconName", value, "I_IV_Walk.png"), S_FALSE);
  EXPECT_EQ(value.Std(), "I_IV_Walk.png");
  value = "before";
  EXPECT_EQ(VekQoResources::BuildResource("Button", "", value, "x"), E_INVALIDARG);
  EXPECT_EQ(VekQoResources::BuildResource("", "Five", value, "x"), E_INVALIDARG);
  EXPECT_EQ(value.Std(), "before");
}

// The type of the default selects the overload, int, double or float. Text that is not a number,
// such as "twelve", gives the default just as a missing key does.
TEST_F(ResourcesTest, NumberResourcesReadTheTextOrGiveTheDefault) {
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Five", 5, 0), 5);
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Twelve", 5, 0), 12);
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Word", 5, 1), 5);
  EXPECT_EQ(VekQoResources::BuildResource("Button", "Missing", 5, 1), 5);
  EXPECT_EQ(VekQoResources::BuildResource("Button", "", 5, 0), 5);
  EXPECT_EQ(VekQoResources::BuildResource("", "Twelve", 5, 0), 5);
  EXPECT_DOUBLE_EQ(VekQoResources::BuildResource("Button", "Half", 1.0, 1), 0.5);
  EXPECT_DOUBLE_EQ(VekQoResources::BuildResource("Button", "Word", 1.0, 1), 1.0);
  EXPECT_FLOAT_EQ(VekQoResources::BuildResource("Button", "Same", 2.5f, 0), 2.5f);
  EXPECT_FLOAT_EQ(VekQoResources::BuildResource("Button", "Half", 2.5f, 0), 0.5f);
}

TEST(Resources, NumbersToTextAndBack) {
  VekString text("kept");
  EXPECT_EQ(VekQoResources::BuildFromNum(-42, text), S_OK);
  EXPECT_EQ(text.Std(), "-42");
  EXPECT_EQ(VekQoResources::BuildFromNum(0.25, text), S_OK);
  EXPECT_EQ(text.Std(), "0.25");
  int i = 7;
  EXPECT_EQ(VekQoResources::ConvertToNum("31", i), S_OK);
  EXPECT_EQ(i, 31);
  // A failed conversion keeps the previous number, here the 31 from the call before.
  EXPECT_EQ(VekQoResources::ConvertToNum("x1", i), E_FAIL);
  EXPECT_EQ(i, 31);
  double d = 7;
  EXPECT_EQ(VekQoResources::ConvertToNum("3e2", d), S_OK);
  EXPECT_DOUBLE_EQ(d, 300.0);
  EXPECT_EQ(VekQoResources::ConvertToNum("", d), E_FAIL);
  EXPECT_DOUBLE_EQ(d, 300.0);
}

TEST(Resources, SplitIntoStrings) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  };
  // There is one more piece than there are separators, and empty pieces are kept: "a;b;;c" has
  // three separators and gives four pieces.
  const Case cases[] = {
      {"a;b;;c", {"a", "b", "", "c"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {"alone", {"alone"}},
      {"\xc3\xa9t\xc3\xa9;b", {"\xc3\xa9t\xc3\xa9", "b"}},  // pieces are cut from the 8-bit text
  };
  for (const Case& c : cases) {
    VekListValVekUnicodeString parts;
    EXPECT_EQ(VekQoResources::Split(c.text, parts, ';'), S_OK) << c.text;
    EXPECT_EQ(Strings(parts), c.parts) << c.text;
  }
  VekListValVekUnicodeString parts;
  parts.Append("held");
  // Empty text is refused rather than treated as one empty piece, and the list keeps what it held.
  EXPECT_EQ(VekQoResources::Split("", parts, ';'), E_INVALIDARG);
  EXPECT_EQ(VekQoResources::Split("x", parts, ';'), S_OK);
  EXPECT_EQ(Strings(parts), (std::vector<std::string>{"held", "x"}));  // appended to what the list holds
}

TEST(Resources, SplitIntoNumbersStopsAtABadPiece) {
  VekRawColldouble doubles;
  EXPECT_EQ(VekQoResources::Split("1.5;2;3e2", doubles, ';'), S_OK);
  EXPECT_EQ(Values(doubles), (std::vector<double>{1.5, 2.0, 300.0}));

  VekRawCollint ints;
  ints.Append(9);
  // The 1 is appended, x fails and 3 is not reached, so the list ends as 9, 1. Pieces added before
  // the failure are not taken back.
  EXPECT_EQ(VekQoResources::Split("1;x;3", ints, ';'), E_FAIL);
  EXPECT_EQ(Values(ints), (std::vector<int>{9, 1}));
  // Split appends, so a caller that wants just the new numbers has to empty the list first.
  ints.RemoveAll();
  EXPECT_EQ(VekQoResources::Split("4;5", ints, ';'), S_OK);
  EXPECT_EQ(Values(ints), (std::vector<int>{4, 5}));
  EXPECT_EQ(VekQoResources::Split("", ints, ';'), E_INVALIDARG);
  EXPECT_EQ(VekQoResources::Split("", doubles, ';'), E_INVALIDARG);
  EXPECT_EQ(ints.Size(), 2);
}

TEST_F(ResourcesTest, DoublesReadWithAPointUnderACommaLocaleWhichIsRestored) {
  const char* comma = nullptr;
  // Locale names are spelled differently between systems. A failed setlocale returns null and
  // changes nothing, so the loop can try each until one is accepted.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  if (!comma) GTEST_SKIP() << "no comma-decimal locale installed (scripts/install-deps generates de_DE.UTF-8)";
  // Copied to a string because later setlocale calls may overwrite the buffer behind the returned
  // pointer.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  VekRawColldouble doubles;
  // Under a comma locale, C number parsing would stop 1.5 at the point, so the right values show
  // that conversion did not use the active locale.
  EXPECT_EQ(VekQoResources::Split("1.5;2;3e2", doubles, ';'), S_OK);
  EXPECT_EQ(Values(doubles), (std::vector<double>{1.5, 2.0, 300.0}));
  EXPECT_DOUBLE_EQ(VekQoResources::BuildResource("Button", "Half", 1.0, 1), 0.5);
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(Resources, ForcedLocaleIsRestored) {
  // Starts from a locale other than "C", otherwise neither the switch nor the restore would be
  // visible.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  char* saved = VekQoResources::ForceLocalSettingsForConversion();
  ASSERT_NE(saved, nullptr);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  // The pointer from the forcing call is handed back here to restore the earlier locale; a null
  // pointer, below, leaves the current locale as it is.
  VekQoResources::RestoreLocalSettingsAfterConvertion(saved);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
  VekQoResources::RestoreLocalSettingsAfterConvertion(nullptr);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
  std::setlocale(LC_ALL, "C");
}
