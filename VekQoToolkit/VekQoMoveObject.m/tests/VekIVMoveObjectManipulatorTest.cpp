#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IVMoveBeganNotification.h"
#include "IVMoveChangedNotification.h"
#include "IVMoveEndedNotification.h"
#include "Vek3DRep.h"
#include "VekFrmLayout.h"
#include "VekIVMoveObjectManipulator.h"
#include "VekIVUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekPickPath.h"
#include "VekQoLinkedRig.h"
#include "VekVizViewer.h"
#include "VisStylusDevice.h"

typedef VekImmersiveSessionControllerTestPeer Peer;
typedef VekImmersiveServices S;

namespace {

bool Identity(const VekMathTransformation& t) {
  double a[12], b[12];
  t.GetCoef(a);
  VekMathTransformation().GetCoef(b);
  for (int i = 0; i < 12; ++i)
    if (!(std::fabs(a[i] - b[i]) < 1e-12)) return false;
  return true;
}

// Shows the protected rep getter.
class Manipulator : public VekIVMoveObjectManipulator {
public:
  using VekIVMoveObjectManipulator::GetMovableRep;
};

// Counts the rays it is asked to show.
class RayCount : public VekIVUIController {
public:
  RayCount() : VekIVUIController(nullptr, "RayCount") {}
  HRESULT DisplayControllerRay(unsigned int hand) override {
    shown += hand == S::PrimaryHandID() ? 1 : 100;
    return S_OK;
  }
  HRESULT HideControllerRay(unsigned int) override {
    ++hidden;
    return S_OK;
  }
  int shown = 0, hidden = 0;
};

// What the father heard: one letter per notification (B, C, E), and the step read then.
class MoveFather : public VekCommand {
public:
  MoveFather() : VekCommand(nullptr, "MoveFather") {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&MoveFather::OnNotification),
                             nullptr);
  }
  void OnNotification(VekCommand* sender, VekNotification* n, VekCommandClientData) {
    if (n->IsAKindOf("IVMoveBeganNotification")) heard += "B";
    else if (n->IsAKindOf("IVMoveChangedNotification")) heard += "C";
    else if (n->IsAKindOf("IVMoveEndedNotification")) heard += "E";
    else return;  // the recognizers' own notifications, passed on
    // Only the manipulator sends the move notifications.
    const VekMathTransformation t = static_cast<VekIVMoveObjectManipulator*>(sender)->GetTransfo();
    if (!Identity(t)) heard += "*";  // a step that moves
    last = t;
    sent.push_back(n);
  }
  std::string heard;
  VekMathTransformation last;
  std::vector<VekNotification*> sent;
};


void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tolerance = 1e-3) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tolerance);
  EXPECT_NEAR(a.GetY(), b.GetY(), tolerance);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tolerance);
}

// A linked session with a current viewer whose stylus picks straight down,
// the manipulator as a child of a father that logs, and an object centred at (100, 0, 0).
struct MoveObjectTest : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  RayCount* ui = new RayCount();
  MoveFather* father = new MoveFather();
  Manipulator* manip = nullptr;
  Vek3DRep* rep = new Vek3DRep();
  const VekMathPoint centre{100, 0, 0};

  MoveObjectTest() {
    auto* stylus = new VisStylusDevice();
    stylus->SetPickingDirection(VekMathVector(0, 0, -1));
    S::GetCurrentVizViewer()->SetStylusDevice(stylus);
    stylus->Release();
    Peer::SetUIController(linked.controller, ui);
    manip = new Manipulator();
    manip->SetFather(father);
    rep->SetBoundingElement(Vek3DBoundingSphere(100.0f, 0.0f, 0.0f, 10.0f, 0.0f));
    manip->SetMovableRep(rep);
  }
  ~MoveObjectTest() override {
    S::GetCurrentVizViewer()->ClearPickAnswers();
    if (manip) manip->Release();
    linked.app->RunIdle();
    father->Release();
    if (rep) rep->Release();
    Peer::SetUIController(linked.controller, nullptr);
    ui->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  void PickAnswers(VekRep* hit) {
    auto* path = new VekPickPath(nullptr);
    path->AddRep(hit);
    path->SetGlobalIntersectionPoint(VekMathPoint(100, 0, 0));
    S::GetCurrentVizViewer()->AddPickAnswer(path);
    path->Release();
  }
  void Button(unsigned int button, bool down) {
    down ? linked.rig.PressButton(button) : linked.rig.ReleaseButton(button);
  }
  std::string Take() {
    std::string h = father->heard;
    father->heard.clear();
    return h;
  }
};

}  // namespace

