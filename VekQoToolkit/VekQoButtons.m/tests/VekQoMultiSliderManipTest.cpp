// The three-axis slider: its sliders, the choice of an axis during a drag,
// and what it tells its father. Its X slider runs along local X, the Y slider
// along local Z and the Z slider along local Y, all 300 long for 0 to 100.
#include <functional>

#include "VekQoSliderManipTestSupport.h"

namespace {
struct MultiSliderTest : SliderScene {
  // The lines of that sender only, the rest dropped.
  std::string Heard(const std::string& who) {
    std::string out;
    for (const std::string& l : father->lines)
      if (l.rfind(who + " ", 0) == 0) out += (out.empty() ? "" : ", ") + l;
    father->lines.clear();
    return out;
  }
  // "X" and its state, for each slider: "activated sleeping sleeping".
  static std::string States(VekQoMultiSliderManip* m) {
    std::string out;
    for (VekQoSliderManip* s : {m->GetXSlider(0), m->GetYSlider(0), m->GetZSlider(0)}) {
      if (!out.empty()) out += " ";
      if (!s) {
        out += "none";
        continue;
      }
      const VekQoManipulatorState st = s->State();
      out += st == VekQoManipulatorActivated ? "activated" : st == VekQoManipulatorSleeping ? "sleeping" : "other";
    }
    return out;
  }
  static double ValueOf(VekQoSliderManip* s) {
    double v = -1;
    s->GetValue(v);
    return v;
  }
  // Woken by the hand at the origin, the trigger pressed there.
  OpenMultiSlider* Grabbed(OpenMultiSlider* m) {
    Make(m);
    Hand(0, 0, 0);
    EXPECT_EQ(m->State(), VekQoManipulatorActivated);
    father->lines.clear();
    Press();
    return m;
  }
};
}  // namespace

