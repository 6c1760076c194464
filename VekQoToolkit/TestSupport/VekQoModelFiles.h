#pragma once
// Model files for the rep tests: a temporary directory tree, put on
// "VekGraphicPath" by the test, removed afterwards. Every object the test
// made must be gone when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "VekBaseUnknown.h"

class VekQoModelFiles : public testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vekmodelsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    std::filesystem::create_directories(root + "/a");
    std::filesystem::create_directories(root + "/b");
    before = VekBaseUnknown::LiveObjectCount();
  }
  void TearDown() override {
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
    unsetenv("VekGraphicPath");
    std::filesystem::remove_all(root);
  }
  // A model of one vertex in `dir` with the bounding sphere (x, y, z) r.
  void Model(const std::string& dir, const std::string& name, float x, float y, float z, float r) {
    std::ofstream(root + "/" + dir + "/" + name) << "kvx 1\nsphere " << x << " " << y << " " << z << " " << r
                                                 << "\nvertices 1\n0 0 0\ntriangles 0\n";
  }
  void Text(const std::string& dir, const std::string& name, const std::string& text) {
    std::ofstream(root + "/" + dir + "/" + name) << text;
  }
  void Path(const std::string& value) { setenv("VekGraphicPath", value.c_str(), 1); }
  // The project's own models.
  static void ProjectModels() { setenv("VekGraphicPath", (std::string(VEK_SOURCE_DIR) + "/resources").c_str(), 1); }

  std::string root;
  long before = 0;
};

// The project's own models on the path.
class VekQoProjectModels : public VekQoModelFiles {
protected:
  void SetUp() override {
    VekQoModelFiles::SetUp();
    ProjectModels();
  }
};
