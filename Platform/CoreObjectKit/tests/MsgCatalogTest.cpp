/*
 * Checks message and resource lookup against real catalog files in a temporary directory. The
 * fixture writes catalogs into two directories, points VekMsgCatalogPath at them and at one that
 * does not exist, and removes them afterwards. Msg asks for a text without parameters, so table
 * tests need only a catalog, a key and the expected answer; the resource tests set and clear
 * VekRscCatalogPath themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "VekCheck.h"

#include "VekMsgCatalog.h"
#include "VekRscCatalog.h"

namespace fs = std::filesystem;

namespace {
struct CatalogFixture : testing::Test {
  std::string root;
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/vekmsgXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root + "/first");
    fs::create_directories(root + "/second");
    // The unnamed stream closes at the end of the statement, so the file is complete before any
    // lookup.
    std::ofstream(root + "/first/Texts.vekmsg") << "# comment = not a key\n"
                                                   "Title = Hello world  \r\n"
                                                   "  Spaced.Key=  \"  kept spaces  \"\n"
                                                   "Lines = one\\ntwo\\\\three\\q\n"
                                                   "Twice = first\n"
                                                   "Twice = second\n"
                                                   "Empty =\n"
                                                   "Params = /P2 and /P1, not /P3 nor /Px\n"
                                                   "no equals sign\n";
    std::ofstream(root + "/second/Texts.vekmsg") << "Other = from the second directory\n";
    std::ofstream(root + "/second/More.vekmsg") << "Other = more\n";
    // The missing directory comes first to show that it is passed over. "Texts" exists in both of
    // the others, so their order matters.
    setenv("VekMsgCatalogPath", (root + "/missing;" + root + "/first;" + root + "/second").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VekMsgCatalogPath");
    fs::remove_all(root);
  }
  static std::string Msg(const char* catalog, const char* key, const char* def = "default") {
    return VekMsgCatalog::BuildMessage(catalog, key, nullptr, 0, def).Std();
  }
};
}  // namespace

TEST_F(CatalogFixture, KeysAnswerTheirTextAndMissingOnesTheDefault) {
  struct Case {
    const char* catalog;
    const char* key;
    std::string expected;
  };
  // In the file, "Lines" holds a backslash before n, a doubled backslash and \q: the first becomes
  // a line break, the second a single backslash, and the unknown \q stays. Blanks at the end of a
  // text are dropped unless quoted. second/Texts does define "Other", but the search stops at
  // first/Texts.
  const Case cases[] = {
      {"Texts", "Title", "Hello world"},
      {"Texts", "Spaced.Key", "  kept spaces  "},
      {"Texts", "Lines", "one\ntwo\\three\\q"},
      {"Texts", "Twice", "second"},  // the last definition wins
      {"Texts", "Empty", ""},        // an empty text is a text
      {"Texts", "Other", "default"},  // the first directory holding the catalog is the catalog
      {"More", "Other", "more"},
      {"Texts", "Missing", "default"},
      {"Texts", "", "default"},
      {"Absent", "Title", "default"},
      {"../first/Texts", "Title", "default"},
      {"", "Title", "default"},
  };
  for (const Case& c : cases) EXPECT_EQ(Msg(c.catalog, c.key), c.expected) << c.catalog << "/" << c.key;
}

TEST_F(CatalogFixture, ParametersReplaceTheirPlaceholders) {
  const VekUnicodeString params[] = {"A", "B"};
  // Placeholders go by number, not by their place in the text: /P2 comes first and takes "B". /P3
  // has no parameter and /Px no number, so both stay.
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Params", params, 2, "").Std(), "B and A, not /P3 nor /Px");
  // The default text is substituted too, and the placeholder ends at its digit, so the y is kept.
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Missing", params, 1, "x/P1y").Std(), "xAy");
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Params", nullptr, 0, "").Std(), "/P2 and /P1, not /P3 nor /Px");
}

TEST(MsgCatalog, ProjectCatalogsAreTheDefault) {
  // No fixture here, because its SetUp would set this variable.
  unsetenv("VekMsgCatalogPath");
  EXPECT_EQ(VekMsgCatalog::BuildMessage("VekQoARHeadsetSetupPanel", "SetupPanel", nullptr, 0, "").Std(),
            "AR headset setup");
}

TEST_F(CatalogFixture, ResourceCatalogsFollowTheSameFileRules) {
  std::ofstream(root + "/first/Icons.vekrsc") << "Walk.IconName = I_IV_Walk.png\nWith = /P1.png\n";
  setenv("VekRscCatalogPath", (root + "/missing;" + root + "/first").c_str(), 1);
  // Differs from the expected answers, so the checks show that `value` is really written.
  VekString value("untouched");
  EXPECT_EQ(VekRscCatalog::BuildResource("Icons", "Walk.IconName", value, nullptr, 0, "default"), 1);
  EXPECT_EQ(value.Std(), "I_IV_Walk.png");
  const VekString param("Fly");
  EXPECT_EQ(VekRscCatalog::BuildResource("Icons", "With", value, &param, 1, "default"), 1);
  EXPECT_EQ(value.Std(), "Fly.png");
  // A missing key still writes the default; only the return value tells it from a found text.
  for (const char* key : {"Missing", ""}) {
    EXPECT_EQ(VekRscCatalog::BuildResource("Icons", key, value, nullptr, 0, "default"), 0);
    EXPECT_EQ(value.Std(), "default");
  }
  EXPECT_EQ(VekRscCatalog::BuildResource("../Icons", "With", value, nullptr, 0, "d"), 0);
  EXPECT_EQ(VekRscCatalog::BuildResource("Texts", "Title", value, nullptr, 0, "d"), 0);  // a message catalog is not one
  // TearDown clears only the message variable.
  unsetenv("VekRscCatalogPath");
}

// Catalogs that are not catalog files are refused as a whole, as if missing,
// and never block or read without end: a FIFO or a device is not taken for a
// catalog at all (the lookup takes regular files only); a file beyond 1 MiB
// or with a line beyond 64 KiB is refused with the reason. Both kinds of
// catalog.
TEST_F(CatalogFixture, OnlyBoundedRegularFilesAreRead) {
  // Placed before the oversized part, so a reader that kept what it had parsed up to the bound
  // would answer "yes" instead of the default.
  const std::string good = "Kept = yes\n";
  const struct Case {
    const char* name;
    const char* reason;
    // Expected for one message and one resource lookup together: a refused file reports once in
    // each, which makes 2, while the FIFO and the device are passed over before the reader's
    // check.
    int reports;
  } cases[] = {
      {"Fifo", "catalog file is a regular file", 0},
      {"Device", "catalog file is a regular file", 0},
      {"Huge", "catalog file is at most 1 MiB", 2},
      {"LongLine", "catalog line is at most 64 KiB", 2},
  };
  for (const char* extension : {".vekmsg", ".vekrsc"}) {
    const std::string base = root + "/first/";
    ASSERT_EQ(mkfifo((base + "Fifo" + extension).c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", base + "Device" + extension);
    // 2 << 20 is 2 MiB, over the file bound. 100 << 10 in the next file is 100 KiB, over the line
    // bound but well within the file bound, so LongLine can fail only on its line.
    std::ofstream(base + "Huge" + extension) << good << std::string(2 << 20, '#') << "\n";
    std::ofstream(base + "LongLine" + extension) << good << "Long = " << std::string(100 << 10, 'x') << "\n";
  }
  setenv("VekRscCatalogPath", (root + "/first").c_str(), 1);
  for (const Case& c : cases) {
    // Made anew for each case, so the count covers only this case's two lookups.
    VekCheckRecorder recorder;
    // Keeps the expected reports out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Msg(c.name, "Kept"), "default") << c.name;
    VekString value;
    EXPECT_EQ(VekRscCatalog::BuildResource(c.name, "Kept", value, nullptr, 0, "default"), 0) << c.name;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(value.Std(), "default") << c.name;
    EXPECT_EQ(recorder.Count(c.reason), c.reports) << c.name;
  }
  unsetenv("VekRscCatalogPath");
}