TEST_F(MultiSliderTest, ItsOwnSlidersAndItsArea) {
  auto* m = new OpenMultiSlider();
  struct Row {
    VekQoSliderManip* slider;
    const char* name;
    VekMathVector direction;
    VekVisColor color;
  };
  for (const Row& r : {Row{m->GetXSlider(0), "XSlider", VekMathVector(1, 0, 0), VekVisColor(255, 0, 0)},
                       Row{m->GetYSlider(0), "YSlider", VekMathVector(0, 0, 1), VekVisColor(0, 255, 0)},
                       Row{m->GetZSlider(0), "ZSlider", VekMathVector(0, 1, 0), VekVisColor(0, 0, 255)}}) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.slider, nullptr);
    EXPECT_EQ(m->Manip(r.name), r.slider);
    EXPECT_EQ(r.slider->GetFather(), m);
    VekMathVector d;
    r.slider->GetDirection(d);
    EXPECT_EQ(d, r.direction);
    double length = 0, lo = -1, hi = 0;
    r.slider->GetLength(length);
    r.slider->GetMinVal(lo);
    r.slider->GetMaxVal(hi);
    EXPECT_EQ(length, 300);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    VekVisColor c;
    r.slider->GetBarColor(c);
    EXPECT_EQ(c, r.color);
    EXPECT_EQ(r.slider->ActivationBehavior(), nullptr);
  }
  EXPECT_EQ(m->NbManips(), 3);
  // The cube stays the area, the sliders taken into it.
  EXPECT_EQ(m->GeometricalArea(0)->LayoutingBoundingBox(),
            VekQoBox(VekMathPoint(-150, -150, -150), VekMathVector(600, 0, 0), VekMathVector(0, 600, 0),
                     VekMathVector(0, 0, 600)));
  EXPECT_STREQ(m->GeometricalArea(0)->Name().ConvertToChar(), "M_GeomArea");
  // Values through the sliders, without a word to the father.
  m->SetFather(father);
  m->SetXVal(30);
  m->SetYVal(60);
  m->SetZVal(250);
  double x = 0, y = 0, z = 0;
  m->GetXVal(x);
  m->GetYVal(y);
  m->GetZVal(z);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(z, 100);
  EXPECT_EQ(father->Take(), "");
  // The others cross the locked slider at its cursor, at 90 (30 of 100 over 300) along X.
  m->LockXAxis();
  EXPECT_EQ(m->GetYSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(90, 0, 0)));
  EXPECT_EQ(m->GetZSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(90, 0, 0)));
  m->LockYAxis();  // replaces the X slider's translation, and the Z slider's
  EXPECT_EQ(m->GetXSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(0, 0, 180)));
  EXPECT_EQ(m->GetZSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(0, 0, 180)));
  EXPECT_STREQ(m->IsA(), "VekQoMultiSliderManip");
  EXPECT_EQ(VekQoMultiSliderManip::CreateItself(), nullptr);
  m->Release();
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, TheDragLocksTheAxisTheHandFollows) {
  struct Row {
    const char* moves;
    std::vector<VekMathPoint> hand;  // after the press at the origin
    int locked;
    const char* states;
  };
  using P = VekMathPoint;
  const Row rows[] = {
      {"24 along X", {P(24, 0, 0)}, 0, "sleeping sleeping sleeping"},
      {"25 along X", {P(25, 0, 0)}, 1, "activated sleeping sleeping"},
      {"26 along X, 10 along local Z", {P(26, 0, 10)}, 1, "activated sleeping sleeping"},
      {"30 along X and 30 along local Z: X first", {P(30, 0, 30)}, 1, "activated sleeping sleeping"},
      {"30 along local Z", {P(0, 0, 30)}, 2, "sleeping activated sleeping"},
      {"30 along local Y", {P(0, 30, 0)}, 3, "sleeping sleeping activated"},
      // Locked, then a change below 0.05 along X: no axis, X still active.
      {"stopped", {P(30, 0, 0), P(40, 0, 0), P(40.04, 0, 0)}, 0, "activated sleeping sleeping"},
      {"stopped along local Y", {P(0, 30, 0), P(0, 40, 0), P(0, 40.04, 0)}, 0, "sleeping sleeping activated"},
      // 25 sideways with 100 along: margin 75, the choice starts again from
      // there, so that 30 more along local Y now locks the Z slider.
      {"drift with 100 along", {P(30, 0, 0), P(130, 25, 0), P(130, 55, 0)}, 3, "sleeping sleeping activated"},
      // With only 10 along, the margin is 15: X stays.
      {"no drift with 10 along", {P(30, 0, 0), P(40, 25, 0), P(50, 25, 0)}, 1, "activated sleeping sleeping"},
      // -40 on one side and +5 on the other: the larger is +5, no drift.
      {"-40 and +5 sideways", {P(30, 0, 0), P(130, 5, -40), P(140, 5, -40)}, 1, "activated sleeping sleeping"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.moves);
    auto* m = Grabbed(new OpenMultiSlider());
    for (const VekMathPoint& p : row.hand) Hand(p.GetX(), p.GetY(), p.GetZ());
    EXPECT_EQ(m->LockedAxis(), row.locked);
    EXPECT_EQ(States(m), row.states);
    std::string steps = "M begin";
    for (size_t i = 0; i < row.hand.size(); ++i) steps += ", M change";
    EXPECT_EQ(Heard("M"), steps);
    Release();
    // One multiple-value change at the end; no axis, every slider asleep.
    const std::string end = Heard("M");
    EXPECT_EQ(end.rfind("M values ", 0), 0u) << end;
    EXPECT_EQ(end.substr(end.size() - 7), ", M end");
    EXPECT_EQ(end.find("values", 10), std::string::npos);
    EXPECT_EQ(m->LockedAxis(), 0);
    EXPECT_EQ(States(m), "sleeping sleeping sleeping");
    m->Release();
    Hand(1000, 1000, 1000);
    Idle();
  }
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, TheChosenSliderDragsItselfFromTheNextStepInEveryDrag) {
  auto* m = Make(new OpenMultiSlider());
  VekQoSliderManip* x = m->GetXSlider(0);
  for (int drag = 1; drag <= 3; ++drag) {
    SCOPED_TRACE(drag);
    Hand(0, 0, 0);
    ASSERT_EQ(m->State(), VekQoManipulatorActivated);
    Press();
    const double before = ValueOf(x);
    Hand(30, 0, 0);  // X chosen and activated; its recognizer last saw the trigger up
    EXPECT_EQ(m->LockedAxis(), 1);
    EXPECT_EQ(ValueOf(x), before);
    father->lines.clear();
    const double at = 60 + 30 * drag;
    Hand(at, 0, 0);  // its drag begins at this step
    EXPECT_EQ(Heard("XSlider"), "XSlider begin, XSlider change");
    EXPECT_NEAR(ValueOf(x), at / 3.0, 1e-9);
    // The two others cross it at its cursor. (In the later drags the X
    // slider hears each step after the three-axis slider: they follow a step behind.)
    if (drag == 1) {
      EXPECT_EQ(m->GetYSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(at, 0, 0)));
      EXPECT_EQ(m->GetZSlider(0)->PositionInFatherRef(), VekMathTransformation(VekMathVector(at, 0, 0)));
    }
    Release();
    const std::string v = Num(at / 3.0);
    const std::string heard = father->Take();
    EXPECT_NE(heard.find("XSlider value " + v + ", XSlider end"), std::string::npos) << heard;
    EXPECT_NE(heard.find("M values " + v + " 0 0, M end"), std::string::npos) << heard;
    EXPECT_EQ(States(m), "sleeping sleeping sleeping");
    // The router's idle pass reorders the recognizers it let go of: the next
    // release reaches the three-axis slider before the X slider.
    Idle();
  }
  m->Release();
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, LockModeZeroDragsTheThreeAtOnce) {
  auto* m = new OpenMultiSlider();
  m->LockMode() = 0;
  Grabbed(m);
  Hand(30, 0, 0);
  EXPECT_EQ(States(m), "activated activated activated");
  Hand(60, 90, 120);  // each slider takes its own axis
  EXPECT_EQ(m->LockedAxis(), 0);
  Release();
  const std::string heard = Heard("M");
  EXPECT_EQ(heard, "M begin, M change, M change, M values 20 40 30, M end") << heard;
  EXPECT_EQ(States(m), "sleeping sleeping sleeping");
  m->Release();
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, TheDragButtonRegistersItsCallbacksOnce) {
  auto* m = new OpenMultiSlider();
  m->SetDragButton(1, 4);
  m->SetDragButton(1, 4);
  Grabbed(m);
  Hand(10, 0, 0);
  Hand(12, 0, 0);
  Release();
  EXPECT_EQ(Heard("M"), "M begin, M change, M change, M values 0 0 0, M end");

  // No hand: the drag is not listened to any more; the buttons stay.
  m->SetDragButton(0xFFFFFFFFu, 7);
  auto* own = static_cast<VekIVSpatialDragGestureRecognizer*>(m->GestureRecognizer("VekIVSpatialDragGestureRecognizer"));
  auto* xs = static_cast<VekIVSpatialDragGestureRecognizer*>(
      m->GetXSlider(0)->GestureRecognizer("VekIVSpatialDragGestureRecognizer"));
  ASSERT_TRUE(own && xs);
  EXPECT_EQ(own->TriggerAtomicID(), 4u);
  EXPECT_EQ(xs->TriggerAtomicID(), 4u);
  Press();
  Hand(40, 0, 0);
  Release();
  EXPECT_EQ(Heard("M"), "");
  // A hand again: listened to once more, the sliders on the same button.
  m->SetDragButton(2, 12);
  EXPECT_EQ(own->HandAtomicID(), 2u);
  EXPECT_EQ(xs->HandAtomicID(), 2u);
  EXPECT_EQ(xs->TriggerAtomicID(), 12u);
  m->Release();
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, GivenSlidersNullOnesAndOnesTheCallerLetsGo) {
  // Given Y and Z: they keep their lengths and ranges but are turned and renamed.
  auto* y = new OpenSlider("first");
  auto* z = new OpenSlider("second");
  auto* m = new OpenMultiSlider("M", nullptr, y, z);
  EXPECT_EQ(m->GetXSlider(0), nullptr);
  EXPECT_EQ(m->GetYSlider(0), y);
  EXPECT_EQ(y->Name(), VekUnicodeString("YSlider"));
  VekMathVector d;
  z->GetDirection(d);
  EXPECT_EQ(d, VekMathVector(0, 1, 0));
  double length = 0;
  z->GetLength(length);
  EXPECT_EQ(length, 100);
  EXPECT_EQ(z->ActivationBehavior(), nullptr);
  // Asked to, it makes the red X slider of 300.
  VekQoSliderManip* x = m->GetXSlider(1);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(m->GetXSlider(0), x);
  EXPECT_EQ(m->Manip("XSlider"), x);
  x->GetLength(length);
  EXPECT_EQ(length, 300);
  VekVisColor c;
  x->GetBarColor(c);
  EXPECT_EQ(c, VekVisColor(255, 0, 0));
  m->Release();
  Idle();

  // A slider given twice counts once; one set by hand and let go by its caller stays alive.
  auto* twice = new OpenSlider("twice");
  auto* m2 = new OpenMultiSlider("M2", twice, twice, nullptr);
  EXPECT_EQ(m2->NbManips(), 1);
  EXPECT_EQ(m2->GetXSlider(0), twice);
  EXPECT_EQ(m2->GetYSlider(0), nullptr);
  auto* loose = new OpenSlider("loose");
  m2->SetZSlider(loose);
  loose->Release();
  Idle();
  m2->SetZVal(42);
  double v = 0;
  m2->GetZVal(v);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(m2->NbManips(), 1);  // not a child
  m2->Release();
  ExpectNothingLeft();
}

