#include <gtest/gtest.h>

#include <cstdio>

#include "GestureTestSupport.h"
#include "IVIOpenVRHandle.h"
#include "VekIVMultiDirectionalGestureRecognizer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekQoLinkedRig.h"
#include "VekQoMathServices.h"

namespace {

const unsigned int kRight = 1, kTrigger = 4;

// Logs, after a multi-directional recognizer's notification, its direction.
class DirectionFather : public TestFather {
public:
  explicit DirectionFather(GestureLog* l) : TestFather(l) {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&DirectionFather::OnDirection),
                             nullptr);
  }
  void OnDirection(VekCommand* sender, VekNotification*, VekCommandClientData) {
    auto* multi = dynamic_cast<VekIVMultiDirectionalGestureRecognizer*>(sender);
    if (!multi) return;
    char text[64];
    VekMathVector d = multi->Direction();
    std::snprintf(text, sizeof text, "(%g %g %g)", d.GetX(), d.GetY(), d.GetZ());
    log->push_back(text);
  }
};

struct SpatialTest : LinkedGestureTest<DirectionFather> {
  template <class R>
  R* MakeOnRight(bool withTrigger) {
    auto* r = new R(father);
    r->SetHandAtomicID(kRight);
    if (withTrigger) r->SetTriggerAtomicID(kTrigger);
    return Adopt(r);
  }
  void Hand(double x, double y = 0.0, double z = 0.0) { linked.Pose(kRight, x, y, z); }
  // A button change that no recognizer hears: it is seen at the next tracker update.
  void Unheard(VekIVGestureRecognizer* r, bool press) {
    r->Desactivate();
    linked.app->RunIdle();  // the router lets it go
    if (press)
      linked.rig.PressButton(kTrigger);
    else
      linked.rig.ReleaseButton(kTrigger);
    linked.router->AddGestureRecognizer(r, 1);
  }
  std::string Taken() { return TakeLog(log); }
};

}  // namespace

TEST_F(SpatialTest, ClassesAndNames) {
  VekIVSingleHandedGestureRecognizer* all[] = {Make<VekIVSpatialDragGestureRecognizer>(),
                                               Make<VekIVSpatialMoveOverGestureRecognizer>(),
                                               Make<VekIVMultiDirectionalGestureRecognizer>()};
  const char* names[] = {"VekIVSpatialDragGestureRecognizer", "VekIVSpatialMoveOverGestureRecognizer",
                         "VekIVMultiDirectionalGestureRecognizer"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(all[i]->IsA(), names[i]);
    EXPECT_STREQ(all[i]->GetMetaObject()->GetBase()->GetName(), "VekIVSingleHandedGestureRecognizer");
    EXPECT_STREQ(all[i]->GetMetaObject()->GetFramework(), "VekQoToolkit");
    EXPECT_EQ(all[i]->CreateItself(), nullptr);
    EXPECT_EQ(all[i]->Name(), names[i]);
    EXPECT_EQ(all[i]->HandAtomicID(), 0xFFFFFFFFu);
  }
  // The drag starts Unknown; the two others enter Possible while made.
  EXPECT_EQ(all[0]->State(), IVGestureRecognizerStateUnknown);
  EXPECT_EQ(TakeNotifications(log), "Possible Possible");
}

TEST_F(SpatialTest, DragOnButtonEvents) {
  auto* drag = MakeOnRight<VekIVSpatialDragGestureRecognizer>(true);
  Hand(0);
  linked.rig.PressButton(kTrigger);
  Hand(1);
  Hand(2);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "Possible Began Changed Changed Ended");
  EXPECT_EQ(drag->GestureDataSet().Length(), 0);  // the end cleared the samples
  Hand(3);
  EXPECT_EQ(Taken(), "Possible");
}

TEST_F(SpatialTest, DragSeenAtTrackerUpdates) {
  // Also the case of a drag recognizer activated while its button is held:
  // its first update begins the drag.
  linked.rig.PressButton(kTrigger);
  auto* drag = MakeOnRight<VekIVSpatialDragGestureRecognizer>(true);
  EXPECT_EQ(Taken(), "");
  Hand(0);
  EXPECT_EQ(Taken(), "Began Changed");
  EXPECT_EQ(drag->GestureDataSet().Length(), 2);
  Unheard(drag, false);
  Hand(1);
  EXPECT_EQ(Taken(), "Ended Possible");
  Unheard(drag, true);
  Hand(2);
  EXPECT_EQ(Taken(), "Began Changed");
}

