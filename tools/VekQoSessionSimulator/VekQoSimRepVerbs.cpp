// The rep verbs: reps of the toolkit made by name and kept in the host's rep
// displayer, shown and hidden by name, and the viewer's scene, as the scene
// graph's dump shows it.
#include <cstdio>
#include <sstream>

#include "Vek3DBagRep.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekMathAxis.h"
#include "VekQoSimReps.h"
#include "VekRep.h"
#include "VekSUI2DRingRep.h"
#include "VekSUIBoxRep.h"
#include "VekSUICylinderRep.h"
#include "VekSUIDiskRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUIPlaneRep.h"
#include "VekSUISphereRep.h"
#include "VekVizViewer.h"

// The map is a local static, built at the first call. Registrations are globals in several files,
// whose order of initialisation is not fixed, so a plain global map might be used before it
// existed. Being a std::map, it lists the kinds in alphabetical order.
std::map<std::string, VekQoSimRepKind>& VekQoSimRepKinds() {
  static std::map<std::string, VekQoSimRepKind> kinds;
  return kinds;
}

// Reads X Y Z SIZE from index first, and nothing may follow them. The point is written only when
// all four words are good, but size may already have changed when this returns false.
bool VekQoSimRead::PointAndSize(const VekQoSimWords& words, size_t first, VekMathPoint& point, double& size) {
  double c[3];
  if (words.size() != first + 4) return false;
  for (int i = 0; i < 3; ++i)
    if (!Double(words[first + i], c[i])) return false;
  if (!Double(words[first + 3], size) || !(size > 0.0)) return false;
  point = VekMathPoint(c);
  return true;
}

// The displayer made here holds every rep of the script until the destructor releases it.
VekQoSimReps::VekQoSimReps(VekQoSimHost& host) : _host(host), _displayer(new VekIVRepDisplayer(VekUnicodeString("VekQoSimHost"))) {}

// The displayer destroys what it keeps; its hand recognizers go on the next idle pass.
VekQoSimReps::~VekQoSimReps() { _displayer->Release(); }

// Callers take null to mean that no rep has this name.
VekRep* VekQoSimReps::Find(const std::string& name) const { return _displayer->Rep(VekUnicodeString(name)); }

namespace {
const char* PlaceText(VekQoSimReps::Place place) {
  switch (place) {
    case VekQoSimReps::Place::World:
      return "added to the world";
    case VekQoSimReps::Place::RightHand:
      return "anchored to the right hand";
    case VekQoSimReps::Place::LeftHand:
      return "anchored to the left hand";
    default:
      return "added to the local bag";
  }
}
}  // namespace

// Finds the kind, has its maker build the rep, then hands the rep to the displayer under NAME.
// Until the displayer accepts it the rep belongs to this method, so each refusal after the making
// destroys it. On false, error holds the reason.
bool VekQoSimReps::Make(const std::string& name, const std::string& kind, const VekQoSimWords& words, Place place,
                        std::string& error) {
  const VekUnicodeString key(name);
  auto it = VekQoSimRepKinds().find(kind);
  if (it == VekQoSimRepKinds().end()) {
    error = "a rep kind (";
    // The opening bracket at the end of the text marks the first kind, which gets no comma: "a rep
    // kind (arrow, box, ...".
    for (const auto& [k, entry] : VekQoSimRepKinds()) error += (error.back() == '(' ? "" : ", ") + k;
    error += "), not '" + kind + "'";
    return false;
  }
  // A kind registers one of two makers; the second form also receives the host.
  VekRep* made = it->second.make ? it->second.make(words, error) : it->second.makeWithHost(_host, words, error);
  if (!made) {
    // The most exact reason wins: the maker's own text, then the out-of-range text, then the usage
    // line.
    if (error.empty()) error = VekQoSimRead::OutOfRange();
    if (error.empty()) error = "rep NAME " + kind + " " + it->second.usage + " [world|right|left]";
    return false;
  }
  // The displayer keeps bags (as the toolkit's reps are) and takes them over when it adds them.
  if (!made->IsAKindOf(Vek3DBagRep::ClassName())) {
    made->Destroy();
    error = "a kind of rep the displayer can keep, not '" + kind + "'";
    return false;
  }
  Vek3DBagRep* rep = static_cast<Vek3DBagRep*>(made);
  // Starts as a failure, so a place that no case handles is refused and its rep destroyed.
  HRESULT added = E_FAIL;
  switch (place) {
    case Place::Local:
      added = _displayer->AddRep(key, rep);
      break;
    case Place::World:
      added = _displayer->AddRepToWorld(key, rep);
      break;
    case Place::RightHand:
      added = _displayer->AnchorToTracker(key, VekImmersiveServices::RightHandID(), rep);
      break;
    case Place::LeftHand:
      added = _displayer->AnchorToTracker(key, VekImmersiveServices::LeftHandID(), rep);
      break;
  }
  // Anything but S_OK counts as a refusal, other success codes included. The displayer has not
  // taken the rep over then, so it is destroyed here.
  if (added != S_OK) {
    rep->Destroy();
    error = "a rep name not in use and not one of the displayer's own keys, not '" + name + "'";
    return false;
  }
  VekQoSimTrace("rep " + name + ": " + rep->IsA() + " " + PlaceText(place));
  return true;
}

