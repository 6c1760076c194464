#pragma once
// The sliders' tests: a session on the simulated rig with a scripted right
// hand and trigger, a father command that writes down what the sliders tell
// it, and sliders that show their protected parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVRepServices.h"
#include "VekQoDragBeginNotification.h"
#include "VekQoDragChangeNotification.h"
#include "VekQoDragEndNotification.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorNotification.h"
#include "VekQoMultiSliderManip.h"
#include "VekQoMultipleValueChangeNotification.h"
#include "VekQoSliderManip.h"
#include "VekQoValueChangeNotification.h"
#include "VekQoWidgetScene.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUISphereRep.h"
#include "VekSurfacicRep.h"
#include "VekXrSimRig.h"

// "%g" of a value.
inline std::string Num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Writes one word group per notification it hears, in arrival order:
// "S begin", "S change", "S value 40", "S end", "M values 1 2 3", "S Sleeping"
// (the sender's name first); the gesture recognizers' own are left out.
class SliderFather : public VekCommand {
public:
  SliderFather() : VekCommand(nullptr, "SliderFather") {}
  VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* n) override {
    const std::string kind = n->IsA();
    std::string who = sender && sender->IsAKindOf("VekQoManipulator")
                          ? static_cast<VekQoManipulator*>(sender)->Name().ConvertToChar()
                          : "?";
    std::string what;
    if (n->IsAKindOf("VekQoDragBeginNotification")) what = "begin";
    else if (n->IsAKindOf("VekQoDragChangeNotification")) what = "change";
    else if (n->IsAKindOf("VekQoDragEndNotification")) what = "end";
    else if (n->IsAKindOf("VekQoValueChangeNotification")) {
      double v = 0;
      static_cast<VekQoValueChangeNotification*>(n)->GetValue(v);
      what = "value " + Num(v);
    } else if (n->IsAKindOf("VekQoMultipleValueChangeNotification")) {
      double x = 0, y = 0, z = 0;
      auto* m = static_cast<VekQoMultipleValueChangeNotification*>(n);
      m->GetXVal(x);
      m->GetYVal(y);
      m->GetZVal(z);
      what = "values " + Num(x) + " " + Num(y) + " " + Num(z);
    } else if (n->IsAKindOf("VekQoManipulatorNotification")) {
      // "VekQoManipulatorSleepingNotification" -> "Sleeping"
      what = kind.substr(std::string("VekQoManipulator").size());
      what = what.substr(0, what.size() - std::string("Notification").size());
    }
    if (!what.empty()) lines.push_back(who + " " + what);
    return VekCommand::AnalyseNotification(sender, n);
  }
  // The lines heard since the last call, joined by ", ".
  std::string Take() {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : ", ") + l;
    lines.clear();
    return out;
  }
  std::vector<std::string> lines;
};

class OpenSlider : public VekQoSliderManip {
public:
  OpenSlider(const char* name = "S") : VekQoSliderManip(name, 0) {}
  using VekIVBaseCmd::RepDisplayer;
  using VekQoSliderManip::CreateTextRep;
  using VekQoSliderManip::GetRep;
  using VekQoSliderManip::GetTextWidth;
  using VekQoSliderManip::MapRange;
  VekSUIElasticRep* Elastic(const char* name) { return dynamic_cast<VekSUIElasticRep*>(GetRep(name)); }
  VekSUISphereRep* Sphere() { return dynamic_cast<VekSUISphereRep*>(GetRep("Cursor")); }
  VekSUI2DTextRep* Text(const char* name) { return dynamic_cast<VekSUI2DTextRep*>(GetRep(name)); }
  unsigned char Shown(const char* name) {
    unsigned char visible = 0;
    RepDisplayer()->GetRepVisibility(name, visible);
    return visible;
  }
  double Value() {
    double v = -1;
    GetValue(v);
    return v;
  }
  double Point() {
    double v = -1;
    GetPointValue(v);
    return v;
  }
};

class OpenMultiSlider : public VekQoMultiSliderManip {
public:
  explicit OpenMultiSlider(const char* name = "M") : VekQoMultiSliderManip(name, 0) {}
  OpenMultiSlider(const char* name, VekQoSliderManip* x, VekQoSliderManip* y, VekQoSliderManip* z)
      : VekQoMultiSliderManip(name, x, y, z, 0) {}
  using VekQoMultiSliderManip::LockedAxis;
  using VekQoMultiSliderManip::LockMode;
};

