#include <gtest/gtest.h>

#include "IVIHMDServices.h"
#include "VekIVTrackerUIServices.h"
#include "VekQoLinkedRig.h"

typedef VekIVTrackerUIServices S;

namespace {

const unsigned int None = 0xFFFFFFFFu;

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

// A quarter turn about Z (I -> J, J -> -I), then the translation.
VekMathTransformation QuarterTurnZ(double x, double y, double z) {
  const double coef[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, x, y, z};
  VekMathTransformation t;
  t.SetCoef(coef);
  return t;
}

// A running session on the rig, whose HMD services hold the rig's placements.
struct TrackerUIServices : testing::Test {
  VekQoLinkedRig linked;
  IVIHMDServices* hmd = linked.rig.HMDServices();
  void Place(unsigned int button, const VekMathTransformation& t, float w = 1.0f, float h = 1.0f) {
    hmd->SetButtonInfo(button, t, w, h);
  }
  void DropHandle() { VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(linked.controller); }
};

}  // namespace

TEST(TrackerUIServicesKey, ButtonKeyIsTheIdInUnsignedDecimal) {
  EXPECT_EQ(S::ButtonKey(12), VekUnicodeString("trackerUI_Button_12"));
  EXPECT_EQ(S::ButtonKey(0), VekUnicodeString("trackerUI_Button_0"));
  EXPECT_EQ(S::ButtonKey(None), VekUnicodeString("trackerUI_Button_4294967295"));
}

TEST_F(TrackerUIServices, ButtonInfoAsksTheHMDServicesAndResetsItsOutputsFirst) {
  VekMathTransformation t = Translation(9, 9, 9);
  float w = -1, h = -1;
  ASSERT_EQ(S::ButtonInfo(4, t, w, h), S_OK);  // the rig's right trigger
  EXPECT_EQ(t, Translation(0, -16, -52));
  EXPECT_EQ(w, 14.0f);
  EXPECT_EQ(h, 20.0f);
  // A part the services do not know: identity and 0 x 0, still S_OK.
  ASSERT_EQ(S::ButtonInfo(0, t, w, h), S_OK);
  EXPECT_EQ(t, VekMathTransformation());
  EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(h, 0.0f);
  // Without device handle: E_FAIL, outputs untouched.
  DropHandle();
  t = Translation(9, 9, 9);
  w = h = -1;
  EXPECT_EQ(S::ButtonInfo(4, t, w, h), E_FAIL);
  EXPECT_EQ(t, Translation(9, 9, 9));
  EXPECT_EQ(w, -1.0f);
  EXPECT_EQ(h, -1.0f);
}

TEST_F(TrackerUIServices, EachPartIsAskedByTheHandsButtonId) {
  // Every placement tells its button id; an unknown hand asks for 0xFFFFFFFF as it is.
  for (unsigned int b : {0u, 1u, 2u, 3u, 4u, 8u, 9u, 10u, 11u, 12u, 21u, None}) Place(b, Translation(b, 0, 0));
  typedef HRESULT (*Info)(unsigned int, VekMathTransformation&, float&, float&);
  struct Row {
    const char* name;
    Info f;
    unsigned int right, left, stylus, unknown;
  } rows[] = {{"Grip", &S::GripInfo, 2, 10, 2, None},
              {"Menu", &S::MenuInfo, 1, 9, 1, None},
              {"System", &S::SystemInfo, 0, 8, 0, None},
              {"Trigger", &S::TriggerInfo, 4, 12, 21, None},
              {"Analog", &S::AnalogInfo, 3, 11, 3, None}};
  for (const Row& r : rows) {
    const unsigned int hands[] = {1, 2, 5, 7}, buttons[] = {r.right, r.left, r.stylus, r.unknown};
    for (int i = 0; i < 4; ++i) {
      VekMathTransformation t;
      float w = 0, h = 0;
      EXPECT_EQ(r.f(hands[i], t, w, h), S_OK) << r.name << " " << hands[i];
      EXPECT_EQ(t, Translation(buttons[i], 0, 0)) << r.name << " " << hands[i];
    }
  }
}

TEST_F(TrackerUIServices, AnalogInfoIsThirtyFiveSquareWhateverTheDeviceSays) {
  auto expect = [](HRESULT status, const char* setup) {
    VekMathTransformation t;
    float w = 0, h = 0;
    EXPECT_EQ(S::AnalogInfo(1, t, w, h), status) << setup;
    EXPECT_EQ(w, 35.0f) << setup;
    EXPECT_EQ(h, 35.0f) << setup;
  };
  Place(3, Translation(1, 2, 3), 10.0f, 20.0f);
  expect(S_OK, "reported 10 x 20");
  hmd->RemoveButtonInfo(3);
  expect(S_OK, "not reported");
  DropHandle();
  expect(E_FAIL, "no handle");
}