bool VekQoSimReps::Off(const std::string& name, std::string& error) {
  if (_displayer->RemoveAndDestroyRep(VekUnicodeString(name)) != S_OK) {
    error = "the name of a rep, not '" + name + "'";
    return false;
  }
  VekQoSimTrace("rep " + name + ": destroyed");
  return true;
}

// Serves both the hide and show verbs. The rep stays in the displayer under its name, so it can be
// shown again, unlike after Off.
bool VekQoSimReps::Show(const std::string& name, bool shown, std::string& error) {
  if (_displayer->SetRepVisibility(VekUnicodeString(name), shown ? 1 : 0) != S_OK) {
    error = "the name of a rep, not '" + name + "'";
    return false;
  }
  VekQoSimTrace("rep " + name + (shown ? ": shown" : ": hidden"));
  return true;
}

void VekQoSimReps::TraceScene() const {
  VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer();
  // No viewer and an empty dump both end as "scene: nothing shown", and the loop below then has no
  // line to trace.
  const std::string dump = viewer ? viewer->DumpScene() : std::string();
  VekQoSimTrace(dump.empty() ? "scene: nothing shown" : "scene:");
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line)) VekQoSimTrace("  " + line);
}

// Traces a hand's bag when its printed position differs from the last one traced. The displayer
// keeps these bags under the hand's number written in decimal, which is the key built here.
void VekQoSimReps::AfterLine() {
  for (unsigned int hand : {VekImmersiveServices::RightHandID(), VekImmersiveServices::LeftHandID()}) {
    VekUnicodeString key;
    key.BuildFromNum(hand, "%u");
    Vek3DBagRep* bag = _displayer->Rep(key);
    // A hand without a bag, or whose bag has no matrix yet, is passed over and its last text kept.
    if (!bag || !bag->GetMatrix()) continue;
    float m[16];
    bag->GetMatrix()->GetMatrix(m);
    char text[64];
    // Elements 12 to 14 hold the translation. Three decimals also set what counts as a move: from
    // 0.1001 to 0.1004 both print 0.100, so nothing is traced.
    std::snprintf(text, sizeof text, "(%.3f %.3f %.3f)", m[12], m[13], m[14]);
    // The first look-up makes an empty string, which never equals a position, so a bag is traced
    // the first time it is seen.
    std::string& last = _handBags[hand];
    if (last == text) continue;
    last = text;
    VekQoSimTrace(std::string("rep displayer: the ") + (hand == VekImmersiveServices::RightHandID() ? "right" : "left") +
                  " hand's bag moved to " + text);
  }
}

namespace {
// The optional last word of a rep line.
bool PlaceWord(const std::string& word, VekQoSimReps::Place& place) {
  // An unknown word leaves place untouched, so the caller's default of Local stands.
  if (word == "world") place = VekQoSimReps::Place::World;
  else if (word == "right") place = VekQoSimReps::Place::RightHand;
  else if (word == "left") place = VekQoSimReps::Place::LeftHand;
  else return false;
  return true;
}
}  // namespace