// A band's parts as the elastic rep built them.
struct BandParts {
  VekMathPoint middle;  // of the cylinder
  float halfLength = -1, radius = -1;
  unsigned int nearColor = 0, farColor = 0, cylinderColor = 0;
};
inline BandParts PartsOf(VekSUIElasticRep* band) {
  BandParts parts;
  if (!band || band->GetChildren()->Size() < 2) return parts;
  auto* cylinder = dynamic_cast<Vek3DCustomRep*>((*band->GetChildren())[1]);
  auto* spheres = dynamic_cast<VekSurfacicRep*>((*band->GetChildren())[2]);
  if (!cylinder || !spheres) return parts;
  float x = 0, y = 0, z = 0;
  cylinder->GetBoundingElement().GetCenter(x, y, z);
  parts.middle = VekMathPoint(x, y, z);
  parts.halfLength = cylinder->GetBoundingElement().GetRadius();
  if (auto* gp = dynamic_cast<Vek3DCylinderGP*>(cylinder->GetPrimitive(1))) parts.radius = gp->GetRadius();
  parts.cylinderColor = cylinder->GetPrimitiveAttributes(1)->GetColorWord();
  parts.nearColor = spheres->GetPrimitiveAttributes(1)->GetColorWord();
  parts.farColor = spheres->GetPrimitiveAttributes(2)->GetColorWord();
  return parts;
}

// Where a bag's matrix puts its origin.
inline VekMathPoint PlacedAt(Vek3DBagRep* rep) {
  VekMathTransformation t;
  VekIVRepServices::GetBagRepTransfo(rep, t);
  return VekMathPoint() + t.GetVector();
}

inline unsigned int TextColor(VekSUI2DTextRep* rep) {
  if (!rep || rep->GetChildren()->Size() < 1) return 0;
  auto* text = dynamic_cast<Vek3DCustomRep*>((*rep->GetChildren())[1]);
  return text ? text->GetPrimitiveAttributes(1)->GetColorWord() : 0;
}

#define EXPECT_POINT(p, x, y, z)              \
  do {                                        \
    const VekMathPoint p_ = (p);              \
    EXPECT_NEAR(p_.GetX(), (x), 1e-4);        \
    EXPECT_NEAR(p_.GetY(), (y), 1e-4);        \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-4);        \
  } while (0)

struct SliderScene : VekQoWidgetScene {
  static constexpr unsigned int kRight = 1, kTrigger = 4;
  SliderFather* father = new SliderFather();

  SliderScene() {
    // Whatever the first sliders and their drags make once for the process.
    {
      auto* m = new OpenMultiSlider("WarmUpMulti");
      m->Sleep(1, 1);
      Hand(0, 0, 0);
      Press();
      Hand(30, 0, 0);
      Release();
      Hand(1000, 1000, 1000);
      m->Release();
    }
    Idle();
    linked.rig.Handle()->ClearHapticPulses();
    before = VekBaseUnknown::LiveObjectCount();
  }
  ~SliderScene() override {
    Idle();
    father->Release();
  }

  void Hand(double x, double y, double z) { linked.Pose(kRight, x, y, z); }
  // At (x, y, z), turned by the angle about the axis through its origin.
  void TurnedHand(double x, double y, double z, double degrees, const VekMathVector& axis) {
    VekMathTransformation t(degrees * std::numbers::pi / 180.0, VekMathLine(VekMathPoint(), axis));
    t.SetVector(VekMathVector(x, y, z));
    linked.rig.SetPose(kRight, t);
  }
  void Press() { linked.rig.PressButton(kTrigger); }
  void Release() { linked.rig.ReleaseButton(kTrigger); }
  // The pulses since the last call: their values, joined by blanks.
  std::string Pulses() {
    std::string out;
    for (const IVHapticPulse& p : linked.rig.Handle()->HapticPulses())
      out += (out.empty() ? "" : " ") + Num(p.value);
    linked.rig.Handle()->ClearHapticPulses();
    return out;
  }
  // A slider under the father, asleep, so that the hand can wake it.
  template <class S = OpenSlider>
  S* Make(S* s) {
    s->SetFather(father);
    s->Sleep(1, 1);
    father->Take();
    return s;
  }
};