TEST_F(MoveObjectTest, ADragMovesWithTheHandAndBeginsOnlyOnTheRep) {
  EXPECT_EQ(ui->shown, 1);  // the primary hand's ray, at construction
  struct Case {
    const char* what;
    bool onRep;
    const char* heard;
  };
  for (const Case& c : {Case{"off the rep", false, "C*C*E"}, Case{"on the rep", true, "BC*C*E"}}) {
    SCOPED_TRACE(c.what);
    S::GetCurrentVizViewer()->ClearPickAnswers();
    if (c.onRep) PickAnswers(rep);
    linked.Pose(1, 100, 0, 50);
    Button(S::RightTriggerButton(), true);
    linked.Pose(1, 110, 0, 50);
    ExpectNear(father->last * VekMathPoint(0, 0, 0), VekMathPoint(10, 0, 0));  // the hand's motion since the last sample
    linked.Pose(1, 110, 5, 50);
    ExpectNear(father->last * VekMathPoint(0, 0, 0), VekMathPoint(0, 5, 0));
    Button(S::RightTriggerButton(), false);
    EXPECT_EQ(Take(), c.heard);
    EXPECT_TRUE(Identity(manip->GetTransfo()));  // the ended step
  }
  EXPECT_EQ(ui->hidden, 0);  // the ray stays
}

TEST_F(MoveObjectTest, ThumbAcrossThePadTurnsAThirdOfHalfATurnAboutTheVerticalThroughTheCentre) {
  const unsigned int x = S::RightHandXAxisAnalogID();
  const unsigned int y = S::RightHandYAxisAnalogID();
  // The thumb lands (the pad ignores its first two events), rests at X = -1,
  // moves off to start the gesture, then slides to X = +1 in one change.
  for (int i = 0; i < 3; ++i) linked.rig.SetAxis(y, 0.01);
  linked.rig.SetAxis(x, -1.0);
  linked.rig.SetAxis(y, 0.3);
  EXPECT_EQ(Take(), "C");  // no movement along X yet
  linked.rig.SetAxis(x, 1.0);
  linked.rig.SetAxis(y, 0.3);
  EXPECT_EQ(Take(), "C*");
  ExpectNear(manip->GetTransfo() * (centre + VekMathVector(10, 0, 0)), centre + VekMathVector(5, 8.660, 0));
  ExpectNear(manip->GetTransfo() * (centre + VekMathVector(0, 0, 7)), centre + VekMathVector(0, 0, 7));

  // Without a rep the steps are the identity.
  EXPECT_EQ(manip->ResetMovableBagRep(), S_OK);
  EXPECT_EQ(manip->GetMovableRep(), nullptr);
  linked.rig.SetAxis(x, -1.0);
  linked.rig.SetAxis(y, 0.3);
  EXPECT_EQ(Take(), "C");
  linked.rig.SetAxis(y, 0.0);  // the thumb leaves
  EXPECT_EQ(Take(), "E");
}