VEKQO_SIM_VERB(Rep, "rep", "rep NAME KIND [WORDS] [world|right|left] | rep NAME off") {
  if (words.size() < 3) return false;
  auto& reps = host.Get<VekQoSimReps>();
  // Tested before any kind is looked up, so "off" cannot serve as a kind's name. Words after it
  // make the line malformed.
  if (words[2] == "off") return words.size() == 3 && reps.Off(words[1], error);
  VekQoSimWords rest(words.begin() + 3, words.end());
  VekQoSimReps::Place place = VekQoSimReps::Place::Local;
  // The place is taken off the end before the maker sees the words: "rep a box 0 0 0 1 right"
  // leaves "0 0 0 1" for the box and anchors it to the right hand.
  if (!rest.empty() && PlaceWord(rest.back(), place)) rest.pop_back();
  return reps.Make(words[1], words[2], rest, place, error);
}

VEKQO_SIM_VERB(Hide, "hide", "hide NAME") {
  // With a wrong word count Show is not called and error stays empty, which marks a malformed
  // line, not an unknown name.
  return words.size() == 2 && host.Get<VekQoSimReps>().Show(words[1], false, error);
}

VEKQO_SIM_VERB(Show, "show", "show NAME") {
  return words.size() == 2 && host.Get<VekQoSimReps>().Show(words[1], true, error);
}

VEKQO_SIM_VERB(Scene, "scene", "scene") {
  if (words.size() != 1) return false;
  host.Get<VekQoSimReps>().TraceScene();
  return true;
}

// The solid and flat kinds, each around the point (X, Y, Z) with one size.
namespace {

// Turns a function of point and size into one with the makers' signature. The function is a
// template argument, so each kind gets a plain function whose address fits the table below.
template <VekRep* (*Make)(const VekMathPoint& p, double size)>
VekRep* AtPointWithSize(const VekQoSimWords& words, std::string&) {
  VekMathPoint p;
  double size;
  return VekQoSimRead::PointAndSize(words, 0, p, size) ? Make(p, size) : nullptr;
}

// The cube of side SIZE about the point.
VekRep* Box(const VekMathPoint& p, double size) { return new VekSUIBoxRep(VekQoBox(p, size / 2.0)); }

// SIZE is passed on whole here, where the box halves it.
VekRep* Sphere(const VekMathPoint& p, double size) { return new VekSUISphereRep(p, static_cast<float>(size)); }

// Up the Y axis from the point, SIZE long, a tenth of it in radius.
VekRep* Cylinder(const VekMathPoint& p, double size) {
  // With SIZE 2 at the origin, the cylinder runs from (0, 0, 0) to (0, 2, 0) with radius 0.2.
  return new VekSUICylinderRep(p, p + VekMathVector(0, size, 0), static_cast<float>(size / 10.0));
}

// Along the X axis from the point, SIZE long, with the band's own radii.
VekRep* Elastic(const VekMathPoint& p, double size) { return new VekSUIElasticRep(p, p + VekMathVector(size, 0, 0)); }

// Facing +Z, radius SIZE.
VekRep* Disk(const VekMathPoint& p, double size) { return new VekSUIDiskRep(p, VekMathVector(0, 0, 1), size); }

// Facing +Z, from half SIZE out to SIZE.
VekRep* Ring(const VekMathPoint& p, double size) {
  // SIZE 2 gives an inner radius of 1 and an outer one of 2.
  return new VekSUI2DRingRep(p, VekMathVector(0, 0, 1), size / 2.0, size);
}

// On the world's directions, SIZE by SIZE.
VekRep* Plane(const VekMathPoint& p, double size) {
  const float dim = static_cast<float>(size);
  return new VekSUIPlaneRep(VekMathAxis(p, VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)),
                            dim, dim);
}

// One usage text for all seven kinds, since AtPointWithSize reads the same four words for each.
const char* const kPointAndSize = "X Y Z SIZE";
// A new kind of this shape needs only a function of point and size and a row here; the rep verb
// finds it by its word.
const VekQoSimRepKindRegistration kinds[] = {
    {"box", kPointAndSize, &AtPointWithSize<Box>},         {"cylinder", kPointAndSize, &AtPointWithSize<Cylinder>},
    {"disk", kPointAndSize, &AtPointWithSize<Disk>},       {"elastic", kPointAndSize, &AtPointWithSize<Elastic>},
    {"plane", kPointAndSize, &AtPointWithSize<Plane>},     {"ring", kPointAndSize, &AtPointWithSize<Ring>},
    {"sphere", kPointAndSize, &AtPointWithSize<Sphere>},
};

}  // namespace
