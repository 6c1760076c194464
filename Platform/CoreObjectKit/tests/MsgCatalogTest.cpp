#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "VekMsgCatalog.h"
#include "VekRscCatalog.h"

namespace fs = std::filesystem;

namespace {
struct CatalogFixture : testing::Test {
  std::string root;
  void SetUp() override {
    char tmpl[] = "/tmp/vekmsgXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root + "/first");
    fs::create_directories(root + "/second");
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
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Params", params, 2, "").Std(), "B and A, not /P3 nor /Px");
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Missing", params, 1, "x/P1y").Std(), "xAy");
  EXPECT_EQ(VekMsgCatalog::BuildMessage("Texts", "Params", nullptr, 0, "").Std(), "/P2 and /P1, not /P3 nor /Px");
}

TEST(MsgCatalog, ProjectCatalogsAreTheDefault) {
  unsetenv("VekMsgCatalogPath");
  EXPECT_EQ(VekMsgCatalog::BuildMessage("VekQoARHeadsetSetupPanel", "SetupPanel", nullptr, 0, "").Std(),
            "AR headset setup");
}

TEST_F(CatalogFixture, ResourceCatalogsFollowTheSameFileRules) {
  std::ofstream(root + "/first/Icons.vekrsc") << "Walk.IconName = I_IV_Walk.png\nWith = /P1.png\n";
  setenv("VekRscCatalogPath", (root + "/missing;" + root + "/first").c_str(), 1);
  VekString value("untouched");
  EXPECT_EQ(VekRscCatalog::BuildResource("Icons", "Walk.IconName", value, nullptr, 0, "default"), 1);
  EXPECT_EQ(value.Std(), "I_IV_Walk.png");
  const VekString param("Fly");
  EXPECT_EQ(VekRscCatalog::BuildResource("Icons", "With", value, &param, 1, "default"), 1);
  EXPECT_EQ(value.Std(), "Fly.png");
  for (const char* key : {"Missing", ""}) {
    EXPECT_EQ(VekRscCatalog::BuildResource("Icons", key, value, nullptr, 0, "default"), 0);
    EXPECT_EQ(value.Std(), "default");
  }
  EXPECT_EQ(VekRscCatalog::BuildResource("../Icons", "With", value, nullptr, 0, "d"), 0);
  EXPECT_EQ(VekRscCatalog::BuildResource("Texts", "Title", value, nullptr, 0, "d"), 0);  // a message catalog is not one
  unsetenv("VekRscCatalogPath");
}
