/*
 * Feeds a gesture recognizer with timed poses of the right hand and checks the floor hits and the
 * teleport, translation and rotation it computes from them. The stylus picks straight down, so for
 * an unturned hand the X and Y of the pose are also the point it aims at on the floor. A pose goes
 * through the rig, a recording subclass stores it as a sample, and the compute methods compare the
 * latest sample with the gesture's first one, the anchor, until ResetGestureData drops it. Output
 * arguments often start with odd values such as 9, which shows whether a failing call left them
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VekFrmLayout.h"
#include "VekIVMoveInSpaceGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekQoLinkedRig.h"
#include "VekVizViewer.h"
#include "VisStylusDevice.h"

namespace {
VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
// A hand at (x, y, z) turned about X: 0 points its ray straight down, pi up, pi/2 level.
VekMathTransformation Hand(double x, double y, double z, double turnX = 0.0) {
  // The turn comes first and the shift after it, so the hand turns about its own position and not
  // about the world's origin.
  return At(x, y, z) * VekMathTransformation(turnX, VekMathLine(VekMathPoint(), VekMathVector(1, 0, 0)));
}

void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tolerance = 1e-9) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tolerance);
  EXPECT_NEAR(a.GetY(), b.GetY(), tolerance);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tolerance);
}
void ExpectNear(const VekMathVector& a, const VekMathVector& b, double tolerance = 1e-9) {
  // Adding both vectors to the origin lets the point version do the comparison.
  ExpectNear(VekMathPoint() + a, VekMathPoint() + b, tolerance);
}

// The recognizer as a command would feed it: it records the right hand's
// sample at every pose (the recognizer itself records none).
class Recording : public VekIVMoveInSpaceGestureRecognizer {
public:
  // Hand 1 is the one that Sample moves, so the recognizer has to listen to it.
  explicit Recording(VekCommand* father) : VekIVMoveInSpaceGestureRecognizer(father) { SetHandAtomicID(1); }
  using VekIVMoveInSpaceGestureRecognizer::getDt;
  using VekIVMoveInSpaceGestureRecognizer::ResetGestureData;

protected:
  // Stores one sample per pose. Without it the compute methods would have no samples to work from,
  // since the base class adds none.
  void OnMoveOver() override { RegisterCurrGestureData(); }
};

// A linked session whose stylus picks straight down -Z; the head stands at
// (0, 0, 170) above the ground plane's origin.
struct MoveInSpaceTest : LinkedGestureTest<TestFather> {
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  Recording* reco = Adopt(new Recording(father));

  MoveInSpaceTest() {
    // The default picking direction is replaced, because the tests rely on a ray along -Z. The
    // fixture drops its own reference once the viewer has the device.
    auto* stylus = new VisStylusDevice();
    stylus->SetPickingDirection(VekMathVector(0, 0, -1));
    VekImmersiveServices::GetCurrentVizViewer()->SetStylusDevice(stylus);
    stylus->Release();
    // Device 0 is the head. Its X and Y give the user's place on the ground, from which distances
    // and turns are measured.
    linked.Pose(0, 0, 0, 170);
  }
  ~MoveInSpaceTest() override {
    // The layout stops being the current one before it is released, so the current layout does not
    // refer to a released object.
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // One sample of the right hand, `ms` after the previous one.
  void Sample(const VekMathTransformation& pose, int ms = 20) {
    // The clock moves before the pose, so the new sample carries the later time. With 0 ms two
    // samples share one time stamp, which the speed test needs.
    linked.app->AdvanceTime(ms);
    linked.rig.SetPose(1, pose);
  }
  // Marks the head's tracker as not tracked while the hand's samples stay as they are.
  void LoseHead() { linked.rig.Handle()->SetTrackerTracked(0, 0); }
};
}  // namespace

TEST_F(MoveInSpaceTest, NamedAndPlacedAsASingleHandedRecognizerThatRecordsNothingItself) {
  EXPECT_STREQ(reco->IsA(), "VekIVMoveInSpaceGestureRecognizer");
  EXPECT_STREQ(VekIVMoveInSpaceGestureRecognizer::MetaObject()->GetBase()->GetName(),
               "VekIVSingleHandedGestureRecognizer");
  EXPECT_EQ(reco->GetName(), VekString("VekIVMoveInSpaceGestureRecognizer"));
  auto* named = new VekIVMoveInSpaceGestureRecognizer(father, VekString("Walker"));
  EXPECT_EQ(named->GetName(), VekString("Walker"));
  EXPECT_EQ(named->GroundPlane(), VekMathPlane());
  const VekMathPlane raised(VekMathPoint(0, 0, 50), VekMathVector(0, 0, 1));
  named->SetGroundPlane(raised);
  EXPECT_EQ(named->GroundPlane(), raised);

  // Fed like any recognizer, it takes no sample and changes no state.
  named->SetHandAtomicID(1);
  // Both recognizers now get the same poses. The plain one still has no sample after two of them,
  // while the recording one has two, so the samples come from the subclass.
  Adopt(named);
  const VekIVGestureRecognizerState before = named->State();
  Sample(Hand(100, 0, 100));
  Sample(Hand(200, 0, 100));
  EXPECT_EQ(named->GestureDataSet().Length(), 0);
  EXPECT_EQ(named->State(), before);
  EXPECT_EQ(reco->GestureDataSet().Length(), 2);
}

TEST_F(MoveInSpaceTest, IntersectionWithTheFloorInFrontOfTheHand) {
  struct Case {
    const char* what;
    VekMathTransformation hand;
    unsigned char hit;
    VekMathPoint point;
  };
  // At 45 degrees the ray goes as far along +Y as it goes down, so from a height of 100 it lands
  // at y = 100. A ray that starts on the floor itself counts as a miss, as do level and upward
  // ones.
  const Case cases[] = {
      {"down", Hand(3, 4, 100), 1, {3, 4, 0}},
      {"tilted 45 degrees", Hand(0, 0, 100, VekPI / 4), 1, {0, 100, 0}},
      {"up", Hand(3, 4, 100, VekPI), 0, {}},
      {"level", Hand(3, 4, 100, VekPI / 2), 0, {}},
      {"down from below the floor", Hand(3, 4, -5), 0, {}},
      {"from the floor itself", Hand(3, 4, 0), 0, {}},
  };
  // The fixed plane z = 0, whatever the ground plane.
  reco->SetGroundPlane(VekMathPlane(VekMathPoint(0, 0, 50), VekMathVector(0, 0, 1)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Neither 7 nor (9, 9, 9) is a possible result here, so a miss is shown to write 0 and the
    // origin, not to leave the arguments alone. The call answers S_OK either way, and hit alone
    // tells the two apart.
    unsigned char hit = 7;
    VekMathPoint point(9, 9, 9);
    EXPECT_EQ(reco->ComputeIntersectionWithGround(c.hand, hit, point), S_OK);
    EXPECT_EQ(hit, c.hit);
    ExpectNear(point, c.point);
  }
}

TEST_F(MoveInSpaceTest, TeleportReachesGroundPointsUpTo10000Away) {
  struct Case {
    double x;
    HRESULT result;
  };
  // The head stands over the origin, so x is the distance along the ground. The limit belongs to
  // the reach: 10000 still works and 10001 fails.
  for (const Case& c : {Case{9999, S_OK}, Case{10000, S_OK}, Case{10001, E_FAIL}}) {
    SCOPED_TRACE(c.x);
    reco->ResetGestureData();
    Sample(Hand(c.x, 0, 100));
    VekMathTransformation t = At(1, 2, 3);
    VekMathPoint target(9, 9, 9);
    ASSERT_EQ(reco->ComputeTeleportTransfo(t, target), c.result);
    if (c.result == S_OK) {
      EXPECT_EQ(t, At(c.x, 0, 0));
      EXPECT_EQ(target, VekMathPoint(c.x, 0, 0));
      continue;
    }
    EXPECT_EQ(t, At(1, 2, 3));
    EXPECT_EQ(target, VekMathPoint(9, 9, 9));
    // No anchor was made: the gesture's first sample still decides.
    Sample(Hand(500, 0, 100));
    // The new point at 500 is well in reach, yet the call fails, because the first sample at 10001
    // has not been replaced. It takes ResetGestureData to get out of this.
    EXPECT_EQ(reco->ComputeTeleportTransfo(t, target), E_FAIL);
  }
}

TEST_F(MoveInSpaceTest, TeleportKeepsItsAnchorAndGivesNoMoveWithin10) {
  linked.Pose(0, 40, 30, 170);  // the user's place: (40, 30, 0)
  struct Case {
    VekMathPoint pointed;
    VekMathVector move;
  };
  // The offsets count from (40, 30). For (46, 38) they are 6 and 8, a distance of exactly 10, so
  // no move. For (46, 38.1) the distance is about 10.08, and the whole offset is given, not just
  // the part beyond 10.
  const Case cases[] = {
      {{46, 38, 0}, {0, 0, 0}},   // 10 away
      {{40, 20, 0}, {0, 0, 0}},   // 10 away
      {{46, 38.1, 0}, {6, 8.1, 0}},
      {{540, 30, 0}, {500, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointed.GetX());
    reco->ResetGestureData();
    Sample(Hand(c.pointed.GetX(), c.pointed.GetY(), 100));
    VekMathTransformation t;
    VekMathPoint target;
    ASSERT_EQ(reco->ComputeTeleportTransfo(t, target), S_OK);
    ExpectNear(t.GetVector(), c.move);
    // The target is reported even where the move is zero, so a caller cannot tell from the target
    // alone whether there is a move.
    ExpectNear(target, c.pointed);
    // Pointing elsewhere later keeps the anchor.
    Sample(Hand(-700, 200, 100));
    ASSERT_EQ(reco->ComputeTeleportTransfo(t, target), S_OK);
    ExpectNear(target, c.pointed);
  }
}

TEST_F(MoveInSpaceTest, TranslationKeepsTheGrabbedPointUnderThePointer) {
  struct Case {
    double moved;  // along X, after the gesture began at (100, 0)
    double expected;
  };
  // The move is the anchor minus the current hit, so it runs against the hand. Up to 10 inclusive
  // gives zero, while 10.5 gives the full -10.5, not the 0.5 beyond the limit.
  const Case cases[] = {{0, 0}, {10, 0}, {-10, 0}, {10.5, -10.5}, {30, -30}, {-30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    reco->ResetGestureData();
    Sample(Hand(100, 0, 100));
    VekMathVector move(9, 9, 9);
    VekMathPoint anchor;
    ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);
    // The gesture's first sample is both anchor and current hit, so the move is written as zero
    // and does not keep its 9s.
    EXPECT_EQ(move, VekMathVector());
    Sample(Hand(100 + c.moved, 0, 100));
    ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);
    ExpectNear(move, VekMathVector(c.expected, 0, 0));
    EXPECT_EQ(anchor, VekMathPoint(100, 0, 0));
    // A second call without a new sample gives the same move, so the result is the whole way from
    // the anchor and not a step to add up.
    ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);  // unmoved since
    ExpectNear(move, VekMathVector(c.expected, 0, 0));
  }
  // Once anchored, the current hit must be in reach too.
  Sample(Hand(20000, 0, 100));
  VekMathVector move(9, 9, 9);
  VekMathPoint anchor(9, 9, 9);
  // The anchor of the last case still stands at x = 100. The failure comes from the current hit at
  // 20000, and then even the known anchor is not written.
  EXPECT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), E_FAIL);
  EXPECT_EQ(move, VekMathVector(9, 9, 9));
  EXPECT_EQ(anchor, VekMathPoint(9, 9, 9));
}

TEST_F(MoveInSpaceTest, SpeedNeedsTimeBetweenTheLastTwoSamplesButTheMoveIsGiven) {
  Sample(Hand(100, 0, 100));
  VekMathVector move, speed(9, 9, 9);
  VekMathPoint anchor;
  reco->ComputeTranslationAbovePlane(move, anchor);
  Sample(Hand(70, 0, 100), 0);  // same time stamp
  // Makes sure that the two samples really share a time stamp, without which the failure below
  // would prove nothing.
  ASSERT_EQ(reco->getDt(), 0);
  // The return value covers the speed, but the move, 100 - 70 = 30, and the anchor are written
  // before it fails. A caller that gets E_FAIL may therefore find these two changed.
  EXPECT_EQ(reco->ComputeTranslationAbovePlane(move, anchor, speed), E_FAIL);
  ExpectNear(move, VekMathVector(30, 0, 0));
  EXPECT_EQ(anchor, VekMathPoint(100, 0, 0));
  EXPECT_EQ(speed, VekMathVector(9, 9, 9));

  Sample(Hand(70, 0, 100), 20);
  ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor, speed), S_OK);
  // The hand stood at 70 in both of the last samples, so this is the move since the anchor over
  // the last interval: 30 / 0.020 s = 1500 per second.
  ExpectNear(speed, VekMathVector(1500, 0, 0), 1e-6);

  // A failed move gives nothing at all.
  Sample(Hand(70, 0, 100, VekPI), 20);
  move = VekMathVector(1, 1, 1);
  // The ray points up and misses, so there is no move to report. Unlike the failure for lack of
  // time, this one leaves the move untouched too.
  EXPECT_EQ(reco->ComputeTranslationAbovePlane(move, anchor, speed), E_FAIL);
  EXPECT_EQ(move, VekMathVector(1, 1, 1));
  ExpectNear(speed, VekMathVector(1500, 0, 0), 1e-6);
}

TEST_F(MoveInSpaceTest, ResetTakesANewAnchorFromTheNextGesture) {
  Sample(Hand(100, 0, 100));
  VekMathVector move;
  VekMathPoint anchor;
  ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);
  // Drops the samples and the anchor together. Without it the anchor at (100, 0, 0) would still
  // count in the next gesture.
  reco->ResetGestureData();
  EXPECT_EQ(reco->GestureDataSet().Length(), 0);
  Sample(Hand(500, 40, 100));
  ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);
  EXPECT_EQ(anchor, VekMathPoint(500, 40, 0));
  Sample(Hand(520, 40, 100));
  ASSERT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), S_OK);
  EXPECT_EQ(anchor, VekMathPoint(500, 40, 0));
  // 500 - 520 = -20, measured from the new anchor and beyond the 10 within which no move is given.
  ExpectNear(move, VekMathVector(-20, 0, 0));
}

TEST_F(MoveInSpaceTest, WithoutTheHeadEveryMoveFailsAndGivesNothing) {
  Sample(Hand(100, 0, 100));
  // The hand is sampled first, so the missing head is the one reason for the failures below.
  LoseHead();
  VekMathTransformation t = At(1, 2, 3);
  VekMathVector move(9, 9, 9), speed(9, 9, 9);
  VekMathPoint anchor(9, 9, 9);
  EXPECT_EQ(reco->ComputeTeleportTransfo(t, anchor), E_FAIL);
  EXPECT_EQ(reco->ComputeTranslationAbovePlane(move, anchor), E_FAIL);
  EXPECT_EQ(reco->ComputeTranslationAbovePlane(move, anchor, speed), E_FAIL);
  EXPECT_EQ(reco->ComputeRotationAbovePlane(t, anchor), E_FAIL);
  EXPECT_EQ(t, At(1, 2, 3));
  EXPECT_EQ(move, VekMathVector(9, 9, 9));
  EXPECT_EQ(speed, VekMathVector(9, 9, 9));
  EXPECT_EQ(anchor, VekMathPoint(9, 9, 9));
}

TEST_F(MoveInSpaceTest, RotationTurnsTheCurrentDirectionOntoTheAnchorsAboutTheVertical) {
  struct Case {
    VekMathPoint head, began, current;
    double angle;
  };
  // The angle runs from the current direction back to the first one, seen from the head's foot. A
  // hit at (0, 100) lies a quarter turn ahead of (100, 0), which gives -pi/2. In the second case
  // the hit is 300 away instead of 100, which makes no difference to the angle.
  const Case cases[] = {
      {{0, 0, 170}, {100, 0, 0}, {0, 100, 0}, -VekPI / 2},
      {{0, 0, 170}, {100, 0, 0}, {0, -300, 0}, VekPI / 2},
      {{50, 50, 170}, {150, 50, 0}, {50, 150, 0}, -VekPI / 2},
      {{0, 0, 170}, {100, 0, 0}, {100, 100, 0}, -VekPI / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    reco->ResetGestureData();
    linked.Pose(0, c.head.GetX(), c.head.GetY(), c.head.GetZ());
    Sample(Hand(c.began.GetX(), c.began.GetY(), 100));
    Sample(Hand(c.current.GetX(), c.current.GetY(), 100));
    VekMathTransformation t;
    VekMathPoint anchor;
    ASSERT_EQ(reco->ComputeRotationAbovePlane(t, anchor), S_OK);
    EXPECT_EQ(anchor, c.began);
    const VekMathPoint foot(c.head.GetX(), c.head.GetY(), 0);
    // The axis goes through the point below the head. Comparing all twelve coefficients checks the
    // place of the axis as well as the angle, since a turn about another vertical line differs in
    // its translation.
    const VekMathTransformation expected(c.angle, VekMathLine(foot, VekMathVector(0, 0, 1)));
    double ct[12], ce[12];
    t.GetCoef(ct);
    expected.GetCoef(ce);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(ct[i], ce[i], 1e-9) << i;
    // The turned direction of the current hit is the anchor's.
    VekMathVector turned = t * (c.current - foot), grabbed = c.began - foot;
    // The two hits can lie at different distances, 100 and 300 in the second case, so only their
    // directions can agree.
    turned.Normalize();
    grabbed.Normalize();
    ExpectNear(turned, grabbed);
  }
}

TEST_F(MoveInSpaceTest, DegenerateTurnsFailWithoutNaNAndGiveNothing) {
  struct Case {
    const char* what;
    VekMathPoint head;
    VekMathTransformation began, current;
  };
  // A hit at the head's foot gives a vector of length zero, which has no direction and would turn
  // into NaN if normalized. In the case where the first ray misses, the good second sample does
  // not take its place as the anchor.
  const Case cases[] = {
      {"head on the ground", {0, 0, 0}, Hand(100, 0, 100), Hand(0, 100, 100)},
      {"current hit at the head's foot", {0, 0, 170}, Hand(100, 0, 100), Hand(0, 0, 100)},
      {"began hit at the head's foot", {0, 0, 170}, Hand(0, 0, 100), Hand(0, 100, 100)},
      {"began hit misses", {0, 0, 170}, Hand(100, 0, 100, VekPI), Hand(0, 100, 100)},
      {"current hit misses", {0, 0, 170}, Hand(100, 0, 100), Hand(0, 100, 100, VekPI / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's samples, so that the first pose below is this gesture's
    // beginning.
    reco->ResetGestureData();
    linked.Pose(0, c.head.GetX(), c.head.GetY(), c.head.GetZ());
    Sample(c.began);
    Sample(c.current);
    VekMathTransformation t = At(1, 2, 3);
    VekMathPoint anchor(9, 9, 9);
    EXPECT_EQ(reco->ComputeRotationAbovePlane(t, anchor), E_FAIL);
    EXPECT_EQ(t, At(1, 2, 3));
    EXPECT_EQ(anchor, VekMathPoint(9, 9, 9));
  }
}
