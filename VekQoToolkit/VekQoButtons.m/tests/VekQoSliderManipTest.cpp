// The slider's value model and its drag, with the right hand and its trigger scripted.
#include <functional>
#include <limits>

#include "VekQoSliderManipTestSupport.h"

namespace {
struct SliderTest : SliderScene {
  // Activated, so that its recognizer listens; the hand at x along the bar.
  void Grab(OpenSlider* s, double x) {
    s->Activate(1, 1);
    Hand(x, 0, 0);
    Press();
  }
  // Every rep's bounds and every text's placement are numbers.
  static void ExpectFiniteReps(OpenSlider* s) {
    for (const char* name : {"Bar", "ProgressBar", "Cursor", "CursorValue", "LowerBoundaryVisu", "UpperBoundaryVisu"}) {
      Vek3DBagRep* rep = s->GetRep(name);
      ASSERT_NE(rep, nullptr) << name;
      float x = 0, y = 0, z = 0;
      rep->GetBoundingElement().GetCenter(x, y, z);
      EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) << name;
      EXPECT_TRUE(std::isfinite(rep->GetBoundingElement().GetRadius())) << name;
      const VekMathPoint at = PlacedAt(rep);
      EXPECT_TRUE(std::isfinite(at.GetX()) && std::isfinite(at.GetY()) && std::isfinite(at.GetZ())) << name;
    }
  }
};
const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST_F(SliderTest, DragValueFromTheHandsProjection) {
  struct Row {
    const char* slider;
    std::function<void(OpenSlider*)> set;
    double from;  // where the drag begins: its first step sets the last snapped value
    double to;    // the hand along X, the bar's local coordinate
    double value, point;
  };
  auto discrete = [](double step, double lo, double hi) {
    return [=](OpenSlider* s) {
      s->SetMinVal(lo);
      s->SetMaxVal(hi);
      s->SetStepVal(step);
      s->SetDiscrete(1);
    };
  };
  auto none = [](OpenSlider*) {};
  const Row rows[] = {
      {"continuous 0 to 100", none, 50, 37.3, 37.3, 37.3},
      {"continuous 0 to 100", none, 50, 130, 100, 100},
      {"continuous 0 to 100", none, 50, -5, 0, 0},
      // Last snapped 30 (the drag begins at 30).
      {"step 10", discrete(10, 0, 100), 30, 41.9, 40, 40},  // within 2 of 40
      {"step 10", discrete(10, 0, 100), 30, 44, 30, 30},    // 4 away from 40
      {"step 10", discrete(10, 0, 100), 30, 45, 30, 30},    // remainder 5 rounds down to 40, 5 away
      {"step 10", discrete(10, 0, 100), 30, 48.5, 50, 50},  // iv 49 goes up to 50, 1.5 away
      // The last snapped value starts at 0: nothing near 44 to take.
      {"step 10, fresh", discrete(10, 0, 100), 44, 44, 0, 0},
      // -20 to 20 over the 100 of the bar: raw = -20 + 0.4 x. The drag
      // begins at raw -5.6 (last snapped -5); raw -10 truncates to -9 and
      // gives -5, which is 5 away; raw -10.6 gives -10.
      {"step 5, -20 to 20", discrete(5, -20, 20), 36, 25, -5, 37.5},
      {"step 5, -20 to 20", discrete(5, -20, 20), 36, 23.5, -10, 25},
      // A rounded step below 1 does not snap.
      {"step 0", discrete(0, 0, 100), 50, 41.9, 41.9, 41.9},
      {"step 0.3", discrete(0.3, 0, 100), 50, 41.9, 41.9, 41.9},
      {"step -2", discrete(-2, 0, 100), 50, 41.9, 41.9, 41.9},
      // Without length, the minimum whatever the hand.
      {"length 0, 20 to 100", [](OpenSlider* s) { s->SetLength(0); s->SetMinVal(20); }, 50, 10, 20, 0},
      {"length -50, 20 to 100", [](OpenSlider* s) { s->SetLength(-50); s->SetMinVal(20); }, 50, -10, 20, 0},
      {"minimum = maximum = 5", [](OpenSlider* s) { s->SetMinVal(5); s->SetMaxVal(5); }, 50, 10, 5, 0},
      // A minimum above the maximum is accepted; the clamp stays defined (the minimum first).
      {"100 down to 0", [](OpenSlider* s) { s->SetMinVal(100); s->SetMaxVal(0); }, 50, 30, 70, 30},
      {"100 down to 0, step 10", discrete(10, 100, 0), 50, 30, 100, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.slider) + ", to " + Num(row.to));
    auto* s = new OpenSlider();
    row.set(s);
    Grab(s, row.from);
    Hand(row.to, 0, 0);
    EXPECT_NEAR(s->Value(), row.value, 1e-9);
    EXPECT_NEAR(s->Point(), row.point, 1e-9);
    ExpectFiniteReps(s);
    Release();
    s->Release();
    Idle();
  }
  ExpectNothingLeft();
}

