/*
 * Exercises the rep manipulators in a widget scene: the base one with named reps, position, view
 * offset, visibility states and offset animation, then the box, sphere and model ones built on it.
 * Open republishes protected members, so a test can set an offset and then read where the
 * displayer really put the local bag. Animation tests advance time by hand through Frame, so
 * nothing depends on a real clock. Fixture tests release their manipulator before calling
 * ExpectNothingLeft; a rep or animation still held at that point would make that check
 * meaningless.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vek3DBagRep.h"
#include "VekApplication.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekMathLine.h"
#include "VekQoBoxManipulator.h"
#include "VekQoGeometricalArea.h"
#include "VekQoKvxManipulator.h"
#include <filesystem>
#include <fstream>
#include "VekQoSphereManipulator.h"
#include "VekQoWidgetScene.h"
#include "VekSUIBoxRep.h"
#include "VekSUISphereRep.h"

namespace {
VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
// The angle is in radians, about the Z axis through the origin, so a placement multiplied on its
// right is swung around the origin.
VekMathTransformation TurnZ(double angle) {
  return VekMathTransformation(angle, VekMathLine(VekMathPoint(0, 0, 0), VekMathVector(0, 0, 1)));
}

// Compares all 12 coefficients, so a wrong rotation fails even when the translation agrees.
void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(ca[i], cb[i], 1e-9) << "coefficient " << i;
}

// The protected side, for the tests.
template <class M>
struct Open : M {
  using M::M;
  using M::SetViewOffset;
  using M::ViewOffset;
  using M::TransfoAnimator;
  using VekIVBaseCmd::RepDisplayer;
  // Where the reps stand.
  VekMathTransformation Placement() {
    // Read back from the displayer's first local bag rather than from the manipulator, so a
    // position that was stored but not applied is noticed.
    VekMathTransformation t;
    VekIVRepServices::GetBagRepTransfo(RepDisplayer()->GetLocalBagRep(0), t);
    return t;
  }
  // The displayer's root, above the local bag, carries the visibility of all reps.
  unsigned char Shown() { return RepDisplayer()->GetLocalBagRep(0)->GetParents().front()->IsHidden() ? 0 : 1; }
};
using RepManip = Open<VekQoRepManipulator>;

struct RepManipulatorTest : VekQoWidgetScene {};

Vek3DBagRep* NewBag() { return new Vek3DBagRep(); }
}  // namespace

TEST_F(RepManipulatorTest, AddAndRemoveRepsAnswerTheirRealOutcome) {
  {
    auto* m = new RepManip("M", 0);
    Vek3DBagRep* first = NewBag();
    // A successful add takes over the caller's reference: first is not released here, while the
    // refused second has to be.
    EXPECT_EQ(m->AddRep("a", first, 0), S_OK);
    Vek3DBagRep* second = NewBag();
    EXPECT_EQ(m->AddRep("a", second, 0), E_FAIL);  // the name is taken: the first stays, the second is ours
    EXPECT_EQ(m->Rep("a"), first);
    second->Release();
    EXPECT_EQ(m->AddRep("b", NewBag(), 1), S_OK);  // update 1: nothing to rebuild, the add's own answer

    VekListValVekUnicodeString none;
    // An empty list has nothing that can fail, so it succeeds.
    EXPECT_EQ(m->RemoveReps(none, 0), S_OK);
    VekListValVekUnicodeString names;
    names.Append("a");
    names.Append("absent");
    // The removal is not all or nothing: "a" is gone afterwards although "absent" made the call
    // fail.
    EXPECT_EQ(m->RemoveReps(names, 1), E_FAIL);  // a failure is not hidden by the update
    EXPECT_EQ(m->Rep("a"), nullptr);
    EXPECT_NE(m->Rep("b"), nullptr);
    EXPECT_EQ(m->RemoveRep("absent", 1), E_FAIL);
    EXPECT_EQ(m->AddRep("c", NewBag(), 0), S_OK);
    EXPECT_EQ(m->RemoveAllReps(0), S_OK);
    EXPECT_EQ(m->Rep("b"), nullptr);
    EXPECT_EQ(m->Rep("c"), nullptr);
    EXPECT_EQ(m->KvxRep("b"), nullptr);
    m->Release();
  }
  ExpectNothingLeft();
}

TEST_F(RepManipulatorTest, RepsStandAtPositionTimesViewOffsetInEitherOrder) {
  // T acts first, then P. The origin goes to (10, 0, 0), the quarter turn takes it to (0, 10, 0),
  // and the move by (1, 2, 3) ends at (1, 12, 3). With the factors swapped it would end at (11, 2,
  // 3).
  const VekMathTransformation P = At(1, 2, 3) * TurnZ(M_PI / 2), T = At(10, 0, 0);
  for (bool offsetFirst : {true, false}) {
    auto* m = new RepManip("M", 0);
    m->AddRep("a", NewBag(), 0);
    if (offsetFirst) {
      EXPECT_EQ(m->SetViewOffset(T), S_OK);
      EXPECT_EQ(m->SetPosition(P, 0), S_OK);
    } else {
      EXPECT_EQ(m->SetPosition(P, 0), S_OK);
      EXPECT_EQ(m->SetViewOffset(T), S_OK);
    }
    ExpectNear(m->Placement(), P * T);
    ExpectNear(m->Placement(), At(1, 12, 3) * TurnZ(M_PI / 2));
    m->Release();
  }
  ExpectNothingLeft();
}

TEST_F(RepManipulatorTest, RepsAreShownInEveryStateButDeactivated) {
  auto* m = new RepManip("M", 0);
  m->AddRep("a", NewBag(), 0);
  m->Activate(0, 0);
  EXPECT_EQ(m->Shown(), 1);
  m->Desactivate(0, 0);
  EXPECT_EQ(m->Shown(), 0);
  // A second Desactivate in a row must leave the manipulator able to show its reps again on
  // Preactivate.
  m->Desactivate(0, 0);
  m->Preactivate(0.5, 0);
  EXPECT_EQ(m->Shown(), 1);
  m->Desactivate(0, 0);
  m->Sleep(0, 0);
  EXPECT_EQ(m->Shown(), 1);
  m->Release();
  ExpectNothingLeft();
}

// Uses TEST instead of the fixture, because the fixture would supply the viewer whose absence
// matters here. The application is therefore made and released by hand, and has to outlive the
// manipulator.
TEST(RepManipulatorWithoutViewer, StateHooksStillSucceed) {
  // Without a current viewer the displayer has no visualisation: the hooks answer S_OK all the same.
  VekApplication* app = new VekApplication("App");
  auto* m = new RepManip("M", 0);
  EXPECT_EQ(m->Activate(0, 0), S_OK);
  EXPECT_EQ(m->State(), VekQoManipulatorActivated);
  EXPECT_EQ(m->Desactivate(0, 0), S_OK);
  EXPECT_EQ(m->State(), VekQoManipulatorDeactivated);
  // Unlike the state hooks, a view mode request reports failure here.
  EXPECT_EQ(m->SetViewMode(3), E_FAIL);
  m->Release();
  app->RunIdle();
  app->Release();
}

TEST_F(RepManipulatorTest, AnimatedOffsetEndsAtMoveTimesTheStartOffset) {
  auto* m = new RepManip("M", 0);
  m->AddRep("a", NewBag(), 0);
  m->SetViewOffset(At(0, 5, 0));
  // A zero duration is refused and the offset stays as it was, rather than jumping to the end.
  EXPECT_EQ(m->AnimateViewOffset(0.0f, At(1, 0, 0), "Slide"), E_FAIL);
  ExpectNear(m->ViewOffset(), At(0, 5, 0));

  ASSERT_EQ(m->AnimateViewOffset(1.0f, TurnZ(M_PI / 2), "Turn"), S_OK);
  // Frame(0) starts the animation's clock; the two steps of 500 ms then add up to the duration of
  // 1.0 second.
  Frame(0);
  Frame(500);
  Frame(500);
  // The move multiplies the start offset on the left, so the offset itself is swung around the
  // origin: (0, 5, 0) ends at (-5, 0, 0), turned by 90 degrees.
  ExpectNear(m->ViewOffset(), TurnZ(M_PI / 2) * At(0, 5, 0));
  // No position was set, so the placement is the offset alone.
  ExpectNear(m->Placement(), m->ViewOffset());

  // Stopped half-way: the offset stays where the last step left it.
  m->SetViewOffset(VekMathTransformation());
  ASSERT_EQ(m->AnimateViewOffset(1.0f, At(10, 0, 0), "Slide"), S_OK);
  Frame(0);
  Frame(500);
  EXPECT_EQ(m->StopAnimation(), S_OK);
  // 500 ms of 1000 is half of the 10 units; the frame that follows must not add the other half.
  ExpectNear(m->ViewOffset(), At(5, 0, 0));
  Frame(500);
  ExpectNear(m->ViewOffset(), At(5, 0, 0));
  m->Release();
  ExpectNothingLeft();
}

TEST_F(RepManipulatorTest, DestroyedMidAnimationNothingRunsLater) {
  auto* m = new RepManip("M", 0);
  m->AddRep("a", NewBag(), 0);
  ASSERT_EQ(m->AnimateViewOffset(1.0f, At(10, 0, 0), "Slide"), S_OK);
  Frame(0);
  Frame(300);
  m->Release();
  // The frames run well past the animation's planned end at 1000 ms, so both a middle step and the
  // final one would have had their chance to run.
  Frame(300);  // under ASan: a step reaching the dead manipulator would be caught here
  Frame(1000);
  EXPECT_EQ(viz->AnimationCount(), 0);
  ExpectNothingLeft();
}

namespace {
// The point is the lowest corner, not the centre: Cube(10, 0, 0, 1) spans 10 to 11 along X.
VekQoBox Cube(double x, double y, double z, double s) {
  return VekQoBox(VekMathPoint(x, y, z), VekMathVector(s, 0, 0), VekMathVector(0, s, 0), VekMathVector(0, 0, s));
}
// A tessellated sphere's box: within a few percent of [lo, hi] on each axis.
void ExpectAbout(const VekQoBox& box, double lo, double hi) {
  // The bounds hold the three minima first, then the three maxima: v[0] is the lowest X and v[3]
  // the highest. The tolerance scales with the size, so -3 to 3 allows 0.3.
  const VekQoBounds bounds(box);
  const double* v = bounds.v;
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], i < 3 ? lo : hi, 0.05 * (hi - lo)) << "bound " << i;
}
VekQoBox Flat(double w, double h) {
  return VekQoBox(VekMathPoint(0, 0, 0), VekMathVector(w, 0, 0), VekMathVector(0, h, 0), VekMathVector(0, 0, 0));
}
}  // namespace

TEST_F(RepManipulatorTest, BoxManipulatorDrawsAnyButTheAllZeroBox) {
  {
    auto* empty = new Open<VekQoBoxManipulator>("E", VekQoBox(), 0);
    EXPECT_EQ(empty->Rep(empty->BoxRepKey()), nullptr);
    EXPECT_EQ(empty->GeometricalArea(0), nullptr);  // not fitted
    EXPECT_EQ(empty->SetBox(Cube(0, 0, 0, 2)), S_OK);
    EXPECT_TRUE(empty->Rep(empty->BoxRepKey())->IsAKindOf("VekSUIBoxRep"));
    // S_FALSE tells that the box is the one already set.
    EXPECT_EQ(empty->SetBox(Cube(0, 0, 0, 2)), S_FALSE);
    EXPECT_EQ(empty->SetBox(Cube(1, 0, 0, 3)), S_OK);
    EXPECT_EQ(empty->GeometricalArea(0), nullptr);  // SetBox does not refit
    empty->Release();

    // One zero edge is still a box to draw. Built with it, the manipulator has both its rep and
    // its fitted area from the start.
    auto* flat = new Open<VekQoBoxManipulator>("F", Flat(4, 2), 0);
    ASSERT_NE(flat->Rep(flat->BoxRepKey()), nullptr);
    ASSERT_NE(flat->GeometricalArea(0), nullptr);
    EXPECT_EQ(flat->GeometricalArea(0)->LayoutingBoundingBox(), Flat(4, 2));
    flat->Release();
  }
  ExpectNothingLeft();
}

TEST_F(RepManipulatorTest, SphereManipulatorNeedsAPositiveRadius) {
  {
    auto* s = new Open<VekQoSphereManipulator>("S", 0.0f, 0);
    // A radius that is not positive is not kept as given: it reads back as -1, and no rep is made.
    EXPECT_EQ(s->Radius(), -1.0f);
    EXPECT_EQ(s->Rep(s->SphereRepKey()), nullptr);
    EXPECT_EQ(s->SetRadius(0.0f), S_FALSE);
    EXPECT_EQ(s->SetRadius(-2.0f), S_FALSE);
    // Every ordered comparison with NaN is false, so a guard written as "radius <= 0" would let it
    // through; the test has to be that the radius is positive.
    EXPECT_EQ(s->SetRadius(NAN), S_FALSE);
    EXPECT_EQ(s->SetRadius(3.0f), S_OK);
    EXPECT_EQ(s->Radius(), 3.0f);
    Vek3DBagRep* rep = s->Rep(s->SphereRepKey());
    ASSERT_NE(rep, nullptr);
    ExpectAbout(VekIVRepServices::GetRepBox(rep), -3, 3);  // at the origin
    EXPECT_EQ(s->SetRadius(3.0f), S_FALSE);
    s->Release();

    auto* fitted = new Open<VekQoSphereManipulator>("T", 1.0f, 0);
    ASSERT_NE(fitted->GeometricalArea(0), nullptr);
    ExpectAbout(fitted->GeometricalArea(0)->LayoutingBoundingBox(), -1, 1);
    fitted->Release();
  }
  ExpectNothingLeft();
}

TEST_F(RepManipulatorTest, ModelManipulatorReloadsOnAPathChangeAndRefitsOnAnOffset) {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char tmpl[] = "/tmp/vekkvxmanipXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  auto model = [&](const char* name, float r) {
    // One triangle with corners (-r, 0, 0), (r, 0, 0) and (0, r, 0): its highest X equals r, which
    // tells later which file was loaded.
    std::ofstream(root + "/" + name) << "kvx 1\nvertices 3\n" << -r << " 0 0\n" << r << " 0 0\n0 " << r
                                     << " 0\ntriangles 1\n0 1 2\n";
  };
  model("one.kvx", 1);
  model("two.kvx", 2);
  // Set before the manipulator is built, since its constructor already loads a model by bare file
  // name.
  setenv("VekGraphicPath", root.c_str(), 1);
  {
    auto* k = new Open<VekQoKvxManipulator>("K", "one.kvx", 0);
    EXPECT_EQ(k->RscPath(), VekUnicodeString("one.kvx"));
    Vek3DBagRep* first = k->Rep(k->KvxRepKey());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(k->KvxRep(k->KvxRepKey()), nullptr);
    EXPECT_EQ(k->SetRscPath(""), S_FALSE);
    EXPECT_EQ(k->SetRscPath("one.kvx"), S_FALSE);
    // The same pointer proves that setting an unchanged path did not rebuild the rep.
    EXPECT_EQ(k->Rep(k->KvxRepKey()), first);  // kept

    EXPECT_EQ(k->SetRscPath("two.kvx"), S_OK);  // reloaded
    ASSERT_NE(k->KvxRep(k->KvxRepKey()), nullptr);
    EXPECT_NEAR(VekQoBounds(k->GeometricalArea(0)->LayoutingBoundingBox()).v[3], 2, 1e-6);

    // An offset refits the area to everything in the local bag (measured in its own frame).
    EXPECT_EQ(k->AddRep("extra", new VekSUIBoxRep(Cube(10, 0, 0, 1)), 0), S_OK);
    // Adding a rep does not refit: the highest X is still the model's 2, although the new cube
    // reaches 11.
    EXPECT_NEAR(VekQoBounds(k->GeometricalArea(0)->LayoutingBoundingBox()).v[3], 2, 1e-6);
    EXPECT_EQ(k->SetViewOffset(At(7, 0, 0)), S_OK);
    // The union of the model's -2 to 2 and the cube's 10 to 11 is -2 to 11. The offset of 7 does
    // not show in it.
    const VekQoBounds all(k->GeometricalArea(0)->LayoutingBoundingBox());
    EXPECT_NEAR(all.v[0], -2, 1e-6);
    EXPECT_NEAR(all.v[3], 11, 1e-6);

    // An unreadable file keeps an empty model rep, and the add's outcome.
    EXPECT_EQ(k->SetRscPath("missing.kvx"), S_OK);
    EXPECT_NE(k->Rep(k->KvxRepKey()), nullptr);
    k->Release();
  }
  unsetenv("VekGraphicPath");
  std::filesystem::remove_all(root);
  ExpectNothingLeft();
}
