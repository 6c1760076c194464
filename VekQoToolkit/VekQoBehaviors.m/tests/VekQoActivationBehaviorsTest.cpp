#include <gtest/gtest.h>

#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekQoBehaviorTestSupport.h"
#include "VekQoButtonActivationBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoDirectionalActivationBehavior.h"
#include "VekQoQuarterTurns.h"
#include "VekQoRayActivationBehavior.h"

namespace {

typedef BehaviorFixture ActivationTest;

// An area that answers a set ratio wherever the hand is.
class FixedRatioArea : public VekQoGeometricalArea {
public:
  FixedRatioArea() : VekQoGeometricalArea("Fixed") {}
  double ratio = 0.0;
  double DistanceActivationRatio(const VekMathTransformation&) override { return ratio; }
};

// Gives the behaviour an area and the manipulator as delegate, then activates it.
template <class B>
B* Installed(ActivationTest& t, B* b, VekQoGeometricalArea* area, VekQoManipulator* m) {
  t.Delegated(b, m);
  b->SetGeometricalArea(area);
  area->Release();
  EXPECT_EQ(b->Activate(), S_OK);
  return b;
}

// Hears a move of its hand now, as the recognizer would report it.
class TestContactBehavior : public VekQoContactActivationBehavior {
public:
  using VekQoContactActivationBehavior::VekQoContactActivationBehavior;
  void MoveNow() { MoveCB(nullptr, nullptr, static_cast<VekIVGestureRecognizer*>(GetMoveGestureRecognizer())); }
};

// Exposes the protected button change.
class TestButtonBehavior : public VekQoButtonActivationBehavior {
public:
  using VekQoButtonActivationBehavior::VekQoButtonActivationBehavior;
  using VekQoButtonActivationBehavior::SetButtonAtomicID;
};

}  // namespace

TEST_F(ActivationTest, TheRatioDecidesWhatTheDelegateHears) {
  auto* area = new FixedRatioArea();
  area->AddRef();
  auto* b = new VekQoContactActivationBehavior("Contact");
  b->SetAtomicID(kRight);
  Installed(*this, b, area, Make("M"));
  const struct {
    double ratio;
    const char* heard;
  } rows[] = {{-1.0, "M SleepDelegation"},
              {0.0, ""},
              {0.5, "M PreactivateDelegation 0.500000"},
              {1.0, "M PreactivateDelegation 1.000000"},
              {2.0, "M ActivateDelegation"}};
  double x = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ratio);
    area->ratio = row.ratio;
    Heard();
    Hand(++x, 0, 0);
    EXPECT_EQ(Heard(), row.heard);
  }
  area->Release();
}

TEST_F(ActivationTest, ContactActivatesInsideSleepsOutsideAndSkipsAnUnreportedHand) {
  auto* b = new TestContactBehavior("Contact");
  EXPECT_EQ(b->HapticFeedbackActivity(), 1);
  b->SetAtomicID(kRight);
  Installed(*this, b, Cube(0, 10), Make("M"));
  Heard();
  Hand(5, 5, 5);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
  Hand(20, 5, 5);
  EXPECT_EQ(Heard(), "M SleepDelegation");
  Untracked(kRight);  // a move of the rig would report it again
  b->MoveNow();
  EXPECT_EQ(Heard(), "");
}

TEST_F(ActivationTest, TheOffsetMovesTheContactPoint) {
  auto* b = new VekQoContactActivationBehavior("Contact");
  b->SetAtomicID(kRight);
  b->SetOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(15, 0, 0)));
  Installed(*this, b, Cube(0, 10), Make("M"));
  Heard();
  Hand(-10, 5, 5);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
}

// The offset lies in the hand's frame and turns with it. (15, 10, 5) is on no
// turn's axis: taken along the world's axes, the point misses the cube.
TEST_F(ActivationTest, TheOffsetTurnsWithTheHand) {
  const VekMathVector offset(15, 10, 5), centre(5, 5, 5);
  for (const VekQoQuarterTurn& q : VekQoQuarterTurns()) {
    SCOPED_TRACE(q.about);
    auto* b = new VekQoContactActivationBehavior("Contact");
    b->SetAtomicID(kRight);
    b->SetOffsetTransfoInLocalRef(VekMathTransformation(offset));
    Installed(*this, b, Cube(0, 10), Make("M"));
    Heard();
    // The hand stands where its turned offset reaches the cube's centre.
    linked.rig.SetPose(kRight, VekQoTurnedAt(q, centre - q.turn * offset));
    EXPECT_EQ(Heard(), "M ActivateDelegation");
    EXPECT_EQ(b->Desactivate(), S_OK);
  }
}