TEST_F(SliderTest, SettersClampSnapAndRefuseWhatIsNotANumber) {
  struct Row {
    const char* what;
    std::function<HRESULT(OpenSlider*)> run;
    HRESULT result;
    double value, point;
  };
  auto discrete = [](OpenSlider* s, double step, double hi) {
    s->SetMaxVal(hi);
    s->SetStepVal(step);
    s->SetDiscrete(1);
  };
  const Row rows[] = {
      {"SetValue 98, step 5", [&](OpenSlider* s) { discrete(s, 5, 100); return s->SetValue(98); }, S_OK, 100, 100},
      // Snapped to 12, then clamped to the maximum.
      {"SetValue 10, 0 to 10, step 6", [&](OpenSlider* s) { discrete(s, 6, 10); return s->SetValue(10); }, S_OK, 10, 100},
      {"SetValue 103, step 6", [&](OpenSlider* s) { discrete(s, 6, 100); return s->SetValue(103); }, S_OK, 100, 100},
      {"SetValue -3", [](OpenSlider* s) { return s->SetValue(-3); }, S_OK, 0, 0},
      {"SetValue 41.9, step 0.3", [&](OpenSlider* s) { discrete(s, 0.3, 100); return s->SetValue(41.9); }, S_OK, 41.9, 41.9},
      {"SetValue 30, 50 down to 10", [](OpenSlider* s) { s->SetMinVal(50); s->SetMaxVal(10); return s->SetValue(30); }, S_OK, 50, 0},
      {"SetValue 60, 50 down to 10", [](OpenSlider* s) { s->SetMinVal(50); s->SetMaxVal(10); return s->SetValue(60); }, S_OK, 10, 100},
      {"SetMaxVal 50 over 70", [](OpenSlider* s) { s->SetValue(70); return s->SetMaxVal(50); }, S_OK, 50, 100},
      {"SetMaxVal 50 over 30", [](OpenSlider* s) { s->SetValue(30); return s->SetMaxVal(50); }, S_OK, 30, 60},
      {"SetMinVal 50 under 30", [](OpenSlider* s) { s->SetValue(30); return s->SetMinVal(50); }, S_OK, 50, 0},
      {"SetMinVal 50 under 70", [](OpenSlider* s) { s->SetValue(70); return s->SetMinVal(50); }, S_OK, 70, 40},
      {"SetDiscrete 1 at 98, step 5", [](OpenSlider* s) { s->SetValue(98); s->SetStepVal(5); return s->SetDiscrete(1); }, S_OK, 100, 100},
      {"SetDiscrete 1 at 10, 0 to 10, step 6",
       [](OpenSlider* s) { s->SetMaxVal(10); s->SetValue(10); s->SetStepVal(6); return s->SetDiscrete(1); }, S_OK, 10, 100},
      {"SetDiscrete 0 at 98, step 5", [](OpenSlider* s) { s->SetValue(98); s->SetStepVal(5); return s->SetDiscrete(0); }, S_OK, 98, 98},
      {"SetValue NaN", [](OpenSlider* s) { s->SetValue(40); return s->SetValue(kNaN); }, E_FAIL, 40, 40},
      {"SetValue infinity", [](OpenSlider* s) { s->SetValue(40); return s->SetValue(kInf); }, E_FAIL, 40, 40},
      {"SetMinVal NaN", [](OpenSlider* s) { s->SetValue(40); return s->SetMinVal(kNaN); }, E_FAIL, 40, 40},
      {"SetMaxVal -infinity", [](OpenSlider* s) { s->SetValue(40); return s->SetMaxVal(-kInf); }, E_FAIL, 40, 40},
      {"SetStepVal NaN, then discrete", [](OpenSlider* s) { s->SetValue(42); HRESULT hr = s->SetStepVal(kNaN); s->SetStepVal(5); s->SetDiscrete(1); return hr; }, E_FAIL, 40, 40},
      {"SetLength infinity", [](OpenSlider* s) { s->SetValue(40); return s->SetLength(kInf); }, E_FAIL, 40, 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto* s = new OpenSlider();
    EXPECT_EQ(row.run(s), row.result);
    EXPECT_NEAR(s->Value(), row.value, 1e-9);
    EXPECT_NEAR(s->Point(), row.point, 1e-9);
    // The cursor stands at the point value.
    float x = 0, y = 0, z = 0;
    s->Sphere()->GetBoundingElement().GetCenter(x, y, z);
    EXPECT_NEAR(x, row.point, 1e-4);
    double length = 0, lo = 0, hi = 0, step = 0;
    s->GetLength(length);
    s->GetMinVal(lo);
    s->GetMaxVal(hi);
    s->GetStepVal(step);
    EXPECT_TRUE(std::isfinite(length) && std::isfinite(lo) && std::isfinite(hi) && std::isfinite(step));
    s->Release();
  }
  // None of them tells the father.
  EXPECT_EQ(father->Take(), "");
  ExpectNothingLeft();
}

TEST_F(SliderTest, DirectionTakesOnlyTheAxesAndSetsTheNormal) {
  struct Row {
    VekMathVector asked;
    HRESULT result;
    VekMathVector direction;
    VekMathPoint end, valueText;  // the value text's anchor for width 0, at value 40
    int along;                     // the area's axis along the bar
  };
  const Row rows[] = {
      {VekMathVector(1, 0, 0), S_OK, VekMathVector(1, 0, 0), VekMathPoint(100, 0, 0), VekMathPoint(40, 0, 15), 0},
      {VekMathVector(0, 1, 0), S_OK, VekMathVector(0, 1, 0), VekMathPoint(0, 100, 0), VekMathPoint(0, 40, 15), 1},
      {VekMathVector(0, 0, 1), S_OK, VekMathVector(0, 0, 1), VekMathPoint(0, 0, 100), VekMathPoint(15, 0, 40), 2},
      {VekMathVector(0.6, 0.8, 0), E_FAIL, VekMathVector(1, 0, 0), VekMathPoint(100, 0, 0), VekMathPoint(40, 0, 15), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.asked.GetX() + 10 * row.asked.GetY() + 100 * row.asked.GetZ());
    auto* s = new OpenSlider();
    s->SetValue(40);
    // A stale box shows that the area is made again, also for a refused direction.
    s->GeometricalArea(0)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(), 1.0));
    EXPECT_EQ(s->SetDirection(row.asked), row.result);
    VekMathVector d;
    s->GetDirection(d);
    EXPECT_EQ(d, row.direction);
    VekMathPoint end, text;
    s->GetEndPointInLocalRef(end);
    EXPECT_POINT(end, row.end.GetX(), row.end.GetY(), row.end.GetZ());
    s->GetValueTextPosition(0.0f, text);
    EXPECT_POINT(text, row.valueText.GetX(), row.valueText.GetY(), row.valueText.GetZ());
    const VekQoBounds b(s->GeometricalArea(0)->LayoutingBoundingBox());
    // The bar and the minimum text ("0.000000  ", 36 wide) before it.
    EXPECT_NEAR(b.v[row.along], -36, 1e-4);
    EXPECT_NEAR(b.v[row.along + 3], 100, 1e-4);
    float x = 0, y = 0, z = 0;
    s->Sphere()->GetBoundingElement().GetCenter(x, y, z);
    EXPECT_POINT(VekMathPoint(x, y, z), 40 * row.direction.GetX(), 40 * row.direction.GetY(), 40 * row.direction.GetZ());
    s->Release();
  }
  ExpectNothingLeft();
}

