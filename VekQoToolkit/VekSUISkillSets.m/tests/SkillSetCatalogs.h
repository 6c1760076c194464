#pragma once
// Message catalogs of a test's own, in a directory found through
// VekMsgCatalogPath, gone with the object: the navigation wheel is named
// "Wheel", and the skill-set controller's hints read plainly.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

struct SkillSetCatalogs {
  std::string dir = "/tmp/vekqo-skillsets-XXXXXX";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"VekQoNavigationWheelSkillSet", "SkillSetName = Wheel\n"},
      {"VekIVSkillSetUIController", "Switch = \"Switch to \"\nHold = Hold to choose\n"},
  };
  SkillSetCatalogs() {
    if (!mkdtemp(dir.data())) return;
    for (const auto& [name, text] : files) std::ofstream(File(name)) << text;
    setenv("VekMsgCatalogPath", dir.c_str(), 1);
  }
  ~SkillSetCatalogs() {
    for (const auto& file : files) unlink(File(file.first).c_str());
    rmdir(dir.c_str());
  }
  std::string File(const std::string& name) const { return dir + "/" + name + ".vekmsg"; }
};