TEST_F(SpatialTest, DragWithMinimumDistance) {
  auto* drag = MakeOnRight<VekIVSpatialDragGestureRecognizer>(true);
  drag->ActivateMinRecognitionDistance(1);
  const struct Row {
    double to;  // the hand's X after the press at 1.0
    const char* sent;
  } rows[] = {
      {4.9 + 1.0, "Ended"},  // 4.9 away: never begun, and still ended
      {5.0 + 1.0, "Began Changed Ended"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    Hand(1.0);
    Taken();
    linked.rig.PressButton(kTrigger);
    Hand(1.0);  // no distance yet
    Hand(3.0);
    EXPECT_EQ(Taken(), "");
    Hand(row.to);
    Hand(row.to - 0.1);  // from the start on the distance no longer matters
    linked.rig.ReleaseButton(kTrigger);
    EXPECT_EQ(Taken(), row.sent);
  }
  // Begun at a tracker update: the start is stored, the distance measured is 0.
  Hand(0.0);
  Taken();
  Unheard(drag, true);
  Hand(0.0);
  EXPECT_EQ(Taken(), "");
  Hand(-5.0);
  EXPECT_EQ(Taken(), "Began");
}

TEST_F(SpatialTest, DragOfAnUnreportedHand) {
  auto* drag = MakeOnRight<VekIVSpatialDragGestureRecognizer>(true);
  Hand(0);
  linked.rig.Handle()->SetTrackerTracked(kRight, 0);
  Taken();
  linked.rig.PressButton(kTrigger);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "Began Ended");
  EXPECT_EQ(drag->GestureDataSet().Length(), 0);
  // In the minimum-distance mode a hand that cannot be read never begins.
  drag->ActivateMinRecognitionDistance(1);
  linked.rig.PressButton(kTrigger);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "Ended");
}

TEST_F(SpatialTest, MoveOverFollowsTheHandOutsideDrags) {
  auto* over = MakeOnRight<VekIVSpatialMoveOverGestureRecognizer>(true);
  Taken();
  Hand(0);
  Hand(1);
  EXPECT_EQ(Taken(), "Recognized Recognized");
  EXPECT_EQ(over->GestureDataSet().Length(), 2);
  linked.rig.PressButton(kTrigger);
  Hand(2);
  Hand(3);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "");  // silent while its button is held
  Hand(4);
  EXPECT_EQ(Taken(), "Recognized");
  EXPECT_EQ(VekQoMathServices::Point(over->GestureLocation()), VekMathPoint(4, 0, 0));
  linked.Pose(2, 0, 0, 0);  // the other hand
  EXPECT_EQ(Taken(), "");
}

// --- multi-directional

namespace {
struct MultiTest : SpatialTest {
  VekIVMultiDirectionalGestureRecognizer* multi = nullptr;
  VekMathVector x{1, 0, 0}, y{0, 1, 0};
  void SetUp() override {
    multi = MakeOnRight<VekIVMultiDirectionalGestureRecognizer>(false);
    multi->AddDirection(x);
    multi->AddDirection(y);
    multi->SetPlane(VekMathVector(0, 0, 1));
    multi->SetDetectionRadius(0.5);
    multi->SetDetectionThreshold(0.7);
    multi->SetDetectionSpeed(0.001);  // per millisecond
    multi->SetProjectionMax(1000.0);
    Taken();
  }
  // The hand at (x, y, z) 100 ms later.
  void Later(double px, double py, double pz = 0.0) {
    linked.Wait(100);
    Hand(px, py, pz);
  }
};
}  // namespace

TEST_F(MultiTest, DetectsTheCandidateAlongTheMove) {
  Hand(0, 0);  // the began sample
  EXPECT_EQ(Taken(), "");
  Later(1, 0.25);
  EXPECT_EQ(Taken(), "Changed (1 0 0)");
  Later(2, 0.25);  // the same direction: nothing
  EXPECT_EQ(Taken(), "");
  Later(2, 3);  // now mostly along +Y
  EXPECT_EQ(Taken(), "Changed (0 1 0)");
  multi->SetProjectionMax(1.0);
  Later(2, 3, 1.5);  // off the plane by more than the projection max
  EXPECT_EQ(Taken(), "Changed (0 0 0)");
  EXPECT_EQ(multi->State(), IVGestureRecognizerStateChanged);
}

