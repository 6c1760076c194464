/*
 * Checks the static queries of VekImmersiveServices against a simulated XR rig instead of real
 * devices. The first tests compare fixed id tables and the answers given without a session. The
 * rest run in a fixture that makes a layout, window and viewer current, activates the rig's
 * scenario in that viewer and gives the rig's device handle to the session controller, since the
 * queries take no session argument and find their data through that shared state. Each test then
 * sets poses, buttons, axes, scripted pick answers or events on the rig and viewer and compares
 * results, reference counts and, on failure, the untouched output arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DBagRep.h"
#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekCommand.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekGraphicWindow.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekViewerEvent.h"
#include "VekVueNotification.h"
#include "VekXrSimRig.h"
#include "VisStylusDeviceEvent.h"

typedef VekImmersiveSessionControllerTestPeer Peer;
typedef VekImmersiveServices S;

namespace {

// All bits set, the value the services return for "no such id". Zero can't play that part, because
// 0 is a real id for the head, for two system buttons and for two X axes.
const unsigned int None = 0xFFFFFFFFu;

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

// A quarter turn about Z (I -> J, J -> -I), then the translation.
VekMathTransformation QuarterTurnZ(double x, double y, double z) {
  // The first three triples are the images of I, J and K, and the last one is the translation.
  // With (1, 2, 3) as translation, the point (1, 0, 0) turns to (0, 1, 0) and lands on (1, 3, 3).
  const double coef[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, x, y, z};
  VekMathTransformation t;
  t.SetCoef(coef);
  return t;
}

// A linked session as the device services see it: the rig's scenario active in
// the current window's viewer, its device handle held by the session controller.
struct LinkedFixture : testing::Test {
  // A member object, so it is still alive while the destructor body below uses its scenario and is
  // destroyed after that body has finished.
  VekXrSimRig rig;
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  VekFrmLayout* layout = new VekFrmLayout();
  VekFrmWindow* window = new VekFrmWindow();
  Vek3DViewer* viewer = new Vek3DViewer();
  LinkedFixture() {
    VekFrmLayout::SetCurrentLayout(layout);
    layout->SetCurrentWindow(window);
    window->SetViewer(viewer);
    rig.Scenario()->Activate(viewer);
    // There are two routes to the rig: button and axis queries read this handle in the controller,
    // while tracker poses are looked up through the active scenario. A test that changes one route
    // leaves the other as it is.
    Peer::SetDeviceHandle(controller, rig.Handle());
  }
  // The controller and the scenario let go of the rig and viewer first, and the current layout is
  // cleared before the layout is released, so the global setting doesn't outlive the fixture's
  // reference. The three Release calls balance the three new expressions above.
  ~LinkedFixture() override {
    Peer::ReleaseDeviceHandle(controller);
    rig.Scenario()->Deactivate();
    VekFrmLayout::SetCurrentLayout(nullptr);
    viewer->Release();
    window->Release();
    layout->Release();
  }
  VekVizViewer* Viz() { return viewer->GetVizViewer(); }
  // Only adds: a false argument disconnects nothing, so a test that changes combinations has to
  // clear the old one itself. The first three flags connect trackers 5, 1 and 2, whereas
  // holographic is a named entry in the device manager and needs RemoveDevice to go away.
  void Connect(bool stylus, bool right, bool left, bool holographic) {
    if (stylus) rig.Connect(5);
    if (right) rig.Connect(1);
    if (left) rig.Connect(2);
    if (holographic) rig.DeviceManager()->AddDevice("holographic");
  }
};

}  // namespace

TEST(DeviceServicesIds, ByHandTable) {
  // The function argument is a hand id: 1 right, 2 left, 5 stylus. Left buttons are the right ones
  // plus 8 and left stick axes the right ones plus 10. The stylus shares the right hand's numbers
  // except for its trigger, which is 21 both as button and as axis.
  struct Row {
    const char* name;
    unsigned int (*f)(unsigned int);
    unsigned int right, left, stylus;
  } rows[] = {{"System", &S::SystemButton, 0, 8, 0},          {"Menu", &S::MenuButton, 1, 9, 1},
              {"Grip", &S::GripButton, 2, 10, 2},              {"Analog", &S::AnalogButton, 3, 11, 3},
              {"Trigger", &S::TriggerButton, 4, 12, 21},       {"TriggerAsAnalog", &S::TriggerAsAnalogID, 2, 12, 21},
              {"AnalogXAxis", &S::AnalogXAxis, 0, 10, 0},      {"AnalogYAxis", &S::AnalogYAxis, 1, 11, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.f(1), r.right);
    EXPECT_EQ(r.f(2), r.left);
    EXPECT_EQ(r.f(5), r.stylus);
    // Hand id 0 is the head, which is a valid tracker but has no buttons, so it gets None like the
    // unknown ids.
    for (unsigned int other : {0u, 3u, 4u, 6u, None}) EXPECT_EQ(r.f(other), None) << other;
  }
}

TEST(DeviceServicesIds, FixedIdsAndTriggerAxes) {
  struct Row {
    unsigned int (*f)();
    unsigned int id;
  } rows[] = {{&S::HeadID, 0}, {&S::RightHandID, 1}, {&S::LeftHandID, 2}, {&S::StylusID, 5},
              {&S::SelectionHandID, 1}, {&S::RightSystemButton, 0}, {&S::RightMenuButton, 1},
              {&S::RightGripButton, 2}, {&S::RightAnalogButton, 3}, {&S::RightTriggerButton, 4},
              {&S::LeftSystemButton, 8}, {&S::LeftMenuButton, 9}, {&S::LeftGripButton, 10},
              {&S::LeftAnalogButton, 11}, {&S::LeftTriggerButton, 12}, {&S::StylusSystemButtonID, 0},
              {&S::StylusMenuButtonID, 1}, {&S::StylusGripButtonID, 2}, {&S::StylusTouchpadButton, 3},
              {&S::StylusPrimaryButtonID, 21}, {&S::StylusTipButtonID, 20}, {&S::RightHandXAxisAnalogID, 0},
              {&S::RightHandYAxisAnalogID, 1}, {&S::RightTriggerAsAnalogID, 2}, {&S::LeftHandXAxisAnalogID, 10},
              {&S::LeftHandYAxisAnalogID, 11}, {&S::LeftTriggerAsAnalogID, 12}, {&S::StylusAnalogXAxis, 0},
              {&S::StylusAnalogYAxis, 1}, {&S::StylusPrimaryAnalogButtonID, 21},
              {&S::StylusTipAnalogButtonID, 20}, {&S::StylusGripAnalogButtonID, 22}};
  for (const Row& r : rows) EXPECT_EQ(r.f(), r.id) << &r - rows;
  // Button and axis numbers are separate ranges that overlap. The right trigger is button 4 but
  // axis 2, while 12 and 21 serve as both. Button 2 is a grip, so it has no trigger axis although
  // axis 2 exists, and the stylus tip button 20 gives None as well.
  struct Pair {
    unsigned int button, axis;
  } triggers[] = {{4, 2}, {12, 12}, {21, 21}, {2, None}, {0, None}, {20, None}};
  for (const Pair& p : triggers) EXPECT_EQ(S::ButtonAsAnalogID(p.button), p.axis) << p.button;
  EXPECT_EQ(S::IsAStylus(5), 1);
  EXPECT_EQ(S::IsAStylus(1), 0);
}

// Needs a process in which no controller has been created yet. By default gtest runs the tests in
// the order they are defined, which puts this one ahead of the LinkedFixture tests, whose setup
// calls GetInstance(1).
TEST(DeviceServicesWithoutSession, AnswerFailuresAndTheDefaultHands) {
  // No session controller at all: nothing is created to answer.
  unsigned int state = 7;
  // The sevens are markers: a failing query must leave its output arguments alone, which the
  // checks below confirm for the state and for x.
  double x = 7, y = 7;
  EXPECT_EQ(S::GetButtonState(4, state), E_FAIL);
  EXPECT_EQ(S::AnalogValue(1, x, y), E_FAIL);
  EXPECT_EQ(S::TriggerValue(2, x), E_FAIL);
  EXPECT_EQ(state, 7u);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(S::TrackerConnected(1), 0);
  EXPECT_EQ(S::getDeviceHandle(), nullptr);
  // Asked with 0, GetInstance only looks the controller up, so null here proves that none of the
  // queries above created one as a side effect.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  // Even with the flag set the hands stay 1 and 2, because no stylus is connected.
  S::UseStylusDefaultMapping(1);
  EXPECT_EQ(S::PrimaryHandID(), 1u);
  EXPECT_EQ(S::SecondaryHandID(), 2u);
  EXPECT_EQ(S::IsAStylusConnected(), 0);
  EXPECT_EQ(S::IsAHTCConnected(), 0);
  EXPECT_EQ(S::getInteractionContext(), nullptr);
  EXPECT_FALSE(S::GetEntity(0));
  EXPECT_EQ(S::EntityId(IVISUIEntity_var()), None);
  EXPECT_EQ(S::UserHeight(), 0.0);
  VekMathTransformation t = Translation(1, 1, 1);
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), E_FAIL);
  EXPECT_EQ(S::InteractiveContextLocationInWord(t), E_FAIL);
  EXPECT_EQ(t, Translation(1, 1, 1));
  EXPECT_EQ(S::GetCurrentViewer(), nullptr);
  EXPECT_EQ(S::GetCurrent3DViewer(), nullptr);
  EXPECT_EQ(S::GetStylusPickingDirection(), VekMathVector());
  EXPECT_EQ(S::SyncDesktopViewpointWithTracker(0), E_FAIL);
  // A session controller without device handle answers the same.
  VekImmersiveSessionController::GetInstance(1);
  EXPECT_EQ(S::GetButtonState(4, state), E_FAIL);
  EXPECT_EQ(S::TrackerConnected(1), 0);
}

TEST_F(LinkedFixture, PrimaryAndSecondaryHandsForEachCombination) {
  struct Row {
    unsigned char flag;
    bool stylus, right, left, holographic;
    unsigned int primary, secondary;
  } rows[] = {
      {0, true, true, true, true, 1, 2},     // flag clear: whatever is connected
      {0, true, false, false, false, 1, 2},  //
      {1, true, true, true, false, 5, 2},    // stylus and both controllers
      {1, true, true, false, false, 5, 1},   // stylus and the right controller
      {1, true, false, true, false, 5, 2},   // stylus and the left controller
      {1, true, false, false, false, 5, None},
      {1, true, true, true, true, 1, 2},     // "holographic" keeps right and left
      {1, false, true, true, false, 1, 2},   // no stylus
      {1, false, false, false, false, 1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "flag " << int(r.flag) << " stylus " << r.stylus << " right " << r.right
                                    << " left " << r.left << " holo " << r.holographic);
    // All rows share one fixture and Connect only adds, so the trackers and named devices of the
    // previous row have to go first.
    for (unsigned int id : {1u, 2u, 5u}) rig.Handle()->DisconnectTracker(id);
    while (rig.DeviceManager()->GetDeviceCount() > 0) rig.DeviceManager()->RemoveDevice(0);
    Connect(r.stylus, r.right, r.left, r.holographic);
    S::UseStylusDefaultMapping(r.flag);
    EXPECT_EQ(S::PrimaryHandID(), r.primary);
    EXPECT_EQ(S::SecondaryHandID(), r.secondary);
    EXPECT_EQ(S::OtherHandID(r.primary), r.secondary);
    // Without a secondary hand the reverse lookup has no answer: OtherHandID(None) must stay None
    // and not lead back to the primary hand.
    if (r.secondary != None) {
      EXPECT_EQ(S::OtherHandID(r.secondary), r.primary);
    }
    EXPECT_EQ(S::OtherHandID(None), None);  // also when there is no secondary hand
    // The button helpers follow the current hand. With the stylus as primary hand the trigger is
    // 21 instead of 4, and with no secondary hand the grip becomes None.
    EXPECT_EQ(S::PrimaryTriggerButton(), S::TriggerButton(r.primary));
    EXPECT_EQ(S::SecondaryGripButton(), S::GripButton(r.secondary));
    // A holographic device hides the stylus: tracker 5 may be connected and the answer is still 0.
    EXPECT_EQ(S::IsAStylusConnected(), r.stylus && !r.holographic ? 1 : 0);
    EXPECT_EQ(S::IsAWMRConnected(), r.holographic ? 1 : 0);
  }
  // With the flag clear the pair is 1 and 2, so the stylus belongs to neither side and has no
  // other hand.
  S::UseStylusDefaultMapping(0);
  EXPECT_EQ(S::OtherHandID(5), None);
}

TEST_F(LinkedFixture, ButtonHandAndTrackerPosition) {
  Connect(true, true, true, false);
  // The flag stays in force for the calls that follow, so tests that depend on it set it
  // themselves.
  S::UseStylusDefaultMapping(1);
  struct Row {
    unsigned int button, hand;
  } stylusRows[] = {{21, 5}, {12, 2}, {4, None}, {0, 5}, {3, 5}, {8, 2}, {20, None}};
  for (const Row& r : stylusRows) EXPECT_EQ(S::ButtonHand(r.button), r.hand) << r.button;
  EXPECT_EQ(S::TrackerPosition(5), 1);
  S::UseStylusDefaultMapping(0);
  // With hands 1 and 2 the shared number 0 goes back to the right hand, and 21, the stylus
  // trigger, loses its owner.
  Row plainRows[] = {{4, 1}, {0, 1}, {12, 2}, {9, 2}, {21, None}, {5, None}};
  for (const Row& r : plainRows) EXPECT_EQ(S::ButtonHand(r.button), r.hand) << r.button;
  EXPECT_EQ(S::TrackerPosition(1), 1);
  EXPECT_EQ(S::TrackerPosition(2), 2);
  EXPECT_EQ(S::TrackerPosition(0), 0);
  EXPECT_EQ(S::TrackerPosition(3), 0);
  // The stylus mapping is off at this point, so the side chosen for tracker 5 depends on the left
  // controller's connection and not on the flag.
  rig.Handle()->DisconnectTracker(2);
  EXPECT_EQ(S::TrackerPosition(5), 2);  // no left controller: the stylus's UI goes to the left
}

TEST_F(LinkedFixture, DeviceStateComesFromTheSessionsHandle) {
  EXPECT_EQ(S::getDeviceHandle(), rig.Handle());
  unsigned int state = 9;
  // A button that has never been reported is a failure, not a state of 0.
  EXPECT_EQ(S::GetButtonState(12, state), E_FAIL);
  rig.PressButton(12);
  EXPECT_EQ(S::GetButtonState(12, state), S_OK);
  EXPECT_EQ(state, 1u);
  double x = 9, y = 9;
  rig.SetAxis(10, 0.5);
  // The two axes are delivered together or not at all: x keeps its marker 9 although 0.5 is
  // already known for axis 10.
  EXPECT_EQ(S::AnalogValue(2, x, y), E_FAIL);  // the Y axis was never reported
  EXPECT_EQ(x, 9);
  rig.SetAxis(11, -0.5);
  EXPECT_EQ(S::AnalogValue(2, x, y), S_OK);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, -0.5);
  rig.SetAxis(S::ButtonAsAnalogID(12), 0.75);
  // TriggerValue expects an axis id, hence the conversion. For the left trigger it makes no
  // difference in value, since 12 is both button and axis, but for the right one it turns 4 into
  // 2.
  EXPECT_EQ(S::TriggerValue(S::ButtonAsAnalogID(12), x), S_OK);
  EXPECT_EQ(x, 0.75);
}

TEST_F(LinkedFixture, TrackerPosesNeedAnActiveScenarioAndAReportedTracker) {
  // The world pose is the context's transformation applied to the tracker's pose, so z becomes 10
  // + 3 = 13, while the pose inside the context keeps z = 3.
  rig.Context()->SetTransformation(Translation(0, 0, 10));
  rig.SetPose(1, Translation(1, 2, 3));
  VekMathTransformation t;
  ASSERT_EQ(S::TrackerLocationTransfInWord(1, t), S_OK);
  EXPECT_EQ(t, Translation(1, 2, 13));
  ASSERT_EQ(S::TrackerLocationTransfInInteractiveContext(1, t), S_OK);
  EXPECT_EQ(t, Translation(1, 2, 3));
  // The point is both input and output. It goes in as a position relative to the tracker, (1, 1,
  // 1), and comes back in world coordinates: (1 + 1, 2 + 1, 13 + 1).
  VekMathPoint p(1, 1, 1);
  EXPECT_EQ(S::TrackerLocationPointInWord(1, p), S_OK);
  EXPECT_EQ(p, VekMathPoint(2, 3, 14));

  // A tracker nobody reports, or one that lost tracking: E_FAIL, outputs untouched.
  const VekMathTransformation marker = Translation(7, 7, 7);
  for (unsigned int tracker : {2u, 5u}) {
    t = marker;
    EXPECT_EQ(S::TrackerLocationTransfInWord(tracker, t), E_FAIL) << tracker;
    EXPECT_EQ(S::TrackerLocationTransfInInteractiveContext(tracker, t), E_FAIL) << tracker;
    EXPECT_EQ(t, marker);
  }
  // The last pose is still stored, but a tracker that isn't tracked counts as unreported.
  rig.Handle()->SetTrackerTracked(1, 0);
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), E_FAIL);
  p = VekMathPoint(1, 1, 1);
  EXPECT_EQ(S::TrackerLocationPointInWord(1, p), E_FAIL);
  EXPECT_EQ(p, VekMathPoint(1, 1, 1));
  rig.Handle()->SetTrackerTracked(1, 1);

  // With two handles the last one that reports the tracker decides.
  auto* second = new IVIDeviceHandle();
  // The new handle has no pose for tracker 1 yet, so the rig's handle still answers. Once it
  // reports (5, 0, 0), it wins, and the context's offset gives z = 10.
  rig.Scenario()->AddDeviceHandle(second);
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), S_OK);
  EXPECT_EQ(t, Translation(1, 2, 13));
  second->SetTrackerLocation(1, Translation(5, 0, 0));
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), S_OK);
  EXPECT_EQ(t, Translation(5, 0, 10));
  rig.Scenario()->RemoveDeviceHandle(second);
  second->Release();

  // Without interaction context only the pose in the context is available.
  rig.Scenario()->SetInteractionContext(nullptr);
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), E_FAIL);
  EXPECT_EQ(S::TrackerLocationTransfInInteractiveContext(1, t), S_OK);
  // The context is put back so that the failures below can come only from the inactive scenario.
  rig.Scenario()->SetInteractionContext(rig.Context());
  // An inactive scenario gives nothing.
  rig.Scenario()->Deactivate();
  EXPECT_EQ(S::TrackerLocationTransfInWord(1, t), E_FAIL);
  EXPECT_EQ(S::TrackerLocationTransfInInteractiveContext(1, t), E_FAIL);
}

TEST_F(LinkedFixture, TrackerLocationTurnsTheStylusDirectionByThePose) {
  auto* stylus = new VisStylusDevice();
  stylus->SetPickingDirection(VekMathVector(1, 0, 0));
  Viz()->SetStylusDevice(stylus);
  stylus->Release();
  EXPECT_EQ(S::GetStylusDevice(nullptr), stylus);
  EXPECT_EQ(S::GetStylusDevice(Viz()), stylus);
  // The quarter turn sends the picking direction (1, 0, 0) to (0, 1, 0). The translation moves the
  // point alone, never the direction.
  rig.SetPose(5, QuarterTurnZ(1, 2, 3));
  VekMathPoint p;
  VekMathVector d;
  ASSERT_EQ(S::TrackerLocationInWord(5, p, d), S_OK);
  EXPECT_EQ(p, VekMathPoint(1, 2, 3));
  EXPECT_NEAR(d.GetX(), 0, 1e-12);
  EXPECT_NEAR(d.GetY(), 1, 1e-12);
  // A missing stylus device is no failure: the call still returns S_OK with the tracker's
  // position, so callers have to check for the zero direction themselves.
  Viz()->SetStylusDevice(nullptr);
  ASSERT_EQ(S::TrackerLocationInWord(5, p, d), S_OK);
  EXPECT_EQ(d, VekMathVector());  // no stylus device: the zero vector
}

TEST_F(LinkedFixture, EntitiesContextAndUserHeight) {
  IVISUIUser* user = rig.Context()->GetUser();
  EXPECT_EQ(S::GetEntity(0).Get(), user->GetHeadEntity());
  EXPECT_EQ(S::GetEntity(1).Get(), user->GetRightHandEntity());
  EXPECT_EQ(S::GetEntity(2).Get(), user->GetLeftHandEntity());
  // The stylus is a tracker without an entity in the user, unlike the head and the two hands.
  EXPECT_FALSE(S::GetEntity(5));
  for (unsigned int id : {0u, 1u, 2u}) EXPECT_EQ(S::EntityId(S::GetEntity(id)), id);
  auto* stranger = new IVISUIEntity("Stranger");
  EXPECT_EQ(S::EntityId(IVISUIEntity_var(stranger)), None);
  stranger->Release();
  IVISUIInteractionContext* context = S::getInteractionContext();
  EXPECT_EQ(context, rig.Context());
  EXPECT_EQ(context->GetRefCount(), 3u);  // scenario, rig and the caller
  // getInteractionContext returns a counted reference that the caller must release, otherwise the
  // context is leaked.
  context->Release();
  // The height is the user's z minus the context's z, 3.25 - 1.5 = 1.75. The user's x and y of 4
  // have no effect on it.
  rig.Context()->SetTransformation(Translation(0, 0, 1.5));
  user->SetTransformation(Translation(4, 4, 3.25));
  EXPECT_DOUBLE_EQ(S::UserHeight(), 1.75);
  VekMathTransformation t;
  EXPECT_EQ(S::InteractiveContextLocationInWord(t), S_OK);
  EXPECT_EQ(t, Translation(0, 0, 1.5));
  rig.Context()->SetUser(nullptr);
  EXPECT_FALSE(S::GetEntity(0));
  EXPECT_EQ(S::UserHeight(), 0.0);
}

TEST_F(LinkedFixture, DesktopViewpointFollowsTheHeadTracker) {
  // The viewpoint is placed in world coordinates, so the context's 10 is added to the head's z of
  // 3 and the origin ends at z = 13.
  rig.Context()->SetTransformation(Translation(0, 0, 10));
  EXPECT_EQ(S::SyncDesktopViewpointWithTracker(0), E_FAIL);  // no head pose yet
  rig.SetPose(0, QuarterTurnZ(1, 2, 3));
  ASSERT_EQ(S::SyncDesktopViewpointWithTracker(0), S_OK);
  Vek3DViewpoint* vp = Viz()->GetMain3DViewpoint();
  EXPECT_EQ(vp->GetOrigin(), VekMathPoint(1, 2, 13));
  float sight[3], up[3];
  vp->GetSight(sight);
  vp->GetUp(up);
  EXPECT_FLOAT_EQ(sight[2], -1.0f);  // minus the turned K
  EXPECT_NEAR(up[0], -1.0f, 1e-6);   // the turned J
  EXPECT_NEAR(up[1], 0.0f, 1e-6);
  // The head pose is still available, so this failure comes from the missing viewpoint owner
  // alone.
  viewer->SetVizViewer(nullptr);
  EXPECT_EQ(S::SyncDesktopViewpointWithTracker(0), E_FAIL);
}

TEST_F(LinkedFixture, ViewersGraphicWindowsAndStylusEvents) {
  EXPECT_EQ(S::GetCurrentViewer(), viewer);
  EXPECT_EQ(S::GetCurrent3DViewer(), viewer);
  EXPECT_EQ(S::GetCurrentVizViewer(), Viz());
  EXPECT_EQ(S::GetGraphicWindow(viewer), nullptr);  // no support
  auto* support = new VekGraphicWindow();
  auto* first = new VekGraphicWindow();
  auto* last = new VekGraphicWindow();
  viewer->SetSupport(support);
  EXPECT_EQ(S::GetGraphicWindow(viewer), nullptr);  // no window
  support->AddWindow(first);
  support->AddWindow(last);
  // When the support has several windows, the one added last is used.
  EXPECT_EQ(S::GetGraphicWindow(viewer), last);
  EXPECT_EQ(S::Get3DViewpoint(viewer), nullptr);
  auto* plain = new VekViewpoint();
  auto* vp = new Vek3DViewpoint();
  last->AddViewpoint(vp);
  EXPECT_EQ(S::Get3DViewpoint(viewer), vp);
  // Once added, this window is the last one and takes over from the window holding vp. Its first
  // viewpoint isn't a Vek3DViewpoint, and the search doesn't go back to the earlier window.
  auto* other = new VekGraphicWindow();
  other->AddViewpoint(plain);  // a first viewpoint of another kind answers null
  support->AddWindow(other);
  EXPECT_EQ(S::Get3DViewpoint(viewer), nullptr);
  viewer->SetSupport(plain);  // a support of another kind
  EXPECT_EQ(S::GetGraphicWindow(viewer), nullptr);
  EXPECT_EQ(S::GetGraphicWindow(nullptr), nullptr);
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{support, first, last, plain, vp, other}) o->Release();

  auto* plainViewer = new VekViewer();
  window->SetViewer(plainViewer);
  EXPECT_EQ(S::GetCurrent3DViewer(), nullptr);
  // The 3D viewer has to be current again before the plain one is released and the fixture's
  // teardown runs.
  window->SetViewer(viewer);
  plainViewer->Release();

  auto* stylus = new VisStylusDevice();
  Viz()->SetStylusDevice(stylus);
  auto* command = new VekCommand(nullptr, "cmd");
  auto* stylusEvent = new VisStylusDeviceEvent();
  auto* otherEvent = new VisDeviceEvent();
  // A stylus event reaches a command either as a viewer event, which pairs the device event with a
  // viewer, or as a notification wrapped around such a viewer event. The objects below cover both
  // forms and the ways each can lack a part.
  auto* onViewer = new VekViewerEvent(stylusEvent, Viz());
  auto* wrapped = new VekVueNotification(onViewer);
  auto* emptyWrap = new VekVueNotification(nullptr);
  auto* notStylus = new VekViewerEvent(otherEvent, Viz());
  auto* noViewer = new VekViewerEvent(stylusEvent, nullptr);
  EXPECT_EQ(S::IsStylusDeviceEvent(command, onViewer), 1);
  EXPECT_EQ(S::IsStylusDeviceEvent(command, wrapped), 1);
  EXPECT_EQ(S::IsStylusDeviceEvent(command, emptyWrap), 0);
  EXPECT_EQ(S::IsStylusDeviceEvent(command, notStylus), 0);
  EXPECT_EQ(S::IsStylusDeviceEvent(nullptr, onViewer), 0);
  VisStylusDeviceEvent* e = nullptr;
  VisStylusDevice* d = nullptr;
  EXPECT_EQ(S::GetStylusDeviceEvent(command, wrapped, e, d), S_OK);
  EXPECT_EQ(e, stylusEvent);
  EXPECT_EQ(d, stylus);
  // Reset so that the null check after the call shows that a failure writes no event, even though
  // the stylus event itself is present.
  e = nullptr;
  EXPECT_EQ(S::GetStylusDeviceEvent(command, noViewer, e, d), E_FAIL);  // no stylus device to hand
  EXPECT_EQ(e, nullptr);
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{stylus, command, stylusEvent, otherEvent, onViewer,
                                                                  wrapped, emptyWrap, notStylus, noViewer})
    o->Release();

  VekRawCollint modes;
  S::GetViewModesList(modes);
  ASSERT_EQ(modes.Size(), 6);
  const int expected[] = {2049, 2050, 2057, 10243, 2051, 2059};
  // The collection counts from 1, so entry i of the C array is compared with entry i + 1. The size
  // is asserted first to keep the loop within bounds.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(modes[i + 1], expected[i]);
}

namespace {
// Builds a scripted pick path from root to leaf, with the leaf as its last rep. The caller owns
// the returned path and has to release it.
VekPickPath* PathTo(VekRep* leaf, const VekMathPoint& hit, VekRep* root = nullptr) {
  auto* p = new VekPickPath(nullptr);
  if (root) p->AddRep(root);
  p->AddRep(leaf);
  p->SetGlobalIntersectionPoint(hit);
  return p;
}
}  // namespace

TEST_F(LinkedFixture, RawPickClampsNearAndFarToTheSceneSphere) {
  // Near and far are the distance to the sphere's centre along the normalised direction, minus and
  // plus the radius: 10 - 3 = 7 and 10 + 3 = 13, although the direction has length 2. Values below
  // 0.0001 are raised to it, as with 1 - 3 = -2 in the second row and both ends in the third. A
  // zero direction skips this and gives 0 for both.
  struct Row {
    const char* what;
    VekMathVector direction;
    VekMathPoint centre;
    double radius;
    float nearDistance, farDistance;
  } rows[] = {
      {"sphere ahead", {0, 0, -2}, {0, 0, -10}, 3, 7.0f, 13.0f},
      {"origin inside the sphere", {0, 0, -1}, {0, 0, -1}, 3, 0.0001f, 4.0f},
      {"sphere behind", {0, 0, -1}, {0, 0, 10}, 3, 0.0001f, 0.0001f},
      {"zero direction", {0, 0, 0}, {0, 0, -10}, 3, 0.0f, 0.0f},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.what);
    Viz()->GetMain3DViewpoint()->SetBoundingSphere(r.centre, r.radius);
    VekPickPathList list;
    ASSERT_EQ(S::PickAtDistance(VekMathTransformation(), r.direction, list), S_OK);
    const VekVizPickCall& call = Viz()->LastPick();
    EXPECT_FLOAT_EQ(call.nearDistance, r.nearDistance);
    EXPECT_FLOAT_EQ(call.farDistance, r.farDistance);
    EXPECT_EQ(call.style, 0);
    EXPECT_FLOAT_EQ(call.tolerance1, 2.0f);
    EXPECT_FLOAT_EQ(call.tolerance2, 2.0f);
    EXPECT_EQ(call.repPath, nullptr);
    EXPECT_EQ(std::vector<int>(call.flags, call.flags + 5), (std::vector<int>{0, 1, 0, 1, 0}));
    ASSERT_EQ(list.GetSize(), 1);  // nothing hit: one empty path appended
    EXPECT_EQ(list.GetPath(1)->GetRepCount(), 0);
  }
  // The ray starts at the transformation's origin and turns with its matrix.
  VekMathVector along(1, 0, 0);
  VekPickPathList list;
  S::PickAtDistance(QuarterTurnZ(1, 2, 3), along, list);
  EXPECT_FLOAT_EQ(Viz()->LastPick().origin[0], 1.0f);
  EXPECT_NEAR(Viz()->LastPick().direction[1], 1.0f, 1e-6);
}

TEST_F(LinkedFixture, ClosestHitTiesGoToTheLaterPathAndExcludedClassesLeaveTheList) {
  // Counted after the fixture's setup and before the first object of this test, so the comparison
  // at the end reveals any reference left behind, including those the services hand out.
  long live = VekBaseUnknown::LiveObjectCount();
  auto* bag = new Vek3DBagRep();
  auto* near1 = new Vek3DRep();
  auto* near2 = new Vek3DRep();
  auto* far = new Vek3DRep();
  VekPickPath* pFar = PathTo(far, VekMathPoint(0, 0, -9), bag);
  // Distance is measured from the ray's origin to the hit point and not along the ray. This point
  // lies sideways, yet its distance is 3, which ties with pNear2.
  VekPickPath* pNear1 = PathTo(near1, VekMathPoint(0, 3, 0), bag);
  VekPickPath* pNear2 = PathTo(near2, VekMathPoint(0, 0, -3), bag);
  VekPickPath* pBag = PathTo(bag, VekMathPoint(0, 0, -1));  // nearest, but its leaf is a bag
  for (VekPickPath* p : {pFar, pNear1, pNear2, pBag}) Viz()->AddPickAnswer(p);
  VekMathVector down(0, 0, -1);
  VekListValVekString excluded;
  // Exclusion looks at the class of a path's leaf. The other three paths start at the same bag and
  // stay in the list.
  excluded.Append("Vek3DBagRep");
  VekPickPathList list;
  VekPickPath* closest = nullptr;
  VekMathPoint hit;
  ASSERT_EQ(S::PickAtDistance(VekMathTransformation(), down, excluded, list, closest, hit), S_OK);
  EXPECT_EQ(closest, pNear2);  // equal distances: the later path
  EXPECT_EQ(hit, VekMathPoint(0, 0, -3));
  EXPECT_EQ(list.GetSize(), 4);  // three hits and the empty path, the bag's path removed
  EXPECT_EQ(list.GetPath(1), pFar);
  EXPECT_EQ(list.GetPath(3), pNear2);
  // The closest path comes with a reference of its own for the caller, separate from the one held
  // by the list.
  closest->Release();

  // Without exclusions the bag's hit is the closest.
  ASSERT_EQ(S::PickAtDistance(VekMathTransformation(), down, closest, hit), S_OK);
  EXPECT_EQ(closest, pBag);
  closest->Release();
  EXPECT_EQ(S::IsPickedAtDistance(VekMathTransformation(), down, near1), 1);
  EXPECT_EQ(S::IsPickedAtDistance(VekMathTransformation(), down, nullptr), 0);
  EXPECT_EQ(S::IsInPickPathList(bag, &list), 1);  // a non-leaf rep of a path counts
  EXPECT_EQ(S::IsInPickPathList(bag, nullptr), 0);
  EXPECT_EQ(S::IsInPickPathList(nullptr, &list), 0);

  // Everything excluded: E_FAIL, closest and hit untouched.
  excluded.Append("Vek3DRep");
  closest = nullptr;
  hit = VekMathPoint(5, 5, 5);
  EXPECT_EQ(S::PickAtDistance(VekMathTransformation(), down, excluded, list, closest, hit), E_FAIL);
  EXPECT_EQ(closest, nullptr);
  EXPECT_EQ(hit, VekMathPoint(5, 5, 5));
  EXPECT_EQ(list.GetSize(), 1);
  auto* stranger = new Vek3DRep();
  EXPECT_EQ(S::IsPickedAtDistance(VekMathTransformation(), down, stranger), 0);
  stranger->Release();

  // No viewer: E_FAIL and the caller's list stays as it was.
  window->SetViewer(nullptr);
  EXPECT_EQ(S::PickAtDistance(VekMathTransformation(), down, excluded, list, closest, hit), E_FAIL);
  EXPECT_EQ(list.GetSize(), 1);
  window->SetViewer(viewer);
  // The list and the viewer's scripted answers both hold on to the paths, so both are emptied
  // before the test drops its own references and compares the count.
  list.Reset();
  Viz()->ClearPickAnswers();
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{pFar, pNear1, pNear2, pBag, bag, near1, near2, far})
    o->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