TEST_F(ActivationTest, ActivatingTwiceListensOnceAndDesactivateStopsListening) {
  auto* b = new VekQoContactActivationBehavior("Contact");
  b->SetAtomicID(kRight);
  Installed(*this, b, Cube(0, 10), Make("M"));
  EXPECT_EQ(b->Activate(), S_OK);
  Heard();
  Hand(5, 5, 5);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
  EXPECT_EQ(b->Desactivate(), S_OK);
  EXPECT_EQ(b->Activity(), 0);
  Hand(6, 5, 5);
  EXPECT_EQ(Heard(), "");
}

TEST_F(ActivationTest, WithoutDelegateNothingIsWiredAndANullHandleKeepsTheDelegate) {
  const int before = VekBaseUnknown::LiveObjectCount();
  auto* b = Keep(new VekQoContactActivationBehavior("Contact"));
  b->SetAtomicID(kRight);
  b->SetGeometricalArea(Cube(0, 10));
  b->GeometricalArea()->Release();
  const int made = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(b->Activate(), E_FAIL);
  EXPECT_EQ(b->Activity(), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), made);  // no recognizer
  EXPECT_GT(made, before);
  LoggingManipulator* m = Make("M");
  Delegated(b, m);
  VekIQoActivationBehaviorDelegate_var none;
  EXPECT_EQ(b->SetDelegate(none), S_OK);
  EXPECT_EQ(b->Delegate()->GetImpl(), m);
  EXPECT_EQ(b->Activate(), S_OK);
  Heard();
  Hand(5, 5, 5);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
}

TEST_F(ActivationTest, DirectionalComparesTheTrackersSecondAxisWithTheDirection) {
  auto* b = new VekQoDirectionalActivationBehavior("Directional");
  EXPECT_EQ(b->AtomicID(), 0u);  // the head by default
  b->SetAtomicID(kRight);
  VekQoGeometricalArea* area = Cube(0, 10);
  VekListValVekMathVector up;
  up.Append(VekMathVector(0, 2, 0));  // not a unit vector
  area->SetPrivilegedDirectionListV(up);
  Installed(*this, b, area, Make("M"));
  const struct {
    double degrees;
    const char* heard;
  } rows[] = {{10, "M ActivateDelegation"}, {25, "M PreactivateDelegation 0.696"}, {40, "M SleepDelegation"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.degrees);
    Heard();
    Turned(row.degrees);
    EXPECT_EQ(Heard().substr(0, std::string(row.heard).size()), row.heard);
  }
  // Angles out of order: asleep at every move.
  b->SetActivationAngle(0.8);
  b->SetPreActivationAngle(0.4);
  Heard();
  Turned(0);
  Turned(1);
  EXPECT_EQ(Heard(), "M SleepDelegation; M SleepDelegation");
}

// The hand's second axis, turned with it, is what meets the direction: a quarter
// about X, alone or before one about Z, brings it onto +Z; the others leave it
// square to +Z.
TEST_F(ActivationTest, DirectionalTakesTheSecondAxisOfTheTurnedHand) {
  auto* b = new VekQoDirectionalActivationBehavior("Directional");
  b->SetAtomicID(kRight);
  VekQoGeometricalArea* area = Cube(0, 10);
  VekListValVekMathVector towardsZ;
  towardsZ.Append(VekMathVector(0, 0, 3));
  area->SetPrivilegedDirectionListV(towardsZ);
  Installed(*this, b, area, Make("M"));
  const std::vector<VekQoQuarterTurn> turns = VekQoQuarterTurns();
  const char* heard[] = {"M ActivateDelegation", "M SleepDelegation", "M SleepDelegation", "M ActivateDelegation"};
  ASSERT_EQ(turns.size(), std::size(heard));
  for (std::size_t i = 0; i < turns.size(); ++i) {
    SCOPED_TRACE(turns[i].about);
    Heard();
    linked.rig.SetPose(kRight, VekQoTurnedAt(turns[i], VekMathVector(20, 0, 0)));
    EXPECT_EQ(Heard(), heard[i]);
  }
}

