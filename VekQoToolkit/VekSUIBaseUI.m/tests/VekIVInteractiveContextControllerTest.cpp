/*
 * Exercises VekIVInteractiveContextController on a live rig: placing the context, timed moves,
 * glides that slow down, and reframing on an object. Each test gets its own rig, layout, viewer
 * and controller; Frame advances the virtual clock and renders, and Location reads the context
 * back. An animation needs a Frame(0) to start before later frames count as elapsed time. Leaks
 * show up as a difference in VekBaseUnknown's live object count, which includes weak references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFaceGP.h"
#include "VekFrmLayout.h"
#include "VekIVInteractiveContextController.h"
#include "VekImmersiveServices.h"
#include "VekMathLine.h"
#include "VekQoLinkedRig.h"
#include "VekVizViewer.h"

namespace {
VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
VekMathTransformation TurnZ(double angle) {
  return VekMathTransformation(angle, VekMathLine(VekMathPoint(), VekMathVector(0, 0, 1)));
}

void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b, double tolerance = 1e-9) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(ca[i], cb[i], tolerance) << "coefficient " << i;
}
void ExpectNear(const VekMathPoint& a, const VekMathPoint& b, double tolerance = 1e-9) {
  EXPECT_NEAR(a.GetX(), b.GetX(), tolerance);
  EXPECT_NEAR(a.GetY(), b.GetY(), tolerance);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), tolerance);
}

// Shows the protected parts.
class Controller : public VekIVInteractiveContextController {
public:
  using VekIVInteractiveContextController::CleanAnimation;
  using VekIVInteractiveContextController::GetModelBoundings;
  using VekIVInteractiveContextController::StopAnimation;
};

// An object whose box, in its own frame, spans the two corners (one face
// through them) and whose bounding sphere is given.
Vek3DBagRep* Object(const VekMathPoint& low, const VekMathPoint& high, const VekMathPoint& centre, float radius) {
  // Two vertices of three floats are enough here, since only the extent of the face matters.
  const float v[] = {static_cast<float>(low.GetX()),  static_cast<float>(low.GetY()),  static_cast<float>(low.GetZ()),
                     static_cast<float>(high.GetX()), static_cast<float>(high.GetY()), static_cast<float>(high.GetZ())};
  const float n[] = {0, 0, 1, 0, 0, 1};
  Vek3DCustomRep* leaf = Vek3DCustomRep::CreateRep();
  leaf->AddPrimitive(new Vek3DFaceGP(v, 6, n, 6, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, 0),
                     VekGraphicAttributeSet());
  auto* bag = new Vek3DBagRep();
  bag->AddChild(leaf);
  // The sphere is set by hand, so its centre and radius can differ from those of the box, which
  // comes from the face. A test can then tell which of the two the controller used.
  bag->SetBoundingElement(Vek3DBoundingSphere(static_cast<float>(centre.GetX()), static_cast<float>(centre.GetY()),
                                              static_cast<float>(centre.GetZ()), radius, 0.0f));
  // The caller owns the rep and must release it.
  return bag;
}

// A running session (context, head) with a current viewer whose animations the virtual clock steps.
struct ContextTest : testing::Test {
  VekQoLinkedRig linked;
  // Must stay declared before viz: members are initialised in declaration order, and
  // GetCurrentVizViewer finds its viewer through the current layout.
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  VekVizViewer* viz = VekImmersiveServices::GetCurrentVizViewer();
  Controller* controller = new Controller();

  ~ContextTest() override {
    // The controller goes first, while the viewer that may be running its animation is still
    // current.
    if (controller) controller->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  IVISUIInteractionContext* Context() { return linked.rig.Context(); }
  VekMathTransformation Location() {
    VekMathTransformation t;
    Context()->GetTransformation(t);
    return t;
  }
  void Frame(int ms) {
    linked.app->AdvanceTime(ms);
    viz->Render();
  }
  HRESULT Animate(const VekMathTransformation& move, float duration = 1.0f) {
    // A local copy lets tests pass temporaries and constants to a controller call that is given a
    // modifiable object. Glide does the same.
    VekMathTransformation m = move;
    return controller->AnimateInteractiveContext(duration, m);
  }
  HRESULT Glide(const VekMathTransformation& base, const VekMathVector& velocity) {
    VekMathTransformation b = base;
    VekMathVector v = velocity;
    return controller->AnimateInteractiveWithInertia(b, v);
  }
  void NoViewer() {
    // Only the current layout is cleared. The fixture still holds its reference, so the destructor
    // can release the layout as usual.
    VekFrmLayout::SetCurrentLayout(nullptr);
    ASSERT_EQ(VekImmersiveServices::GetCurrentVizViewer(), nullptr);
  }
};
}  // namespace

TEST_F(ContextTest, SetAndMovesComposeOnTheCurrentPlacement) {
  // The turns are what make this a test of order: pure translations commute, so a wrong
  // multiplication order would go unnoticed with them alone.
  const VekMathTransformation c0 = At(5, -2, 1) * TurnZ(0.4);
  VekMathTransformation start = c0, a = TurnZ(1.1) * At(10, 0, 0), b = At(0, 30, -4);
  ASSERT_EQ(controller->SetInteractiveContextLocation(start), S_OK);
  EXPECT_EQ(Location(), c0);
  ASSERT_EQ(controller->MoveInteractiveContextLocation(a), S_OK);
  ASSERT_EQ(controller->MoveInteractiveContextLocation(b), S_OK);
  // Each later move multiplies from the left, so it acts in world axes on the placement reached so
  // far.
  ExpectNear(Location(), b * a * c0);
}

TEST_F(ContextTest, WithoutInteractionContextEveryOperationFailsAndNothingRuns) {
  // The rig keeps its own context, so Context() still works below to put it back and to read its
  // count.
  linked.rig.Scenario()->SetInteractionContext(nullptr);
  VekMathTransformation t = At(1, 0, 0);
  EXPECT_EQ(controller->SetInteractiveContextLocation(t), E_FAIL);
  EXPECT_EQ(controller->MoveInteractiveContextLocation(t), E_FAIL);
  EXPECT_EQ(Animate(t), E_FAIL);
  EXPECT_EQ(Glide(t, VekMathVector(400, 0, 0)), E_FAIL);
  EXPECT_EQ(controller->ReframeOn(nullptr), E_FAIL);
  EXPECT_EQ(viz->AnimationCount(), 0);
  // Fails because the refused calls above left no animation to stop.
  EXPECT_EQ(controller->StopAnimation(), E_FAIL);
  linked.rig.Scenario()->SetInteractionContext(Context());
  EXPECT_EQ(Context()->SetTransformationCount(), 0);
}

TEST_F(ContextTest, TheFirstContextFoundIsKept) {
  VekMathTransformation t = At(1, 0, 0);
  ASSERT_EQ(controller->MoveInteractiveContextLocation(t), S_OK);
  auto* other = new IVISUIInteractionContext();
  linked.rig.Scenario()->SetInteractionContext(other);
  // The second move still goes to the context found by the first one, giving 1 + 1 = 2 there,
  // although the scenario now names another.
  ASSERT_EQ(controller->MoveInteractiveContextLocation(t), S_OK);
  EXPECT_EQ(Location(), At(2, 0, 0));
  EXPECT_EQ(other->SetTransformationCount(), 0);
  linked.rig.Scenario()->SetInteractionContext(Context());
  other->Release();
}

TEST_F(ContextTest, AnimationStepsToTheMoveAndKeepsItsWeakReferenceOnceEnded) {
  const long live = VekBaseUnknown::LiveObjectCount();
  VekMathTransformation start = TurnZ(0.5);
  controller->SetInteractiveContextLocation(start);
  ASSERT_EQ(Animate(At(100, 0, 0)), S_OK);
  Frame(0);
  ExpectNear(Location(), start);
  // Half of the 1 s duration gives half of the move, 50 of 100, applied on the left of the turned
  // start.
  Frame(500);
  ExpectNear(Location(), At(50, 0, 0) * start);
  Frame(500);
  ExpectNear(Location(), At(100, 0, 0) * start);
  EXPECT_EQ(viz->AnimationCount(), 0);
  const int sets = Context()->SetTransformationCount();
  Frame(500);
  EXPECT_EQ(Context()->SetTransformationCount(), sets);  // ended: no step after 100
  // Only the weak reference is left, until the next animation or a stop.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live + 1);
  // Succeeds although the animation has ended, because the weak reference is still held. This call
  // drops it, so the next one has nothing to stop, while CleanAnimation answers S_OK even then.
  EXPECT_EQ(controller->StopAnimation(), S_OK);
  EXPECT_EQ(controller->StopAnimation(), E_FAIL);
  EXPECT_EQ(controller->CleanAnimation(), S_OK);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(ContextTest, ABadDurationFailsAndLeavesTheRunningAnimationRunning) {
  ASSERT_EQ(Animate(At(100, 0, 0)), S_OK);
  Frame(0);
  Frame(500);
  // NAN is listed separately because every ordered comparison with it is false, so a plain test
  // for duration <= 0 would let it through.
  for (float duration : {0.0f, -1.0f, NAN}) {
    SCOPED_TRACE(duration);
    EXPECT_EQ(Animate(At(0, 100, 0), duration), E_FAIL);
  }
  // The first animation reaches 100 on its original schedule, which shows that a bad duration is
  // refused before the running animation is touched.
  Frame(500);
  ExpectNear(Location(), At(100, 0, 0));
}

TEST_F(ContextTest, ASecondAnimationStopsTheFirstAndStartsFromWhereItStood) {
  const long live = VekBaseUnknown::LiveObjectCount();
  ASSERT_EQ(Animate(At(100, 0, 0)), S_OK);
  Frame(0);
  Frame(500);
  ASSERT_EQ(Animate(At(0, 100, 0)), S_OK);
  Frame(0);  // the first leaves the viewer, the second starts
  EXPECT_EQ(viz->AnimationCount(), 1);
  // The first move stood at 50 when it was replaced. The second adds its full 100 in Y to that,
  // hence (50, 100, 0) below.
  ExpectNear(Location(), At(50, 0, 0));
  Frame(1000);
  ExpectNear(Location(), At(50, 100, 0));
  // Drops the weak reference kept after the animation's end; without this the live count would be
  // one too high.
  controller->CleanAnimation();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(ContextTest, GlideCoversAQuarterOfTheVelocityAndForgetsItsAnimation) {
  const long live = VekBaseUnknown::LiveObjectCount();
  const VekMathTransformation base = At(10, 20, 30) * TurnZ(0.3);
  ASSERT_EQ(Glide(base, VekMathVector(400, 0, 0)), S_OK);
  Frame(0);
  ExpectNear(Location(), base);
  Frame(750);  // t = 0.75 s of 1.5
  // The expected values follow velocity / 4 * (1 - exp(-4t)). For 400 at t = 0.75 that is 100 * (1
  // - exp(-3)) = 95.02129, and at t = 1.5 it is 100 * (1 - exp(-6)) = 99.75212. The glide
  // therefore ends just short of the full quarter.
  ExpectNear(Location(), At(95.02129, 0, 0) * base, 1e-4);
  Frame(750);
  ExpectNear(Location(), At(99.75212, 0, 0) * base, 1e-4);
  EXPECT_EQ(controller->StopAnimation(), E_FAIL);  // forgotten at its last step
  // Another render lets the viewer let go of the finished glide before the counts are compared.
  Frame(10);
  EXPECT_EQ(viz->AnimationCount(), 0);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(ContextTest, WithoutViewerMovesCompleteAtOnce) {
  NoViewer();
  const long live = VekBaseUnknown::LiveObjectCount();
  ASSERT_EQ(Animate(At(100, 0, 0)), S_OK);
  // With no viewer to step it, the move is applied in full inside the call, and no animation is
  // kept.
  ExpectNear(Location(), At(100, 0, 0));
  EXPECT_EQ(controller->StopAnimation(), E_FAIL);
  ASSERT_EQ(Glide(At(0, 0, 0), VekMathVector(0, 400, 0)), S_OK);
  // Ends where a stepped glide would, at 99.75212 rather than 100. X is back at 0 because the
  // glide starts from the base it is given, not from the placement the move above left.
  ExpectNear(Location(), At(0, 99.75212, 0), 1e-4);
  EXPECT_EQ(controller->StopAnimation(), E_FAIL);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST_F(ContextTest, DestroyedMidAnimationStopsItsAnimation) {
  for (bool glide : {false, true}) {
    SCOPED_TRACE(glide);
    const long live = VekBaseUnknown::LiveObjectCount();
    VekMathTransformation t = At(100, 0, 0);
    ASSERT_EQ(glide ? Glide(VekMathTransformation(), VekMathVector(400, 0, 0)) : Animate(t), S_OK);
    Frame(0);
    Frame(100);
    const int sets = Context()->SetTransformationCount();
    controller->Release();
    controller = nullptr;
    Frame(100);  // a step now would reach the dead controller
    EXPECT_EQ(Context()->SetTransformationCount(), sets);
    EXPECT_EQ(viz->AnimationCount(), 0);
    // The count was taken with the controller alive, so one less means that the animation and the
    // weak reference are gone too.
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 1);  // the controller went with it
    // Needed by the second pass of the loop and, after it, by the fixture's destructor.
    controller = new Controller();
  }
}

TEST_F(ContextTest, ReframeBringsTheUserToTheMarginFromTheObject) {
  struct Case {
    const char* what;
    double boxSize;  // 0: no object
    double radius;
    VekMathPoint centre;
    VekMathPoint head;
    double userHeight;
    double expectedDistance;  // from the head to the centre, horizontally, afterwards
  };
  // The margin grows with the box: 100 at size 50, 500 at 999 and 1500, 800 at 2000 and 5000, 5000
  // at 20000. In the small box row the sphere's radius is added to it, 30 + 100 = 130. In the last
  // row the head starts sqrt(30² + 40²) = 50 from the centre and has to back away to 100.
  const Case cases[] = {
      {"no object: short of the origin", 0, 0, {}, {500, 0, 170}, 170, 100},
      {"small box: radius + 100", 50, 30, {1000, 1000, 0}, {1000, 1500, 170}, 170, 130},
      {"box 999", 999, 0, {}, {30000, 0, 170}, 170, 500},
      {"box 1500", 1500, 0, {}, {30000, 0, 170}, 170, 500},
      {"box 2000", 2000, 0, {}, {30000, 0, 170}, 170, 800},
      {"box 5000", 5000, 0, {}, {0, 30000, 170}, 170, 800},
      {"box 20000", 20000, 0, {}, {-30000, 0, 170}, 170, 5000},
      {"nearer than the margin: backs away", 50, 0, {}, {30, 40, 170}, 170, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one context, so each starts again from the identity, where the posed head is
    // also the world head.
    VekMathTransformation identity;
    controller->SetInteractiveContextLocation(identity);
    linked.Pose(0, c.head.GetX(), c.head.GetY(), c.head.GetZ());
    Context()->GetUser()->SetTransformation(At(0, 0, c.userHeight));
    // The Y extent is a quarter of the X extent, so the larger of the two, which sets the box
    // size, is boxSize itself. Size 0 stands for reframing without an object.
    Vek3DBagRep* object =
        c.boxSize > 0 ? Object(VekMathPoint(-c.boxSize / 2, 0, -7), VekMathPoint(c.boxSize / 2, c.boxSize / 4, 3),
                               c.centre, static_cast<float>(c.radius))
                      : nullptr;
    ASSERT_EQ(controller->ReframeOn(object), S_OK);
    VekMathPoint head;
    ASSERT_EQ(VekImmersiveServices::TrackerLocationPointInWord(0, head), S_OK);
    const VekMathVector away = head - c.centre;
    EXPECT_NEAR(std::hypot(away.GetX(), away.GetY()), c.expectedDistance, 1e-9);
    EXPECT_NEAR(head.GetZ(), c.head.GetZ(), 1e-9);  // user height = head height: no vertical move
    // Along the line from the head to the centre: the head's side is kept.
    const VekMathVector before = c.head - c.centre;
    // A zero cross product means that the horizontal directions before and after are parallel; the
    // positive dot product below then rules out the opposite side of the centre.
    EXPECT_NEAR(away.GetX() * before.GetY() - away.GetY() * before.GetX(), 0.0, 1e-6);
    EXPECT_GT(away.GetX() * before.GetX() + away.GetY() * before.GetY(), 0.0);
    if (object) object->Release();
  }
}

TEST_F(ContextTest, ReframeWithoutObjectFromTheIssueExample) {
  linked.Pose(0, 500, 0, 170);
  Context()->GetUser()->SetTransformation(At(0, 0, 170));
  ASSERT_EQ(controller->ReframeOn(nullptr), S_OK);
  // The head at x = 500 has to end 100 from the origin, so the context moves by 100 - 500 = -400.
  ExpectNear(Location(), At(-400, 0, 0));
}

TEST_F(ContextTest, ReframeAddsTheUserHeightAndAHeadAboveTheCentreOnlyMovesVertically) {
  const VekMathTransformation start = At(7, 8, 9);
  VekMathTransformation t = start;
  controller->SetInteractiveContextLocation(t);
  linked.Pose(0, 0, 0, 300);  // in the context: the world head is at (7, 8, 309)
  Context()->GetUser()->SetTransformation(At(0, 0, 179));  // user height 170 above the context
  // The sphere's centre lies straight below the world head, so the horizontal direction between
  // them has zero length. Normalising it would divide by zero, which is why the coefficients are
  // checked to be finite.
  Vek3DBagRep* object = Object(VekMathPoint(-10, -10, 0), VekMathPoint(10, 10, 0), VekMathPoint(7, 8, 0), 10);
  ASSERT_EQ(controller->ReframeOn(object), S_OK);
  const VekMathTransformation after = Location();
  double coef[12];
  after.GetCoef(coef);
  for (double v : coef) EXPECT_TRUE(std::isfinite(v));
  // The user stands at 179 in a context at 9, a height of 170. The world head at 309 must come
  // down to it, so the move is -139 in Z and nothing sideways.
  ExpectNear(after, At(0, 0, 170 - 309) * start);
  object->Release();
}

TEST_F(ContextTest, ReframeWithoutTheHeadMovesNothing) {
  linked.Pose(0, 500, 0, 170);
  // Tracker 0 is the head. While it is untracked the reframe has no position to work from and must
  // fail before it sets the context.
  linked.rig.Handle()->SetTrackerTracked(0, 0);
  EXPECT_EQ(controller->ReframeOn(nullptr), E_FAIL);
  EXPECT_EQ(Context()->SetTransformationCount(), 0);
}

TEST_F(ContextTest, ModelBoundingsOfARep) {
  Vek3DBagRep* object = Object(VekMathPoint(-20, 4, -7), VekMathPoint(60, 10, 3), VekMathPoint(1, 2, 3), 42);
  // Recognisable start values, so that the call with a null rep can be seen to leave all five
  // outputs alone.
  VekMathPoint sphere(9, 9, 9), box(9, 9, 9);
  float radius = -1;
  double size = -1, bottom = -1;
  controller->GetModelBoundings(nullptr, sphere, radius, box, size, bottom);
  EXPECT_EQ(sphere, VekMathPoint(9, 9, 9));
  EXPECT_EQ(box, VekMathPoint(9, 9, 9));
  EXPECT_EQ(radius, -1);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(bottom, -1);
  controller->GetModelBoundings(object, sphere, radius, box, size, bottom);
  EXPECT_EQ(sphere, VekMathPoint(1, 2, 3));
  EXPECT_EQ(radius, 42);
  // The middle of the box corners: (-20 + 60) / 2 = 20, (4 + 10) / 2 = 7, (-7 + 3) / 2 = -2. It
  // differs from the sphere's centre, so a mix-up of the two would show.
  ExpectNear(box, VekMathPoint(20, 7, -2));
  // X spans 60 + 20 = 80 and Y only 10 - 4 = 6.
  EXPECT_EQ(size, 80);  // the larger of the X and Y extents
  EXPECT_EQ(bottom, -7);
  object->Release();
}