TEST_F(SliderTest, OneDragReachesTheFatherAsBeginChangesValueAndEnd) {
  // Discrete, step 10: a strong pulse for each change of the snapped value.
  auto* s = Make(new OpenSlider());
  s->SetStepVal(10);
  s->SetDiscrete(1);
  Hand(5, 0, 0);  // onto the bar: the contact wakes it
  EXPECT_EQ(s->State(), VekQoManipulatorActivated);
  EXPECT_EQ(Pulses(), "0.2");
  EXPECT_EQ(father->Take(), "");  // no Activated
  Press();
  EXPECT_EQ(father->Take(), "S begin");
  for (double x : {11.0, 15.0, 29.5, 31.0, 200.0}) Hand(x, 0, -100);  // leaving the area keeps the drag
  EXPECT_EQ(s->State(), VekQoManipulatorActivated);
  EXPECT_EQ(s->Value(), 100);
  EXPECT_EQ(Pulses(), "1 1 1");  // 10, 30, 100; 15 and 31 keep their values
  EXPECT_EQ(father->Take(), "S change, S change, S change, S change, S change");
  Release();
  EXPECT_EQ(father->Take(), "S value 100, S end");
  // Away from the bar the contact, started again, puts it to sleep.
  Hand(50, 0, -100);
  EXPECT_EQ(s->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(father->Take(), "S Sleeping");

  // A continuous drag gives no pulse.
  s->SetDiscrete(0);
  Hand(50, 0, 0);
  EXPECT_EQ(Pulses(), "0.2");
  Press();
  Hand(60, 0, 0);
  Hand(70.5, 0, 0);
  Release();
  EXPECT_EQ(Pulses(), "");
  EXPECT_EQ(father->Take(), "S begin, S change, S change, S value 70.5, S end");
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderTest, DeactivatedWhileActivatedItCanBeDraggedAgain) {
  auto* s = Make(new OpenSlider());
  Hand(5, 0, 0);
  ASSERT_EQ(s->State(), VekQoManipulatorActivated);
  s->Desactivate(1, 1);
  EXPECT_EQ(father->Take(), "S Deactivated");
  EXPECT_EQ(s->GestureRecognizer("VekIVSpatialDragGestureRecognizer") != nullptr, true);
  Idle();
  s->Sleep(1, 1);
  Hand(6, 0, 0);
  ASSERT_EQ(s->State(), VekQoManipulatorActivated);
  father->Take();
  Press();
  Hand(42, 0, 0);
  Release();
  EXPECT_EQ(s->Value(), 42);
  EXPECT_EQ(father->Take(), "S begin, S change, S value 42, S end");
  s->Release();
  ExpectNothingLeft();
}

TEST_F(SliderTest, ADragCutShortEndsAsAReleaseAndItsStaleStepsAreIgnored) {
  struct Cut {
    const char* how;
    std::function<void(OpenSlider*)> run;
    const char* heard;
  };
  const Cut cuts[] = {
      {"sleep", [](OpenSlider* s) { s->Sleep(1, 1); }, "S value 30, S end, S Sleeping"},
      {"deactivation", [](OpenSlider* s) { s->Desactivate(1, 1); }, "S value 30, S end, S Deactivated"},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.how);
    auto* s = Make(new OpenSlider());
    Hand(5, 0, 0);
    Press();
    Hand(30, 0, 0);
    father->Take();
    cut.run(s);
    EXPECT_EQ(father->Take(), cut.heard);
    if (s->State() == VekQoManipulatorDeactivated) {
      s->Sleep(1, 1);
      father->Take();
    }
    // The trigger still held, the hand wakes it again; its recognizer's
    // drag of before goes on, and is not the slider's.
    Hand(60, 0, 0);
    EXPECT_EQ(s->State(), VekQoManipulatorActivated);
    Hand(70, 0, 0);
    Release();
    EXPECT_EQ(s->Value(), 30);
    EXPECT_EQ(father->Take(), "");
    // The next press is a drag of its own.
    Press();
    Hand(80, 0, 0);
    Release();
    EXPECT_EQ(s->Value(), 80);
    EXPECT_EQ(father->Take(), "S begin, S change, S value 80, S end");
    s->Release();
    Idle();
  }
  ExpectNothingLeft();
}

