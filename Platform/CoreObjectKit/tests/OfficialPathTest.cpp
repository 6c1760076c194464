/*
 * Checks the search for a file through a semicolon-separated list of directories, once with the
 * list read from an environment variable and once with the list passed in directly. Each test gets
 * its own temporary tree, where one name exists in two directories and another is a directory in
 * one place and a file in the next, so list order and kind of entry decide the answer. The
 * variable belongs to the whole process, so the fixture unsets it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "VekFindPath.h"
#include "VekGetFilePathFromOfficialVariable.h"

namespace fs = std::filesystem;

namespace {
struct PathFixture : testing::Test {
  std::string root;
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vekpathXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root + "/a");
    fs::create_directories(root + "/b");
    fs::create_directories(root + "/c/model.kvx");  // a directory is not a file
    std::ofstream(root + "/a/only_a.txt") << "a";
    std::ofstream(root + "/b/model.kvx") << "b";
    std::ofstream(root + "/a/both.txt") << "a";
    std::ofstream(root + "/b/both.txt") << "b";
  }
  void TearDown() override {
    unsetenv("VekTestPath");
    fs::remove_all(root);
  }
};
}  // namespace

TEST_F(PathFixture, FirstDirectoryOfTheListThatHoldsTheFileWins) {
  // Empty entries, backslashes and trailing separators are all accepted.
  std::string list = ";" + root + "\\c;" + root + "/a/;;" + root + "//b";
  setenv("VekTestPath", list.c_str(), 1);
  struct Case {
    const char* file;
    std::string expected;
  };
  const Case cases[] = {
      {"both.txt", root + "/a/both.txt"},
      {"model.kvx", root + "/b/model.kvx"},  // c/model.kvx is a directory
      {"only_a.txt", root + "/a/only_a.txt"},
      {"missing.txt", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that a failed lookup has to clear it: missing.txt must give an empty
    // path, not "stale".
    VekString path("stale");
    HRESULT hr = VekGetFilePathFromOfficialVariable("VekTestPath", c.file, path);
    EXPECT_EQ(hr, c.expected.empty() ? E_FAIL : S_OK) << c.file;
    EXPECT_EQ(path.Std(), c.expected) << c.file;
  }
}

TEST_F(PathFixture, UnsetVariableFindsNothingAndLongPathsAreNotCut) {
  VekString path("stale");
  EXPECT_EQ(VekGetFilePathFromOfficialVariable("VekTestPath", "both.txt", path), E_FAIL);
  EXPECT_TRUE(path.IsNull());
  EXPECT_EQ(VekGetFilePathFromOfficialVariable(nullptr, "both.txt", path), E_FAIL);

  // Each pass adds 29 characters, so the path ends up between 400 and 428 long while every single
  // directory name stays short enough for the file system.
  std::string deep = root;
  while (deep.size() < 400) deep += "/a_rather_long_directory_name";
  fs::create_directories(deep);
  std::ofstream(deep + "/deep.txt") << "d";
  setenv("VekTestPath", deep.c_str(), 1);
  ASSERT_EQ(VekGetFilePathFromOfficialVariable("VekTestPath", "deep.txt", path), S_OK);
  EXPECT_EQ(path.Std(), deep + "/deep.txt");
}

TEST_F(PathFixture, FindPathTakesTheFirstDirectoryOfAListAndNeverClimbsOut) {
  const std::string list = root + "\\c;" + root + "/a;" + root + "/b";
  EXPECT_EQ(std::string(VekFindPath("both.txt", list.c_str())), root + "/a/both.txt");
  EXPECT_EQ(std::string(VekFindPath("model.kvx", list.c_str())), root + "/b/model.kvx");
  // A relative name with its own directories, in either separator.
  EXPECT_EQ(std::string(VekFindPath("a\\only_a.txt", root.c_str())), root + "/a/only_a.txt");
  // The same answer twice is the same platform string.
  EXPECT_EQ(VekFindPath("both.txt", list.c_str()), VekFindPath("both.txt", list.c_str()));
  EXPECT_EQ(VekFindPath("missing.txt", list.c_str()), nullptr);
  EXPECT_EQ(VekFindPath("", list.c_str()), nullptr);
  EXPECT_EQ(VekFindPath(nullptr, list.c_str()), nullptr);
  EXPECT_EQ(VekFindPath("both.txt", ""), nullptr);
  EXPECT_EQ(VekFindPath("both.txt", nullptr), nullptr);
  // b/../a/both.txt exists, but a name does not leave its directory.
  EXPECT_EQ(VekFindPath("../a/both.txt", (root + "/b").c_str()), nullptr);
  // This name goes down into c and up again, so it would end at the existing a/both.txt inside
  // root. It is still refused.
  EXPECT_EQ(VekFindPath("c\\..\\a\\both.txt", root.c_str()), nullptr);
}
