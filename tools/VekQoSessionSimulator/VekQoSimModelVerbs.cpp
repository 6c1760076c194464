// The model-file kinds: a model by file name, a controller of parts, the
// navigation arrow and compass, and highlighting a controller's parts.
#include "VekQoControllerRep.h"
#include "VekQoLogitechInkVRControllerRep.h"
#include "VekQoSimReps.h"
#include "VekQoViveControllerRep.h"
#include "VekSUIKvxRep.h"
#include "VekSUINavigationArrowRep.h"
#include "VekSUINavigationCompassRep.h"

namespace {

// Reads the controllers' part keys, which only their classes may ask for.
class PartKeys : public VekQoControllerRep {
public:
  using VekQoControllerRep::KeyForElem;
  using VekQoControllerRep::KeyForHighlightedElem;
};

// Centred on the rep's origin, scaled to RADIUS (0: the model's own size).
VekRep* MakeModel(const VekQoSimWords& words, std::string&) {
  double radius;
  // FILE then RADIUS, with nothing after. A radius of 0 passes and a negative one does not. Like
  // the other makers here, this one leaves the error string alone when it returns null, so that
  // VekQoSimReps::Make fills in its own text.
  if (words.size() != 2 || !VekQoSimRead::Double(words[1], radius) || radius < 0.0) return nullptr;
  return new VekSUIKvxRep(VekUnicodeString(words[0]), static_cast<float>(radius), 1);
}

// Matches the one word exactly, so "Vive" or a second word gives null and the caller answers with
// the usage line. The new rep belongs to the caller.
VekRep* MakeController(const VekQoSimWords& words, std::string&) {
  if (words.size() != 1) return nullptr;
  if (words[0] == "vive") return new VekQoViveControllerRep();
  if (words[0] == "inkvr") return new VekQoLogitechInkVRControllerRep();
  return nullptr;
}

// From the origin down -Z.
VekRep* MakeArrow(const VekQoSimWords& words, std::string&) {
  double length, radius;
  // The || chain stops at the first failure, so words are read only once the count is known and
  // numbers compared only once parsed. Written as !(x > 0.0), the test turns down a NaN as well as
  // zero and negatives.
  if (words.size() != 2 || !VekQoSimRead::Double(words[0], length) || !(length > 0.0) ||
      !VekQoSimRead::Double(words[1], radius) || !(radius > 0.0))
    return nullptr;
  return new VekSUINavigationArrowRep(VekMathPoint(), static_cast<float>(length), static_cast<float>(radius));
}

// At the origin, toward the direction turned by ANGLE degrees about Z.
VekRep* MakeCompass(const VekQoSimWords& words, std::string&) {
  double d[3], degrees;
  if (words.size() != 4) return nullptr;
  for (int i = 0; i < 3; ++i)
    if (!VekQoSimRead::Double(words[i], d[i])) return nullptr;
  // Only an exact 0 0 0 is refused, because it gives no direction to point along; 0 0 0.001
  // passes.
  if (!VekQoSimRead::Degrees(words[3], degrees) || (d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0)) return nullptr;
  // The script's degrees become radians here: 90 is passed on as about 1.571.
  return new VekSUINavigationCompassRep(VekMathPoint(), VekMathVector(d),
                                        static_cast<float>(degrees * VekPI / 180.0));
}

// Each row gives the kind's word, its usage and its maker. The maker sees only the words between
// KIND and the optional place: "rep a arrow 2 0.1 right" hands MakeArrow "2" and "0.1". The usage
// is put into the refusal, as in "rep NAME arrow LENGTH RADIUS (both above 0) [world|right|left]".
const VekQoSimRepKindRegistration kinds[] = {
    {"arrow", "LENGTH RADIUS (both above 0)", &MakeArrow},
    {"compass", "DX DY DZ DEGREES (a direction that is not zero)", &MakeCompass},
    {"controller", "vive|inkvr", &MakeController},
    {"model", "FILE RADIUS (RADIUS 0 or more)", &MakeModel},
};

// "shown: ...; hidden: ..." over every part and twin the controller holds.
std::string Parts(VekQoControllerRep& controller) {
  std::string shown, hidden;
  // Steps through the enum by number, so the values from Body to System must stay contiguous, with
  // those two at the ends.
  for (int value = VekQoControllerRep::Body; value <= VekQoControllerRep::System; ++value) {
    const auto element = static_cast<VekQoControllerRep::Controller_Elem>(value);
    for (const VekUnicodeString& key : {PartKeys::KeyForElem(element), PartKeys::KeyForHighlightedElem(element)}) {
      const Vek3DBagRep* part = controller.Rep(key);
      // A part or twin the controller does not hold goes in neither list.
      if (!part) continue;
      (part->IsHidden() ? hidden : shown) += std::string(" ") + key.ConvertToChar();
    }
  }
  // Each key was added with a space before it, so the lists follow the colon directly; an empty
  // one reads " none".
  return "shown:" + (shown.empty() ? " none" : shown) + "; hidden:" + (hidden.empty() ? " none" : hidden);
}

}  // namespace

// Looks the rep up by name, then compares PART with each element's key until one matches.
// Returning false with error empty means a malformed line; the other refusals set error to what
// was expected.
VEKQO_SIM_VERB(Highlight, "highlight", "highlight NAME PART on|off") {
  if (words.size() != 4 || (words[3] != "on" && words[3] != "off")) return false;
  VekRep* rep = host.Get<VekQoSimReps>().Find(words[1]);
  // The static_cast below checks nothing itself, so this test must come first; it also catches an
  // unknown name.
  if (!rep || !rep->IsAKindOf(VekQoControllerRep::ClassName())) {
    error = "the name of a controller rep, not '" + words[1] + "'";
    return false;
  }
  auto* controller = static_cast<VekQoControllerRep*>(rep);
  std::string parts;
  for (int value = VekQoControllerRep::Body; value <= VekQoControllerRep::System; ++value) {
    const auto element = static_cast<VekQoControllerRep::Controller_Elem>(value);
    const std::string key = PartKeys::KeyForElem(element).ConvertToChar();
    // Collects the keys passed on the way. If none matches, the list is complete by the end of the
    // loop and goes into the refusal.
    parts += (parts.empty() ? "" : ", ") + key;
    if (words[2] != key) continue;
    controller->Highlight(element, words[3] == "on" ? 1 : 0);
    VekQoSimTrace("rep " + words[1] + ": " + words[2] + " highlight " + words[3]);
    // Traced after Highlight, so the lists show which parts and twins are visible as a result.
    VekQoSimTrace("rep " + words[1] + ": " + Parts(*controller));
    return true;
  }
  error = "a part (" + parts + "), not '" + words[2] + "'";
  return false;
}