TEST_F(SliderTest, TheHandPointFollowsTheHandAloneThroughTheOffset) {
  auto* parent = new VekQoManipulator("P", 0);
  auto* s = new OpenSlider();
  parent->Add(s, 0);
  s->MoveSlider(VekMathVector(0, 1, 0), 50);  // the slider at y = 50 in its father
  VekMathPoint start;
  s->GetStartPointInWorldRef(start);
  EXPECT_POINT(start, 0, 50, 0);
  struct Row {
    double degrees;
    VekMathVector offset;
    double value;
  };
  // Turned on the spot the hand gives the same value; the offset turns with it.
  const Row rows[] = {{0, VekMathVector(), 40}, {90, VekMathVector(), 40}, {-35, VekMathVector(), 40},
                      {0, VekMathVector(10, 0, 0), 50}, {90, VekMathVector(10, 0, 0), 40},
                      {180, VekMathVector(10, 0, 0), 30}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.degrees);
    s->SetOffsetTransfo(VekMathTransformation(row.offset));
    s->Activate(1, 1);
    TurnedHand(40, 50, 0, row.degrees, VekMathVector(0, 0, 1));
    Press();
    TurnedHand(40, 50, 0, row.degrees, VekMathVector(0, 0, 1));
    EXPECT_NEAR(s->Value(), row.value, 1e-9);
    Release();
    s->Sleep(1, 1);
  }
  // A hand whose pose cannot be read changes nothing.
  linked.rig.Handle()->SetTrackerTracked(kRight, 0);
  EXPECT_EQ(s->UpdateCursor(), E_FAIL);
  EXPECT_NEAR(s->Value(), 30, 1e-9);
  EXPECT_EQ(s->GetValueProjectedOnSlider(), 0.0);
  linked.rig.Handle()->SetTrackerTracked(kRight, 1);
  s->Release();
  parent->Release();
  ExpectNothingLeft();
}