TEST_F(MultiTest, ThresholdsEachStrict) {
  const struct Row {
    const char* what;
    double x, y;
    int ms;
    const char* sent;
  } rows[] = {
      {"within the radius", 0.5, 0, 100, ""},
      {"too slow", 1, 0, 1001, ""},
      {"just fast enough", 1, 0, 999, "Changed (1 0 0)"},
      {"opposite to both", -1, -1, 100, ""},
      // Two samples of one time stamp give no speed.
      {"no time between", 1, 0, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    multi->Desactivate();
    linked.app->RunIdle();
    linked.router->AddGestureRecognizer(multi, 1);  // the samples start again
    Hand(0, 0);
    linked.app->AdvanceTime(row.ms);
    Hand(row.x, row.y);
    EXPECT_EQ(Taken(), row.sent);
    if (*row.sent) {
      Hand(-3, 0);  // back past the start: nothing qualifies
      EXPECT_EQ(Taken(), "Changed (0 0 0)");
    }
  }
}

// Exactly at the speed or the threshold is not past it; of two candidates that
// fit a stroke equally well, the first given is chosen. The numbers are exact in
// binary: a stroke of length 5 over 100 ms, 3 of it along +X (a cosine of 0.6).
TEST_F(MultiTest, AtTheSpeedOrTheThresholdNothingAndATieGoesToTheFirst) {
  const struct Row {
    const char* what;
    double x, y, threshold, speed;
    const char* sent;
  } rows[] = {
      {"exactly the speed", 3, -4, 0.5, 0.05, ""},
      {"just above the speed", 3, -4, 0.5, 0.0499, "Changed (1 0 0)"},
      {"exactly the threshold", 3, -4, 0.6, 0.001, ""},
      {"just below the threshold", 3, -4, 0.5999, 0.001, "Changed (1 0 0)"},
      {"a tie between +X and +Y", 1, 1, 0.7, 0.001, "Changed (1 0 0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    multi->SetDetectionThreshold(row.threshold);
    multi->SetDetectionSpeed(row.speed);
    multi->Desactivate();
    linked.app->RunIdle();
    linked.router->AddGestureRecognizer(multi, 1);  // the samples start again
    Hand(0, 0);
    linked.app->AdvanceTime(100);
    Hand(row.x, row.y);
    EXPECT_EQ(Taken(), row.sent);
    if (*row.sent) {
      Hand(-3, 0);  // back past the start: nothing qualifies
      EXPECT_EQ(Taken(), "Changed (0 0 0)");
    }
  }
  // The tie in the other order goes to +Y.
  multi->RemoveAll();
  multi->AddDirection(y);
  multi->AddDirection(x);
  multi->Desactivate();
  linked.app->RunIdle();
  linked.router->AddGestureRecognizer(multi, 1);
  Hand(0, 0);
  linked.app->AdvanceTime(100);
  Hand(1, 1);
  EXPECT_EQ(Taken(), "Changed (0 1 0)");
}

TEST_F(MultiTest, CandidatesAreKeptAsGiven) {
  multi->RemoveAll();
  VekMathVector twoX(2, 0, 0), threeY(0, 3, 0), none;
  VekListValVekMathVector list;
  list.Append(twoX);
  list.Append(none);
  list.Append(threeY);
  multi->AddDirections(list);
  multi->RemovePosition(2);
  multi->RemovePosition(7);  // out of range: nothing
  ASSERT_EQ(multi->Directions().Size(), 2);
  Hand(0, 0);
  Later(1, 0);
  EXPECT_EQ(Taken(), "Changed (2 0 0)");
  EXPECT_EQ(multi->Directions()[1], twoX);
  EXPECT_EQ(multi->Directions()[2], threeY);
  multi->RemoveDirection(twoX);
  ASSERT_EQ(multi->Directions().Size(), 1);
  Later(1, 4);
  EXPECT_EQ(Taken(), "Changed (0 3 0)");
}

TEST_F(MultiTest, WithAButtonOnlyWhileItIsHeld) {
  multi->SetTriggerAtomicID(kTrigger);
  Hand(0, 0);
  Later(1, 0);
  EXPECT_EQ(Taken(), "");
  linked.rig.PressButton(kTrigger);
  Later(2, 0);  // measured from the first sample taken while held
  Later(3, 0);
  EXPECT_EQ(Taken(), "Changed (1 0 0)");
}

TEST_F(MultiTest, WithoutPlaneNormalTheWholeMoveCounts) {
  VekMathVector z(0, 0, 1);
  multi->AddDirection(z);
  multi->SetPlane(VekMathVector());
  multi->SetProjectionMax(1.0);
  Hand(0, 0, 0);
  Later(0.5, 0, 2);  // 2.0 off any plane through the start, and still measured
  EXPECT_EQ(Taken(), "Changed (0 0 1)");
}
