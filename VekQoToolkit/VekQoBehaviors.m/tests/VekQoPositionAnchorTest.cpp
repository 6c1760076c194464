/*
 * Checks how a manipulator follows a tracker: with an offset, through turns, after a refused move,
 * and over repeated or early activation. Poses go in through the simulated rig; results are read
 * from the manipulator's position and from the log of delegate calls. The expected position is the
 * tracker's pose times the offset, in that order.
 */
#include <gtest/gtest.h>

#include "VekQoBehaviorTestSupport.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoQuarterTurns.h"

namespace {

typedef BehaviorFixture AnchorTest;
typedef VekIQoPositionBehaviorDelegate Placing;

// Fixes the tracker id and makes Position public, so that the position the behaviour stores can be
// compared with the one the manipulator took.
class TestAnchor : public VekQoPositionAnchorToTrackerBehavior {
public:
  TestAnchor() : VekQoPositionAnchorToTrackerBehavior("Anchor") { SetAtomicID(1); }
  using VekQoPositionAnchorToTrackerBehavior::Position;
};

// A turn about the world's Z axis through the origin.
VekMathTransformation Turn(double radians) {
  return VekMathTransformation(radians, VekMathLine(VekMathPoint(), VekMathVector(0, 0, 1)));
}

}  // namespace

TEST_F(AnchorTest, TheManipulatorKeepsTheOffsetInTheTrackersFrame) {
  LoggingManipulator* m = Make("M");
  auto* b = Delegated<TestAnchor, Placing>(new TestAnchor(), m);
  EXPECT_EQ(b->Activate(), S_OK);
  VekMathTransformation tracker = VekMathTransformation(VekMathVector(1, 2, 3)) * Turn(0.5);
  linked.rig.SetPose(kRight, tracker);
  EXPECT_EQ(m->Position(), tracker);
  VekMathTransformation offset(VekMathVector(0, 0, -5));
  b->SetOffsetTransfoInLocalRef(offset);
  // The new offset is applied when a move is heard, so the same pose is sent again before the
  // position is compared.
  linked.rig.SetPose(kRight, tracker);
  EXPECT_EQ(m->Position(), tracker * offset);
  EXPECT_EQ(b->Position(), tracker * offset);
}

// Turned a quarter about each axis (and about two), the tracker carries the
// offset with it: a move off every turn's axis and a turn of its own, both
// applied in the tracker's frame, after the tracker's turn.
TEST_F(AnchorTest, TheOffsetFollowsTheTurnedTracker) {
  LoggingManipulator* m = Make("M");
  auto* b = Delegated<TestAnchor, Placing>(new TestAnchor(), m);
  EXPECT_EQ(b->Activate(), S_OK);
  const VekMathVector move(3, -2, 7);
  // The factors do not commute: the move is applied in the tracker's frame and the extra turn
  // comes after it, so the turn does not change where the point lands.
  const VekMathTransformation offset = VekMathTransformation(move) * VekQoQuarterTurns()[1].turn;
  b->SetOffsetTransfoInLocalRef(offset);
  for (const VekQoQuarterTurn& q : VekQoQuarterTurns()) {
    SCOPED_TRACE(q.about);
    const VekMathTransformation tracker = VekQoTurnedAt(q, VekMathVector(1, 2, 3));
    linked.rig.SetPose(kRight, tracker);
    EXPECT_EQ(m->Position(), tracker * offset);
    // Checks the point apart from the turn. For a quarter about X that takes +Y to +Z, the move
    // (3, -2, 7) becomes (3, -7, -2), and the point is (1, 2, 3) plus that, (4, -5, 1).
    EXPECT_EQ(VekQoMathServices::Point(m->Position()), VekMathPoint(1, 2, 3) + q.turn * move);
  }
}

TEST_F(AnchorTest, ARefusedMoveKeepsThePosition) {
  LoggingManipulator* m = Make("M");
  auto* b = Delegated<TestAnchor, Placing>(new TestAnchor(), m);
  b->Activate();
  Hand(1, 0, 0);
  // From here on the delegate refuses to be moved. The behaviour must then keep (1, 0, 0) and not
  // store the pose it failed to apply.
  m->shouldMove = E_FAIL;
  Hand(2, 0, 0);
  EXPECT_EQ(b->Position(), VekMathTransformation(VekMathVector(1, 0, 0)));
}

TEST_F(AnchorTest, ActivatingTwiceFollowsOnceAndDesactivateStops) {
  LoggingManipulator* m = Make("M");
  auto* b = Delegated<TestAnchor, Placing>(new TestAnchor(), m);
  b->Activate();
  b->Activate();
  Heard();
  Hand(1, 0, 0);
  // One entry in the log for one move; a second recognizer from the second Activate would add
  // another.
  EXPECT_EQ(Heard(), "M SetPositionDelegation");
  b->Desactivate();
  Hand(2, 0, 0);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(m->Position(), VekMathTransformation(VekMathVector(1, 0, 0)));
}

TEST_F(AnchorTest, ActivatedWithoutDelegateItStaysDeadUntilDesactivate) {
  LoggingManipulator* m = Make("M");
  auto* b = Keep(new TestAnchor());
  // Activation succeeds and the state becomes 1, yet no recognizer is made, as there is no
  // delegate to move.
  EXPECT_EQ(b->Activate(), S_OK);
  unsigned char active = 0;
  b->GetActivationState(active);
  EXPECT_EQ(active, 1);
  auto handle = Handle<Placing>(m);
  b->SetDelegate(handle);
  b->Activate();  // already active: nothing more
  Heard();
  Hand(1, 0, 0);
  EXPECT_EQ(Heard(), "");
  b->Desactivate();
  // Only now is the behaviour inactive with a delegate set, the two conditions for making the
  // recognizer.
  b->Activate();
  Hand(2, 0, 0);
  EXPECT_EQ(Heard(), "M SetPositionDelegation");
  b->SetPosition(VekMathTransformation(VekMathVector(9, 9, 9)));  // stored, the manipulator stays
  EXPECT_EQ(m->Position(), VekMathTransformation(VekMathVector(2, 0, 0)));
}
