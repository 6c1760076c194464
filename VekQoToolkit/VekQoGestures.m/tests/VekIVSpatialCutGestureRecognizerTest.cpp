#include <gtest/gtest.h>

#include <cstdio>

#include "GestureTestSupport.h"
#include "IVIOpenVRHandle.h"
#include "VekIVSpatialCutGestureRecognizer.h"
#include "VekMathConstants.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kRight = 1, kTrigger = 4;

class TestCut : public VekIVSpatialCutGestureRecognizer {
public:
  explicit TestCut(VekCommand* father) : VekIVSpatialCutGestureRecognizer(father) {}
  using VekIVSpatialCutGestureRecognizer::ComputePlaneNormal;
  using VekIVSpatialCutGestureRecognizer::HasEnoughData;
  using VekIVSpatialCutGestureRecognizer::ResetData;
  using VekIVSpatialCutGestureRecognizer::StoreLocation;
};

// At each Ended of a cut, logs the plane it fits then and its number of locations.
class PlaneFather : public TestFather {
public:
  explicit PlaneFather(GestureLog* l) : TestFather(l) {
    AddAnalyseNotificationCB(nullptr, "IVGestureEndedNotification",
                             static_cast<VekCommandMethod>(&PlaneFather::OnEnded), nullptr);
  }
  void OnEnded(VekCommand* sender, VekNotification*, VekCommandClientData) {
    auto* cut = dynamic_cast<VekIVSpatialCutGestureRecognizer*>(sender);
    if (!cut) return;
    VekMathPlane plane;
    char text[96] = "no plane";
    if (cut->ComputePlane(plane) == S_OK) {
      const VekMathPoint o = plane.GetOrigin();
      const VekMathVector n = plane.GetNormal();
      std::snprintf(text, sizeof text, "plane (%g %g %g) (%g %g %g)", o.GetX(), o.GetY(), o.GetZ(), n.GetX() + 0.0,
                    n.GetY() + 0.0, n.GetZ() + 0.0);  // no "-0"
    }
    log->push_back(std::string(text) + " of " + std::to_string(cut->LocationCount()));
  }
};

struct CutTest : LinkedGestureTest<PlaneFather> {
  TestCut* cut = nullptr;
  void SetUp() override {
    cut = Adopt(new TestCut(father));
    cut->SetHandAtomicID(kRight);
    cut->SetTriggerAtomicID(kTrigger);
    linked.Pose(kRight, 0, 0, 0);
  }
  // A stroke along X: press at 0, then `moves` updates 4.0 apart.
  void Stroke(int moves) {
    linked.rig.PressButton(kTrigger);
    for (int i = 1; i <= moves; ++i) linked.Pose(kRight, 4.0 * i, 0, 0);
  }
  std::string Taken() { return TakeLog(log); }
};

std::string Repeat(const char* word, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(" ") + word;
  return s;
}

}  // namespace

TEST_F(CutTest, MadePossibleWithoutIds) {
  auto* fresh = new VekIVSpatialCutGestureRecognizer(nullptr);
  EXPECT_EQ(fresh->State(), IVGestureRecognizerStatePossible);
  EXPECT_EQ(fresh->HandAtomicID(), 0xFFFFFFFFu);
  EXPECT_EQ(fresh->TriggerAtomicID(), 0xFFFFFFFFu);
  EXPECT_STREQ(fresh->GetMetaObject()->GetBase()->GetName(), "VekIVGestureRecognizer");
  EXPECT_EQ(fresh->Name(), "VekIVSpatialCutGestureRecognizer");
  fresh->Release();
}

TEST_F(CutTest, EnoughLocationsByTheRelease) {
  const struct Row {
    int moves;  // tracker updates between press and release
    const char* end;
  } rows[] = {
      {9, " Ended plane (16 0 0) (0 1 0) of 11 Possible"},  // 11 locations with the release's
      {8, " Possible"},                                     // 10: Failed, which sends nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.moves);
    linked.Pose(kRight, 0, 0, 0);
    Taken();
    Stroke(row.moves);
    linked.rig.ReleaseButton(kTrigger);
    EXPECT_EQ(Taken(), "Began" + Repeat("Changed", row.moves) + row.end);
    EXPECT_EQ(cut->LocationCount(), 0);
    linked.Pose(kRight, 1, 0, 0);  // no stroke: nothing
    EXPECT_EQ(Taken(), "");
  }
}