TEST_F(MoveObjectTest, TwoHandsTurnAboutTheCentreAndParallelLeversTurnNothing) {
  linked.Pose(1, 10, 0, 0);
  linked.Pose(2, -10, 0, 0);
  Button(S::RightTriggerButton(), true);
  Button(S::LeftTriggerButton(), true);
  EXPECT_EQ(Take(), "B");
  // The first hand moves along the lever: no turn, and nothing undefined in
  // the step. (Its trigger also drags: the drag's step comes first.)
  linked.Pose(1, 20, 0, 0);
  EXPECT_EQ(Take(), "C*C");
  double coef[12];
  manip->GetTransfo().GetCoef(coef);
  for (double v : coef) EXPECT_TRUE(std::isfinite(v));

  // The first hand goes up by 15 about the other: a turn about the vertical through the centre.
  linked.Pose(1, 20, 15, 0);
  EXPECT_EQ(Take(), "C*C*");
  const VekMathTransformation t = manip->GetTransfo();
  ExpectNear(t * centre, centre, 1e-9);
  const double angle = std::atan2(7.5, 15.0);  // the lever from the midpoint to the first hand
  ExpectNear(t * (centre + VekMathVector(10, 0, 0)), centre + VekMathVector(10 * std::cos(angle), 10 * std::sin(angle), 0),
             1e-9);
  Button(S::LeftTriggerButton(), false);
  EXPECT_EQ(Take(), "E");
}

TEST_F(MoveObjectTest, EachKindSendsItsOneObjectAndTheRepIsFollowedOnlyWeakly) {
  EXPECT_EQ(manip->GetMoveBeganNotification(), manip->GetMoveBeganNotification());
  PickAnswers(rep);
  for (int i = 0; i < 2; ++i) {
    linked.Pose(1, 100, 0, 50);
    Button(S::RightTriggerButton(), true);
    linked.Pose(1, 100 + i, 1, 50);
    Button(S::RightTriggerButton(), false);
  }
  ASSERT_EQ(father->sent.size(), 6u);
  EXPECT_EQ(father->sent[0], manip->GetMoveBeganNotification());
  EXPECT_EQ(father->sent[1], manip->GetMoveChangedNotification());
  EXPECT_EQ(father->sent[2], manip->GetMoveEndedNotification());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(father->sent[k], father->sent[k + 3]);

  // The manipulator keeps the rep alive for nobody: setting it twice adds no
  // reference, and a rep that dies is simply gone.
  S::GetCurrentVizViewer()->ClearPickAnswers();
  const ULONG refs = rep->GetRefCount();
  manip->SetMovableRep(rep);
  manip->SetMovableRep(rep);
  EXPECT_EQ(rep->GetRefCount(), refs);
  EXPECT_EQ(manip->GetMovableRep(), rep);
  rep->Release();
  rep = nullptr;
  EXPECT_EQ(manip->GetMovableRep(), nullptr);
  linked.rig.SetAxis(S::RightHandXAxisAnalogID(), 0.5);
  EXPECT_TRUE(Identity(manip->GetTransfo()));
}

TEST(MoveObject, WithoutSessionTheManipulatorIsMadeAndFreed) {
  VekApplication* app = new VekApplication("App");
  {  // the classes' first use makes their metaclasses, which stay
    auto* warm = new Manipulator();
    warm->GetMoveEndedNotification();
    warm->Release();
    (new Vek3DRep())->Release();
    app->RunIdle();
  }
  const long live = VekBaseUnknown::LiveObjectCount();
  auto* rep = new Vek3DRep();
  auto* manip = new Manipulator();
  EXPECT_STREQ(manip->GetMetaObject()->GetBase()->GetName(), "VekIVBaseCmd");
  EXPECT_EQ(manip->GetName(), VekString("VekIVMoveObjectManipulator"));
  EXPECT_EQ(manip->GetCommandMode(), 3);
  EXPECT_EQ(manip->SetMovableRep(rep), S_OK);
  EXPECT_EQ(manip->SetMovableRep(nullptr), S_OK);
  EXPECT_EQ(manip->SetMovableRep(rep), S_OK);
  EXPECT_NE(manip->GetMoveEndedNotification(), nullptr);
  manip->Release();
  app->RunIdle();
  rep->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  app->Release();
}