TEST_F(SliderTest, DragButtonAndRange) {
  auto* s = new OpenSlider();
  auto* r = static_cast<VekIVSpatialDragGestureRecognizer*>(s->GestureRecognizer("VekIVSpatialDragGestureRecognizer"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->HandAtomicID(), 1u);
  EXPECT_EQ(r->TriggerAtomicID(), 4u);
  EXPECT_EQ(s->SetDragButton(2, 12), S_OK);
  EXPECT_EQ(r->HandAtomicID(), 2u);
  EXPECT_EQ(r->TriggerAtomicID(), 12u);
  EXPECT_STREQ(s->IsA(), "VekQoSliderManip");
  EXPECT_STREQ(s->GetMetaObject()->GetBase()->GetName(), "VekQoManipulator");
  EXPECT_EQ(VekQoSliderManip::CreateItself(), nullptr);
  struct Map {
    double x, a, b, c, d, out;
  };
  for (const Map& m : {Map{5, 0, 10, 0, 100, 50}, Map{5, 3, 3, 0, 100, 0}, Map{-1, 0, 2, 10, 20, 5}})
    EXPECT_EQ(OpenSlider::MapRange(m.x, m.a, m.b, m.c, m.d), m.out);
  s->Release();
  ExpectNothingLeft();
}