TEST_F(MultiSliderTest, LeavingActivatedMidDragEndsItAndItDragsAgainLater) {
  struct Cut {
    const char* how;
    std::function<void(VekQoMultiSliderManip*)> run;
  };
  for (const Cut& cut : {Cut{"sleep", [](VekQoMultiSliderManip* m) { m->Sleep(1, 1); }},
                         Cut{"deactivation", [](VekQoMultiSliderManip* m) { m->Desactivate(1, 1); }}}) {
    SCOPED_TRACE(cut.how);
    auto* m = Grabbed(new OpenMultiSlider());
    Hand(30, 0, 0);
    Hand(60, 0, 0);
    father->lines.clear();
    cut.run(m);
    const std::string heard = Heard("M");
    EXPECT_EQ(heard.rfind("M values 20 0 0, M end", 0), 0u) << heard;
    EXPECT_EQ(m->LockedAxis(), 0);
    // Its old drag's steps are not its own.
    m->Sleep(1, 1);
    father->lines.clear();
    Hand(0, 0, 0);
    Hand(5, 0, 0);
    Release();
    EXPECT_EQ(Heard("M"), "M Activated");
    // A new press is a drag again, the recognizer kept.
    Press();
    Hand(40, 0, 0);
    Release();
    EXPECT_EQ(Heard("M").rfind("M begin, M change, M values", 0), 0u);
    m->Release();
    Hand(1000, 1000, 1000);
    Idle();
  }
  ExpectNothingLeft();
}