TEST_F(TrackerUIServices, PadPointMovesAlongTheTrackersXAndMinusZKeepingThePadsRotation) {
  // The pad turned: the move still runs along the tracker's axes, not the pad's.
  Place(3, QuarterTurnZ(5, 6, 7));
  struct Row {
    double x, y, px, py, pz;
  } rows[] = {{1, 0, 22.5, 6, 7}, {0, 1, 5, 6, -10.5}, {-1, -1, -12.5, 6, 24.5}, {0, 0, 5, 6, 7}};
  for (const Row& r : rows) {
    VekMathTransformation t;
    ASSERT_EQ(S::AnalogPosition(1, r.x, r.y, t), S_OK);
    EXPECT_EQ(t, QuarterTurnZ(r.px, r.py, r.pz)) << r.x << ", " << r.y;
  }
  DropHandle();
  VekMathTransformation t = Translation(9, 9, 9);
  EXPECT_EQ(S::AnalogPosition(1, 1.0, 0.0, t), E_FAIL);
  EXPECT_EQ(t, Translation(9, 9, 9));
}

TEST_F(TrackerUIServices, PlacedGripMovesAlongTheTrackersXByPosition) {
  Place(2, QuarterTurnZ(1, 2, 3));
  struct Row {
    unsigned int position;
    double dx;
  } rows[] = {{0, -10}, {1, 50}, {2, 30}, {3, 0}};
  for (const Row& r : rows) {
    VekMathTransformation t;
    const S::GripPosition position = static_cast<S::GripPosition>(r.position);
    EXPECT_EQ(S::GripInfo(1, position, 10.0, t), S_OK);
    EXPECT_EQ(t, QuarterTurnZ(1 + r.dx, 2, 3)) << r.position;
  }
  // Without device handle the offset still goes onto the transformation passed in.
  DropHandle();
  VekMathTransformation t = Translation(100, 0, 0);
  EXPECT_EQ(S::GripInfo(1, S::GripPositionRightSide, 10.0, t), E_FAIL);
  EXPECT_EQ(t, Translation(90, 0, 0));
}

TEST_F(TrackerUIServices, WorldPlacementsGoThroughTheOwningHandsTracker) {
  Place(4, Translation(0, 0, -10));
  Place(10, Translation(0, 1, 0));
  linked.Pose(1, 100, 0, 0);
  linked.rig.SetPose(2, QuarterTurnZ(0, 50, 0));
  VekMathTransformation t;
  float w = 0, h = 0;
  EXPECT_EQ(S::ButtonInfoInWorld(4, t, w, h), S_OK);
  EXPECT_EQ(t, Translation(100, 0, -10));
  EXPECT_EQ(S::GripInfoInWorld(2, S::GripPositionLeftSide, 0.0, t), S_OK);
  // Offset (40, 0, 0) then the grip's (0, 1, 0) on the turned tracker: X -> Y, Y -> -X.
  EXPECT_EQ(t, QuarterTurnZ(-1, 90, 0));
  EXPECT_EQ(S::FromTrackerRefToWorld(1, Translation(1, 2, 3)), Translation(101, 2, 3));
}

TEST_F(TrackerUIServices, AHandWithoutLocationGivesTheIdentityAndAFailure) {
  Place(4, Translation(0, 0, -10));
  Place(2, Translation(0, 1, 0));
  linked.Pose(1, 100, 0, 0);
  ASSERT_EQ(linked.rig.Handle()->SetTrackerTracked(1, 0), S_OK);
  VekMathTransformation t = Translation(9, 9, 9);
  float w = 0, h = 0;
  EXPECT_EQ(S::ButtonInfoInWorld(4, t, w, h), E_FAIL);
  EXPECT_EQ(t, VekMathTransformation());
  EXPECT_EQ(w, 1.0f);  // the local answer stands
  t = Translation(9, 9, 9);
  EXPECT_EQ(S::GripInfoInWorld(1, S::GripPositionRightSide, 10.0, t), E_FAIL);
  EXPECT_EQ(t, VekMathTransformation());
  EXPECT_EQ(S::FromTrackerRefToWorld(1, Translation(1, 2, 3)), VekMathTransformation());
  // The pad point in the world fails without touching its output.
  linked.rig.SetAxis(0, 1.0);
  linked.rig.SetAxis(1, 0.0);
  t = Translation(9, 9, 9);
  EXPECT_EQ(S::AnalogPositionInWord(1, 1.0, 0.0, t), E_FAIL);
  EXPECT_EQ(S::CurrentAnalogPositionInWord(1, t), E_FAIL);
  EXPECT_EQ(t, Translation(9, 9, 9));
}

TEST_F(TrackerUIServices, CurrentPadPointReadsTheHandsAxes) {
  // The rig's left pad sits at (0, 10, -42) on a tracker turned a quarter about Z.
  linked.rig.SetPose(2, QuarterTurnZ(0, 50, 0));
  VekMathTransformation t = Translation(9, 9, 9);
  EXPECT_EQ(S::CurrentAnalogPositionInWord(2, t), E_FAIL);  // axes never reported
  EXPECT_EQ(t, Translation(9, 9, 9));
  linked.rig.SetAxis(10, 1.0);
  linked.rig.SetAxis(11, 0.0);
  ASSERT_EQ(S::CurrentAnalogPositionInWord(2, t), S_OK);
  // (17.5, 10, -42) on the tracker: its X is the world's Y.
  EXPECT_EQ(t, QuarterTurnZ(-10, 67.5, -42));
  VekMathTransformation same;
  ASSERT_EQ(S::AnalogPositionInWord(2, 1.0, 0.0, same), S_OK);
  EXPECT_EQ(same, t);
}