TEST_F(CutTest, OnlyItsHandAndTrigger) {
  Taken();
  linked.rig.PressButton(12);
  linked.Pose(kRight, 1, 0, 0);
  linked.Pose(2, 1, 0, 0);
  EXPECT_EQ(Taken(), "");
  linked.rig.PressButton(kTrigger);
  linked.rig.PressButton(kTrigger);  // no edge
  linked.Pose(2, 2, 0, 0);
  EXPECT_EQ(Taken(), "Began");
  EXPECT_EQ(cut->LocationCount(), 1);
}

TEST_F(CutTest, AnUnreadableReleaseStillEndsTheStroke) {
  Stroke(10);  // 11 locations before the release
  Taken();
  linked.rig.Handle()->SetTrackerTracked(kRight, 0);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "Ended plane (16 0 0) (0 1 0) of 11 Possible");
  EXPECT_EQ(cut->LocationCount(), 0);
  // An unreadable press starts nothing; its release fails the empty stroke.
  linked.rig.PressButton(kTrigger);
  EXPECT_EQ(Taken(), "");
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "Possible");
  // The next stroke starts from nothing.
  linked.Pose(kRight, 0, 0, 0);
  linked.rig.PressButton(kTrigger);
  EXPECT_EQ(Taken(), "Began");
  EXPECT_EQ(cut->LocationCount(), 1);
}

TEST_F(CutTest, PlaneThroughTheMiddleLocation) {
  const VekMathVector alongX(1, 0, 0), alongZ(0, 0, 1);
  const struct Row {
    int count;
    double step;
    VekMathVector along;
    HRESULT normal, plane;
    double origin;  // the plane's origin along the stroke
  } rows[] = {
      {11, 4.0, alongX, S_OK, S_OK, 16.0},    // location 5
      {12, 4.0, alongX, S_OK, S_OK, 20.0},    // location 6
      {11, 3.0, alongX, E_FAIL, E_FAIL, 0},   // 30.0 in all: not above
      {17, 2.0, alongX, S_OK, S_OK, 14.0},    // 32.0
      {40, 1.0, alongX, S_OK, S_OK, 19.0},    // steps of 1.0 make segments of 2.0: 38.0
      {2, 40.0, alongX, S_OK, E_FAIL, 0},     // a normal, but too few locations for a plane
      {1, 0.0, alongX, E_FAIL, E_FAIL, 0},
      {12, 4.0, alongZ, E_FAIL, E_FAIL, 0},   // along the controller's own axis: no normal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " x " << row.step);
    cut->ResetData();
    for (int i = 0; i < row.count; ++i) {
      VekMathTransformation t(row.along * (i * row.step));
      cut->StoreLocation(t);
    }
    EXPECT_EQ(cut->HasEnoughData(), row.count > 10 ? 1 : 0);
    VekMathVector normal(7, 7, 7);
    EXPECT_EQ(cut->ComputePlaneNormal(normal), row.normal);
    if (row.normal == S_OK)
      EXPECT_EQ(normal, VekMathVector(0, 1, 0));
    else
      EXPECT_EQ(normal, VekMathVector(7, 7, 7));  // left as given
    VekMathPlane plane(VekMathPoint(9, 9, 9), VekMathVector(1, 0, 0), VekMathVector(0, 0, 1));
    const VekMathPlane given = plane;
    EXPECT_EQ(cut->ComputePlane(plane), row.plane);
    if (row.plane == S_OK) {
      EXPECT_EQ(plane.GetOrigin(), VekMathPoint(row.origin, 0, 0));
      EXPECT_EQ(plane.GetNormal(), VekMathVector(0, 1, 0));
    } else {
      EXPECT_EQ(plane, given);
    }
  }
}

TEST_F(CutTest, TheNormalFollowsTheControllersAxis) {
  // The controller turned a quarter about X: its third axis is -Y, and a
  // stroke along X cuts the plane whose normal is -Y x X = +Z.
  for (int i = 0; i < 12; ++i) {
    VekMathTransformation t(VekPI / 2, VekMathLine(VekMathPoint(), VekMathVector(1, 0, 0)));
    t.SetVector(VekMathVector(4.0 * i, 0, 0));
    cut->StoreLocation(t);
  }
  VekMathVector normal;
  ASSERT_EQ(cut->ComputePlaneNormal(normal), S_OK);
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetZ(), 1.0, 1e-12);
}
