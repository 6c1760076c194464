/*
 * Tests the behaviours that choose one child of a parent: by distance to the hand, by distance to
 * a point on the pad, and by the direction of a stroke. Each test installs a behaviour on the
 * logging parent, moves or presses the simulated devices, and compares the log of delegate calls.
 * Heard returns that log and starts it afresh, which is why it is often called just before the
 * step under test.
 */
#include <gtest/gtest.h>

#include "Vek3DBoundingSphere.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVTrackerUIServices.h"
#include "VekQoAnalogClosestChildsSelectionBehavior.h"
#include "VekQoBehaviorTestSupport.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoMultiDirectionalGestureSelectionBehavior.h"
#include "VekQoQuarterTurns.h"
#include "VekSUIElasticRep.h"

namespace {

typedef VekIQoChildsSelectionBehaviorDelegate Selection;

struct SelectionTest : BehaviorFixture {
  LoggingManipulator* parent = Make("P");
  // A child whose box is the cube of side 2 about the point.
  LoggingManipulator* Child(const char* name, const VekMathPoint& centre) {
    LoggingManipulator* c = Make(name, false);
    c->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(centre, 1.0));
    return c;
  }
};

// Gives access to the rubber band, which is found under the behaviour's name joined to its class
// name. Null means that no band is shown.
class TestClosest : public VekQoClosestChildsSelectionBehavior {
public:
  TestClosest() : VekQoClosestChildsSelectionBehavior("Closest") {}
  VekSUIElasticRep* Band() {
    return dynamic_cast<VekSUIElasticRep*>(RepDisplayer()->Rep("Closest_VekQoClosestChildsSelectionBehavior"));
  }
};

class TestAnalogClosest : public VekQoAnalogClosestChildsSelectionBehavior {
public:
  TestAnalogClosest() : VekQoAnalogClosestChildsSelectionBehavior("Pad", 1) {}
  using VekQoAnalogClosestChildsSelectionBehavior::SetHandAtomicID;
};

class TestMulti : public VekQoMultiDirectionalGestureSelectionBehavior {
public:
  explicit TestMulti(unsigned int button = 0xFFFFFFFFu)
      : VekQoMultiDirectionalGestureSelectionBehavior("Radial", 1, button) {}
  // Counts the recognizer's directions, not the dictionary's links, so it shows whether both were
  // updated. The answer is -1 without a recognizer.
  int Candidates() {
    auto* r = GetMultiDirectionalGestureRecognizer();
    return r ? r->Directions().Size() : -1;
  }
  using VekQoMultiDirectionalGestureSelectionBehavior::SetHandID;
};

// The pad point of the right hand for pad values (x, y).
VekMathPoint PadPoint(double x, double y) {
  // The point depends on where the hand is, so the hand needs a pose before this is called.
  VekMathTransformation t;
  EXPECT_EQ(VekIVTrackerUIServices::AnalogPositionInWord(1, x, y, t), S_OK);
  return VekMathPoint(t.GetVector().GetX(), t.GetVector().GetY(), t.GetVector().GetZ());
}

}  // namespace

