// The rep verbs: reps of the toolkit made by name and held by the host, and
// the scene they make, as the scene graph's dump shows it.
#include <sstream>

#include "VekMathAxis.h"
#include "VekQoSimReps.h"
#include "VekRep.h"
#include "VekRepTreeDump.h"
#include "VekSUI2DRingRep.h"
#include "VekSUIBoxRep.h"
#include "VekSUICylinderRep.h"
#include "VekSUIDiskRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUIPlaneRep.h"
#include "VekSUISphereRep.h"

std::map<std::string, VekQoSimRepKind>& VekQoSimRepKinds() {
  static std::map<std::string, VekQoSimRepKind> kinds;
  return kinds;
}

bool VekQoSimRead::PointAndSize(const VekQoSimWords& words, size_t first, VekMathPoint& point, double& size) {
  double c[3];
  if (words.size() != first + 4) return false;
  for (int i = 0; i < 3; ++i)
    if (!Double(words[first + i], c[i])) return false;
  if (!Double(words[first + 3], size) || !(size > 0.0)) return false;
  point = VekMathPoint(c);
  return true;
}

VekQoSimReps::VekQoSimReps(VekQoSimHost&) {}

VekQoSimReps::~VekQoSimReps() {
  for (auto& [name, rep] : _byName) rep->Destroy();
}

VekRep* VekQoSimReps::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

bool VekQoSimReps::Make(const std::string& name, const std::string& kind, const VekQoSimWords& words,
                        std::string& error) {
  if (_byName.count(name)) {
    error = "a rep name not in use, not '" + name + "'";
    return false;
  }
  auto it = VekQoSimRepKinds().find(kind);
  if (it == VekQoSimRepKinds().end()) {
    error = "a rep kind (";
    for (const auto& [k, entry] : VekQoSimRepKinds()) error += (error.back() == '(' ? "" : ", ") + k;
    error += "), not '" + kind + "'";
    return false;
  }
  VekRep* rep = it->second.make(words, error);
  if (!rep) {
    if (error.empty()) error = "rep NAME " + kind + " " + it->second.usage;
    return false;
  }
  _byName[name] = rep;
  VekQoSimTrace("rep " + name + ": " + rep->IsA() + " made");
  return true;
}

bool VekQoSimReps::Off(const std::string& name, std::string& error) {
  auto it = _byName.find(name);
  if (it == _byName.end()) {
    error = "the name of a rep, not '" + name + "'";
    return false;
  }
  // Held by the host alone, the rep is freed here.
  it->second->Destroy();
  _byName.erase(it);
  VekQoSimTrace("rep " + name + ": destroyed");
  return true;
}

void VekQoSimReps::TraceScene() const {
  VekQoSimTrace(_byName.empty() ? "scene: no reps" : "scene:");
  for (const auto& [name, rep] : _byName) {
    std::istringstream dump(VekDumpRepTree(rep));
    std::string line;
    bool first = true;
    while (std::getline(dump, line)) {
      VekQoSimTrace((first ? "  " + name + ": " : "    ") + line);
      first = false;
    }
  }
}

VEKQO_SIM_VERB(Rep, "rep", "rep NAME KIND [WORDS] | rep NAME off") {
  if (words.size() < 3) return false;
  auto& reps = host.Get<VekQoSimReps>();
  if (words[2] == "off") return words.size() == 3 && reps.Off(words[1], error);
  return reps.Make(words[1], words[2], VekQoSimWords(words.begin() + 3, words.end()), error);
}

VEKQO_SIM_VERB(Scene, "scene", "scene") {
  if (words.size() != 1) return false;
  host.Get<VekQoSimReps>().TraceScene();
  return true;
}

// The solid and flat kinds, each around the point (X, Y, Z) with one size.
namespace {

const char* const kPointAndSize = "X Y Z SIZE";

// The cube of side SIZE about the point.
VekRep* MakeBox(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  return new VekSUIBoxRep(VekQoBox(p, size / 2.0));
}

VekRep* MakeSphere(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  return new VekSUISphereRep(p, static_cast<float>(size));
}

// Up the Y axis from the point, SIZE long, a tenth of it in radius.
VekRep* MakeCylinder(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  const float radius = static_cast<float>(size / 10.0);
  return new VekSUICylinderRep(p, p + VekMathVector(0, size, 0), radius);
}

// Along the X axis from the point, SIZE long, with the band's own radii.
VekRep* MakeElastic(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  return new VekSUIElasticRep(p, p + VekMathVector(size, 0, 0));
}

// Facing +Z, radius SIZE.
VekRep* MakeDisk(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  return new VekSUIDiskRep(p, VekMathVector(0, 0, 1), size);
}

// Facing +Z, from half SIZE out to SIZE.
VekRep* MakeRing(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  return new VekSUI2DRingRep(p, VekMathVector(0, 0, 1), size / 2.0, size);
}

// On the world's directions, SIZE by SIZE.
VekRep* MakePlane(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  if (!VekQoSimRead::PointAndSize(words, 0, p, size)) return nullptr;
  const float dim = static_cast<float>(size);
  return new VekSUIPlaneRep(VekMathAxis(p, VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)),
                            dim, dim);
}

const VekQoSimRepKindRegistration kinds[] = {
    {"box", kPointAndSize, &MakeBox},           {"cylinder", kPointAndSize, &MakeCylinder}, {"disk", kPointAndSize, &MakeDisk},
    {"elastic", kPointAndSize, &MakeElastic},   {"plane", kPointAndSize, &MakePlane},
    {"ring", kPointAndSize, &MakeRing},         {"sphere", kPointAndSize, &MakeSphere},
};

}  // namespace
