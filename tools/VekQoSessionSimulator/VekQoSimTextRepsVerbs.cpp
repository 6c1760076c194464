// The rep kinds of labels, pictures, beams and gesture trails: what the
// text, image, curve and gesture data-set reps draw, made by `rep` lines.
#include "Vek3DSUICurveRep.h"
#include "VekIVGestureDataSetRep.h"
#include "VekIVSingleHandedGestureRecognizer.h"
#include "VekQoSimGestures.h"
#include "VekQoSimReps.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

namespace {

// The words joined by single spaces, the label's anchor at its left.
VekRep* MakeText(const VekQoSimWords& words, std::string&) {
  if (words.empty()) return nullptr;
  std::string text = words[0];
  for (size_t i = 1; i < words.size(); ++i) text += " " + words[i];
  return new VekSUI2DTextRep(VekUnicodeString(text.c_str()), VekUnicodeString(), 1);
}

// The picture found by its file name under "VekInstallPath", centred on the
// origin, WIDTH by HEIGHT (both above 0).
VekRep* MakeImage(const VekQoSimWords& words, std::string&) {
  double width, height;
  if (words.size() != 3 || !VekQoSimRead::Double(words[1], width) || !VekQoSimRead::Double(words[2], height) ||
      !(width > 0.0) || !(height > 0.0))
    return nullptr;
  return new VekSUIImageRep(static_cast<float>(width), static_cast<float>(height),
                            VekUnicodeString(words[0].c_str()));
}

// Start, start direction, end, end direction: twelve numbers.
VekRep* MakeBeam(const VekQoSimWords& words, std::string&) {
  double c[12];
  if (words.size() != 12) return nullptr;
  for (int i = 0; i < 12; ++i)
    if (!VekQoSimRead::Double(words[i], c[i])) return nullptr;
  auto* rep = new Vek3DSUICurveRep();
  rep->SetBeamPoints(VekMathPoint(c[0], c[1], c[2]), VekMathVector(c[3], c[4], c[5]), VekMathPoint(c[6], c[7], c[8]),
                     VekMathVector(c[9], c[10], c[11]));
  return rep;
}

// The samples that the named one-handed recognizer holds now.
VekRep* MakeTrail(VekQoSimHost& host, const VekQoSimWords& words, std::string& error) {
  if (words.size() != 1) return nullptr;
  auto* recognizer = dynamic_cast<VekIVSingleHandedGestureRecognizer*>(host.Get<VekQoSimGestures>().Find(words[0]));
  if (!recognizer) {
    error = "the name of a one-handed gesture, not '" + words[0] + "'";
    return nullptr;
  }
  return new VekIVGestureDataSetRep(recognizer->GestureDataSet());
}

const VekQoSimRepKindRegistration kinds[] = {
    {"text", "WORDS...", &MakeText},
    {"image", "FILE WIDTH HEIGHT", &MakeImage},
    {"beam", "SX SY SZ SDX SDY SDZ EX EY EZ EDX EDY EDZ", &MakeBeam},
    {"trail", "GESTURE", &MakeTrail},
};

}  // namespace