TEST_F(SelectionTest, TheClosestChildIsSelectedAtEveryMoveWithARubberBandToIt) {
  auto* b = Delegated<TestClosest, Selection>(new TestClosest(), parent);
  b->SetAtomicID(kRight);
  LoggingManipulator* a = Child("A", VekMathPoint(0, 0, 0));
  LoggingManipulator* c = Child("C", VekMathPoint(20, 0, 0));
  EXPECT_EQ(b->Add(a, 0), S_OK);
  EXPECT_EQ(b->Add(c, 0), S_OK);
  EXPECT_EQ(b->Activate(), S_OK);
  Heard();
  Hand(4, 0, 0);
  Hand(4, 0, 0);
  Hand(14, 0, 0);
  // At x = 4 the hand is 4 from A and 16 from C; at x = 14 it is 14 from A and 6 from C. The
  // repeated pose is heard again, as the choice is reported at a move and not just on a change.
  EXPECT_EQ(Heard(), "P SelectDelegation A; P SelectDelegation A; P SelectDelegation C");
  // The band runs from the hand to C's box centre.
  VekSUIElasticRep* band = b->Band();
  ASSERT_NE(band, nullptr);
  float x, y, z;
  band->GetBoundingElement().GetCenter(x, y, z);
  // Halfway between the hand at 14 and the centre of C at 20.
  EXPECT_FLOAT_EQ(x, 17.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_EQ(b->Desactivate(), S_OK);
  EXPECT_EQ(b->Band(), nullptr);
  Hand(4, 0, 0);
  EXPECT_EQ(Heard(), "");
}

// The pointer offset lies in the hand's frame and turns with it: the child at
// the turned offset is the closest, not the one at the offset along the world's axes.
TEST_F(SelectionTest, ThePointerOffsetTurnsWithTheHand) {
  const VekMathVector offset(15, 10, 5), at(40, 0, 0);
  for (const VekQoQuarterTurn& q : VekQoQuarterTurns()) {
    SCOPED_TRACE(q.about);
    auto* b = Delegated<TestClosest, Selection>(new TestClosest(), parent);
    b->SetAtomicID(kRight);
    b->SetPointerOffsetTransfoInLocalRef(VekMathTransformation(offset));
    // A decoy at the offset along the world's axes. It would win if the hand's turn were left out
    // of the pointer's position.
    EXPECT_EQ(b->Add(Child("Unturned", VekMathPoint() + at + offset), 0), S_OK);
    EXPECT_EQ(b->Add(Child("Turned", VekMathPoint() + at + q.turn * offset), 0), S_OK);
    EXPECT_EQ(b->Activate(), S_OK);
    Heard();
    linked.rig.SetPose(kRight, VekQoTurnedAt(q, at));
    EXPECT_EQ(Heard(), "P SelectDelegation Turned");
    EXPECT_EQ(b->Desactivate(), S_OK);
  }
}

TEST_F(SelectionTest, WithoutChildrenNothingIsSelectedOrDrawn) {
  auto* b = Delegated<TestClosest, Selection>(new TestClosest(), parent);
  b->SetAtomicID(kRight);
  b->Activate();
  Heard();
  Hand(1, 0, 0);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(b->Band(), nullptr);
}

TEST_F(SelectionTest, ActivationIsCountedOnceAndAddingFollowsTheBase) {
  auto* b = Delegated<TestClosest, Selection>(new TestClosest(), parent);
  LoggingManipulator* a = Child("A", VekMathPoint(0, 0, 0));
  EXPECT_EQ(b->Activate(), S_OK);
  // Counted after the first activation, so that a recognizer made by the second one would show as
  // a difference.
  const int live = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(b->Activate(), S_FALSE);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // no second recognizer
  EXPECT_EQ(b->Add(a, 1), E_NOTIMPL);                 // added all the same
  // The child went in with the call before, in spite of its E_NOTIMPL, so adding it again fails
  // and the list still holds one.
  EXPECT_EQ(b->Add(a, 0), E_FAIL);
  EXPECT_EQ(b->ManipList().Size(), 1);
  EXPECT_EQ(b->Desactivate(), S_OK);
  EXPECT_EQ(b->Desactivate(), S_FALSE);
}

TEST_F(SelectionTest, ThePadPreselectsTheNearestAndThePressSelectsIt) {
  Hand(0, 0, 0);
  auto* b = Delegated<TestAnalogClosest, Selection>(new TestAnalogClosest(), parent);
  // Both children sit exactly on pad points, so a touch at the same values is at distance zero
  // from the child expected.
  b->Add(Child("Up", PadPoint(0.5, 0.5)), 0);
  b->Add(Child("Down", PadPoint(-0.5, -0.5)), 0);
  b->Activate();
  Heard();
  Touch(0.5, 0.5);
  EXPECT_EQ(Heard(), "P PreSelectDelegation Up");
  Pad(-0.5, -0.5);
  Press(kRightPad);
  EXPECT_EQ(Heard(), "P PreSelectDelegation Down; P SelectDelegation Down");
  // A pad value with y at zero is heard as the end of the preselection, even though x is still
  // -0.5.
  Pad(-0.5, 0.0);
  EXPECT_EQ(Heard(), "P PreSelectionEndedDelegation");
}

TEST_F(SelectionTest, ANewHandWhileActiveListensToThatHandsPad) {
  Hand(0, 0, 0);
  Hand(0, 0, 0, kLeft);
  linked.rig.SetAxis(10, 0.5);
  linked.rig.SetAxis(11, 0.5);
  auto* b = Delegated<TestAnalogClosest, Selection>(new TestAnalogClosest(), parent);
  b->Add(Child("Only", VekMathPoint(0, 0, 0)), 0);
  b->Activate();
  // The change must rewire the running behaviour: it stays active, the right pad falls silent and
  // the left one is heard, with no new Activate.
  EXPECT_EQ(b->SetHandAtomicID(kLeft), S_OK);
  EXPECT_EQ(b->Activity(), 1);
  EXPECT_EQ(b->HandAtomicID(), kLeft);
  Heard();
  Press(kRightPad);
  EXPECT_EQ(Heard(), "");
  Press(11);  // the left pad
  EXPECT_EQ(Heard(), "P SelectDelegation Only");
}

// Two children linked to directions in the XY plane, A to +X and B to +Y, with the behaviour
// already active when a test begins.
struct MultiTest : SelectionTest {
  TestMulti* b = nullptr;
  LoggingManipulator* a = nullptr;
  LoggingManipulator* c = nullptr;
  void SetUp() override {
    b = Delegated<TestMulti, Selection>(new TestMulti(), parent);
    b->SetPlane(VekMathVector(0, 0, 1));
    b->SetDetectionRadius(0.5);
    // The threshold is a cosine. A stroke to (1, 0.25) has 0.97 with +X and 0.24 with +Y, so only
    // A passes.
    b->SetDetectionThreshold(0.7);
    b->SetDetectionSpeed(0.001);
    // Wide enough that the distance from the plane decides nothing until a test lowers it.
    b->SetProjectionMax(1000.0);
    a = Make("A", false);
    c = Make("B", false);
    b->Add(a, 0);
    b->Add(c, 0);
    VekMathVector x(1, 0, 0), twoY(0, 2, 0);
    EXPECT_EQ(b->LinkVectorToManip(a, x), S_OK);
    EXPECT_EQ(b->LinkVectorToManip(c, twoY), S_OK);
    b->Activate();
  }
  // A stroke from (0, 0) to (x, y, z), 100 ms long.
  void Stroke(double x, double y, double z = 0.0) {
    b->Desactivate();
    // Lets pending work run while the behaviour is off, so nothing left from an earlier stroke
    // reaches the new one.
    linked.app->RunIdle();
    b->Activate();  // the samples start again
    Hand(0, 0, 0);
    // Empties the log after the starting pose, leaving only what the stroke itself causes.
    Heard();
    Later(x, y, z);
  }
  // The same stroke goes on to (x, y, z), 100 ms later.
  void Later(double x, double y, double z = 0.0) {
    linked.Wait(100);
    Hand(x, y, z);
  }
};

TEST_F(MultiTest, AStrokeSelectsTheChildLinkedToItsDirection) {
  EXPECT_EQ(b->ProjectionMax(), 1000.0);
  Stroke(1, 0.25);
  EXPECT_EQ(Heard(), "P SelectDelegation A");
  Stroke(0.25, 1);
  EXPECT_EQ(Heard(), "P SelectDelegation B");  // the link was not a unit vector
  // Lowered so that the next point, 1.5 off the plane, lies beyond the limit and rules out both
  // children.
  b->SetProjectionMax(1.0);
  Later(0.5, 2, 1.5);  // off the plane: no candidate fits
  EXPECT_EQ(Heard(), "P SelectDelegation null");
}

TEST_F(MultiTest, RelinkingAChildDropsItsOldDirection) {
  VekMathVector minusX(-1, 0, 0);
  EXPECT_EQ(b->LinkVectorToManip(a, minusX), S_OK);
  // Still two: the old +X candidate went as -X came. A count of 3 would mean that the old one had
  // stayed behind.
  EXPECT_EQ(b->Candidates(), 2);
  Stroke(-1, 0.25);
  EXPECT_EQ(Heard(), "P SelectDelegation A");
  // The hand moves from (-1, 0.25) to (2, 0.25), straight along +X. That is opposite to A's new
  // link and square to B's, so nothing fits.
  Later(2, 0.25);                                  // on to +X
  EXPECT_EQ(Heard(), "P SelectDelegation null");  // no stale +X candidate wins
  EXPECT_EQ(b->Remove(a, 0), S_OK);
  EXPECT_EQ(b->Candidates(), 1);
  // The code comes from the base class, which is called last; the links and candidates are gone by
  // then.
  EXPECT_EQ(b->RemoveAll(1), E_NOTIMPL);
  EXPECT_EQ(b->Candidates(), 0);
}

TEST_F(MultiTest, ListsOfUnequalLengthsLinkNothing) {
  VekListPtrVekQoManipulator three;
  three.Append(a);
  three.Append(c);
  three.Append(parent);
  VekListValVekMathVector two;
  two.Append(VekMathVector(0, 0, 1));
  two.Append(VekMathVector(0, 0, -1));
  // Three children against two vectors: the call answers S_OK but links none of them, not even the
  // first two, and the two candidates from SetUp remain.
  EXPECT_EQ(b->LinkVectorsToManips(three, two), S_OK);
  EXPECT_EQ(b->Candidates(), 2);
  b->SetHandID(kLeft);  // stored only: the recognizer keeps the right hand
  Stroke(1, 0.25);
  EXPECT_EQ(Heard(), "P SelectDelegation A");
}

TEST(MultiDirectionalWithoutRouter, HasNoRecognizerSoLinksFail) {
  // No router exists while the behaviour is constructed, so it gets no recognizer, and it looks
  // for one only then.
  VekQoLinkedRig noRouter(false);
  auto* b = new TestMulti();
  auto* m = new VekQoManipulator("M", 0);
  b->SetDetectionRadius(3.0);
  // The radius set just before was dropped, and the getter answers its fallback of zero.
  EXPECT_EQ(b->DetectionRadius(), 0.0);
  EXPECT_EQ(b->Plane(), VekMathVector(0, 0, 0));
  VekMathVector x(1, 0, 0);
  EXPECT_EQ(b->LinkVectorToManip(m, x), E_FAIL);
  EXPECT_EQ(b->Activate(), S_OK);  // the hook's failure is not reported
  noRouter.LinkRouter();  // a router made later gives it none either
  b->SetDetectionRadius(3.0);
  EXPECT_EQ(b->DetectionRadius(), 0.0);
  // Linking still fails with a router present, because the pointer taken in the constructor is not
  // fetched again.
  EXPECT_EQ(b->LinkVectorToManip(m, x), E_FAIL);
  b->Release();
  m->Release();
}