TEST_F(ActivationTest, TheRayActivatesOnlyFromOutsideTowardsTheTarget) {
  auto* b = new VekQoRayActivationBehavior("Ray");
  b->SetAtomicID(kRight);
  Installed(*this, b, Cube(0, 10), Make("M"));
  // The ray leaves along -Z of the hand.
  const struct {
    const char* what;
    double x, y, z;
    const char* heard;
  } rows[] = {{"origin inside the sphere", 5, 5, 8, "M SleepDelegation"},
              {"aimed at the centre", 5, 5, 50, "M ActivateDelegation"},
              {"aimed beside the sphere", 30, 5, 50, "M SleepDelegation"},
              {"aimed away", 5, 5, -50, "M SleepDelegation"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Heard();
    Hand(row.x, row.y, row.z);
    EXPECT_EQ(Heard(), row.heard);
  }
}

// The ray leaves along the hand's own -Z, whichever way the hand is turned: from
// 50 along the world's Z above the target, only a hand still aiming down -Z hits it.
TEST_F(ActivationTest, TheRayLeavesAlongTheTurnedHandsMinusZ) {
  auto* b = new VekQoRayActivationBehavior("Ray");
  b->SetAtomicID(kRight);
  Installed(*this, b, Cube(0, 10), Make("M"));
  const VekMathVector centre(5, 5, 5), minusZ(0, 0, -1);
  for (const VekQoQuarterTurn& q : VekQoQuarterTurns()) {
    SCOPED_TRACE(q.about);
    const VekMathVector aim = q.turn * minusZ;
    Heard();
    linked.rig.SetPose(kRight, VekQoTurnedAt(q, centre - aim * 50));
    EXPECT_EQ(Heard(), "M ActivateDelegation");
    linked.rig.SetPose(kRight, VekQoTurnedAt(q, centre - minusZ * 50));
    EXPECT_EQ(Heard(), aim == minusZ ? "M ActivateDelegation" : "M SleepDelegation");
  }
}

TEST_F(ActivationTest, AButtonActivatesOnEachPressOnlyWhileActive) {
  auto* b = new VekQoButtonActivationBehavior("Button", kRightTrigger);
  EXPECT_EQ(b->GetButtonAtomicID(), kRightTrigger);
  Installed(*this, b, Cube(0, 10), Make("M"));
  Heard();
  Press(kRightTrigger);
  Press(kRightTrigger);
  EXPECT_EQ(Heard(), "M ActivateDelegation; M ActivateDelegation");
  b->Desactivate();
  Press(kRightTrigger);
  EXPECT_EQ(Heard(), "");  // the recognizer stays but is not heard
}

TEST_F(ActivationTest, ManyWakeUpsStillGiveOneCallPerPress) {
  auto* b = new VekQoButtonActivationBehavior("Button", kRightTrigger);
  Installed(*this, b, Cube(0, 10), Make("M"));
  for (int i = 0; i < 4; ++i) {
    b->Desactivate();
    b->Activate();
  }
  Heard();
  Press(kRightTrigger);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
}

TEST_F(ActivationTest, OnThePadTouchPreactivatesPressActivatesAndLiftingSleeps) {
  Hand(0, 0, 0);
  auto* b = new VekQoButtonActivationBehavior("Button", kRightPad);
  Installed(*this, b, Cube(-500, 500), Make("M"));
  Heard();
  Touch();
  EXPECT_EQ(Heard(), "M PreactivateDelegation 2.000000");
  Press(kRightPad);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
  Pad(0.5, 0.0);
  EXPECT_EQ(Heard(), "M SleepDelegation");
}

TEST_F(ActivationTest, AChangedButtonListensToTheNewButtonOnly) {
  auto* b = new TestButtonBehavior("Button", kRightTrigger);
  Installed(*this, b, Cube(0, 10), Make("M"));
  EXPECT_EQ(b->SetButtonAtomicID(kRightPad - 1), S_OK);  // the grip
  Heard();
  Press(kRightTrigger);
  EXPECT_EQ(Heard(), "");
  Press(kRightPad - 1);
  EXPECT_EQ(Heard(), "M ActivateDelegation");
}
