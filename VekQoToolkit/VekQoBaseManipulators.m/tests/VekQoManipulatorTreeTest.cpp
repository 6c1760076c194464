/*
 * Checks manipulators as a tree: how poses and areas pass between parent and child, how children
 * are added and removed, and how behaviours, layouts and selection act on them. The tests build
 * small trees from logging manipulators, change one node and read the result from poses, counters
 * or the shared log. A child's move or new area reaches its parent as an event, on which the
 * parent recomputes its own area. The last tests cover the debug display and the release of a
 * whole tree, whose objects are gone only after idle passes.
 */
#include <gtest/gtest.h>

#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoMathServices.h"
#include "VekRepTreeDump.h"
#include "VekSUIElasticRep.h"

namespace {
typedef std::vector<std::string> Lines;
typedef ManipulatorFixture TreeTest;

// Turns about the z axis through the origin first and moves by (x, y, z) afterwards. The
// translation is therefore not turned: Turn(0.5, 10, 0, 0) takes the origin to (10, 0, 0).
VekMathTransformation Turn(double angle, double x, double y, double z) {
  VekMathTransformation r(angle, VekMathLine(VekMathPoint(0, 0, 0), VekMathVector(0, 0, 1)));
  return VekMathTransformation(VekMathVector(x, y, z)) * r;
}

// Compares the twelve coefficients within a tolerance, because a pose composed in a different
// order of products need not be equal to the last bit.
void ExpectSame(const VekMathTransformation& a, const VekMathTransformation& b) {
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(ca[i], cb[i], 1e-9) << "coefficient " << i;
}

// The point is a corner, not the centre: Cube(50, 1) spans 50 to 51 along x and 0 to 1 along y and
// z.
VekQoBox Cube(double x0, double size) {
  return VekQoBox(VekMathPoint(x0, 0, 0), VekMathVector(size, 0, 0), VekMathVector(0, size, 0),
                  VekMathVector(0, 0, size));
}

TEST_F(TreeTest, AChildFollowsItsParentAndKeepsItsPoseInTheFatherFrame) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* c = Make("C", false);
  VekMathTransformation P = Turn(0.5, 10, 0, 0), C = Turn(0.2, 0, 3, 0), D = Turn(-0.3, 0, 0, 7);
  p->SetPosition(P, 0);
  c->SetPosition(C, 0);
  ASSERT_EQ(p->Add(c, 0), S_OK);
  // The pose C was set before there was a parent. Add takes it as the pose in the parent's frame,
  // so the world pose becomes P * C.
  ExpectSame(c->Position(), P * C);
  EXPECT_EQ(c->Parent(), p);
  VekMathTransformation pifr = c->PositionInFatherRef();
  EXPECT_EQ(p->ApplyTransfo(D, 0), S_OK);
  // ApplyTransfo works in world space and so multiplies from the left. The child is carried along
  // by D, while its pose relative to the parent stays the same.
  ExpectSame(c->Position(), D * P * C);
  ExpectSame(c->PositionInFatherRef(), pifr);
}

TEST_F(TreeTest, APoseInTheFatherFrameIsTakenFromTheParentAndRecomputesItsAreaOnce) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* c = Make("C", false);
  VekMathTransformation P = Turn(0.5, 10, 0, 0), t = Turn(0.1, 1, 2, 3);
  p->SetPosition(P, 0);
  p->Add(c, 0);
  c->GeometricalArea(1)->SetLayoutingBoundingBox(Cube(0, 1));
  // Read after the setup, because setting the child's box can already have made the parent
  // recompute.
  int before = p->areaRecomputes;
  EXPECT_EQ(c->SetPositionInFatherRef(t, 0), S_OK);
  ExpectSame(c->Position(), P * t);
  ExpectSame(c->PositionInFatherRef(), t);
  // One move must give one recompute. A second would mean that the parent hears of the same change
  // twice.
  EXPECT_EQ(p->areaRecomputes - before, 1);
  EXPECT_EQ(c->updates, 0);
  c->SetPositionInFatherRef(Turn(0, 4, 0, 0), 1);  // its own flag: the child updates
  EXPECT_EQ(c->updates, 1);
}

TEST_F(TreeTest, ARefusedMoveChangesNothing) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* c = Make("C", false);
  p->Add(c, 0);
  c->SetPositionInFatherRef(Turn(0, 1, 0, 0), 0);
  VekMathTransformation pose = c->Position(), pifr = c->PositionInFatherRef();
  // From here on the manipulator's own hook vetoes moves, and that answer outweighs the flag
  // passed by the caller.
  c->shouldMove = S_FALSE;  // refused even though ok is 1
  EXPECT_EQ(c->SetPosition(Turn(0, 9, 9, 9), 1), E_FAIL);
  EXPECT_EQ(c->SetPositionInFatherRef(Turn(0, 5, 0, 0), 0), E_FAIL);
  ExpectSame(c->Position(), pose);
  ExpectSame(c->PositionInFatherRef(), pifr);
  VekMathTransformation out;
  EXPECT_EQ(c->SetPositionDelegation(Turn(0, 7, 0, 0), out), E_FAIL);
  // On refusal the out parameter receives the pose the manipulator still has, not the one asked
  // for, so a caller can carry on from it.
  ExpectSame(out, pose);
  EXPECT_EQ(c->updates, 0);
  c->shouldMove = S_OK;
  EXPECT_EQ(c->SetPositionDelegation(Turn(0, 7, 0, 0), out), S_OK);
  // p has not been moved from the identity, so the pose asked for and the resulting world pose can
  // be compared directly.
  ExpectSame(out, Turn(0, 7, 0, 0));
}

TEST_F(TreeTest, TheTreeRefusesNullsDuplicatesAndCycles) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B", false);
  LoggingManipulator* c = Make("C", false);
  EXPECT_EQ(a->Add(nullptr, 0), E_FAIL);
  EXPECT_EQ(a->Add(a, 0), E_FAIL);
  EXPECT_EQ(a->Add(b, 0), S_OK);
  EXPECT_EQ(a->Add(b, 0), E_FAIL);
  EXPECT_EQ(b->Add(c, 0), S_OK);
  // The tree is a over b over c. Letting c take a would close a ring, and a walk down the children
  // would find no end.
  EXPECT_EQ(c->Add(a, 0), E_FAIL);  // an ancestor
  EXPECT_EQ(c->Add(b, 0), E_FAIL);
  EXPECT_EQ(a->Remove(c, 0), E_FAIL);  // not a child of a
  EXPECT_EQ(a->Remove(VekUnicodeString("Nobody"), 0), E_FAIL);
  EXPECT_EQ(a->NbManips(), 1);
  // Indices start at 1, and 0 means that the name is not among the direct children: C is below B
  // and so does not count for a.
  EXPECT_EQ(a->ManipIndex("B"), 1);
  EXPECT_EQ(a->ManipIndex("C"), 0);
}

TEST_F(TreeTest, RemovingClearsTheParentOnlyWhenItIsThisManipulator) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  LoggingManipulator* c = Make("C", false);
  a->Add(c, 0);
  // Adding c to b does not take it off a's list. It now stands in both lists, and its parent is
  // the one that added it last.
  b->Add(c, 0);  // c's parent is now b
  EXPECT_EQ(a->Remove(c, 0), S_OK);
  // Leaving a's list must not cut the tie to b, so the parent is cleared only if it is the
  // manipulator doing the removing.
  EXPECT_EQ(c->Parent(), b);
  a->Add(c, 0);
  EXPECT_EQ(a->Parent(), nullptr);
  // The same rule for RemoveAll: b still lists c, but a has become the parent again and must
  // remain so.
  b->RemoveAll(0);
  EXPECT_EQ(c->Parent(), a);
}

TEST_F(TreeTest, ListsAndUpdateFlagsAnswerAsTheyShould) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* x = Make("X", false);
  LoggingManipulator* y = Make("Y", false);
  VekListPtrVekQoManipulator list;
  list.Append(x);
  // The null and the second x are passed over without failing the call, so four entries give two
  // children.
  list.Append(nullptr);
  list.Append(x);
  list.Append(y);
  EXPECT_EQ(p->Add(list, 0), S_OK);
  EXPECT_EQ(p->NbManips(), 2);
  // An unusual success code makes it visible that the list calls hand back what Update answers
  // when their flag is 1, even for an empty list.
  p->updateResult = S_FALSE;
  EXPECT_EQ(p->RemoveList(VekListValVekUnicodeString(), 1), S_FALSE);  // Update's result
  VekListValVekUnicodeString names;
  names.Append("Nobody");
  names.Append("X");
  EXPECT_EQ(p->RemoveList(names, 0), E_FAIL);  // the failed name, the rest still removed
  EXPECT_EQ(p->NbManips(), 1);
  // x comes back and y is still there. The child already present does not turn the answer into a
  // failure, and the names end at two.
  EXPECT_EQ(p->Add(list, 1), S_FALSE);
  EXPECT_EQ(p->ManipNameList().Size(), 2);
}

TEST_F(TreeTest, TheParentAreaIsTheUnionOfItsIncludedChildren) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* a = Make("A", false);
  LoggingManipulator* flat = Make("Flat", false);
  LoggingManipulator* out = Make("Out", false);
  a->GeometricalArea(1)->SetLayoutingBoundingBox(Cube(0, 2));
  // This box has no depth, as its third edge is zero. It must still count in the union.
  flat->GeometricalArea(1)->SetLayoutingBoundingBox(
      VekQoBox(VekMathPoint(5, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 0)));
  out->GeometricalArea(1)->SetLayoutingBoundingBox(Cube(50, 1));
  // Set before the child is added, so its box at 50 to 51 stays out of the union from the start.
  out->SetShouldBeIncludedInFatherGeomArea(0);
  EXPECT_EQ(out->SetShouldBeIncludedInFatherGeomArea(0), E_FAIL);  // unchanged
  p->Add(a, 0);
  p->Add(flat, 0);
  p->Add(out, 0);
  VekQoBox box = p->GeometricalArea(0)->LayoutingBoundingBox();
  // Along x the cube covers 0 to 2 and the flat box 5 to 6, so the union runs from 0 to 6. Along y
  // the cube's 0 to 2 covers the flat box's 0 to 1.
  EXPECT_NEAR(box.U().Norm(), 6.0, 1e-9);
  EXPECT_NEAR(box.V().Norm(), 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(p->LayoutWidth(), box.U().Norm());
  // A move of the excluded child is not listened to.
  int before = p->areaRecomputes;
  out->SetPositionInFatherRef(Turn(0, 1, 0, 0), 0);
  EXPECT_EQ(p->areaRecomputes, before);
  // RemoveAll keeps the box; Remove recomputes it.
  p->Remove(flat, 0);
  // With the flat box gone, only the cube's 0 to 2 remains.
  EXPECT_NEAR(p->GeometricalArea(0)->LayoutingBoundingBox().U().Norm(), 2.0, 1e-9);
  p->RemoveAll(0);
  EXPECT_NEAR(p->GeometricalArea(0)->LayoutingBoundingBox().U().Norm(), 2.0, 1e-9);
}

TEST_F(TreeTest, AChildThatLeavesIsNoLongerListenedTo) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* c = Make("C", false);
  auto* layout = new LoggingLayout(&log);
  p->SetManipulatorLayout(layout);
  // The manipulator keeps the layout alive from here, which is why its counter can still be read
  // below.
  layout->Release();
  // Repeats the cycle so that subscriptions left behind would add up: with the final Add they
  // would give four reactions to one change instead of one.
  for (int i = 0; i < 3; ++i) {
    p->Add(c, 0);
    p->Remove(c, 0);
  }
  p->Add(c, 0);
  int before = p->areaRecomputes, layoutBefore = layout->childAreaEvents;
  c->GeometricalArea(1)->SetLayoutingBoundingBox(Cube(0, 3));
  EXPECT_EQ(p->areaRecomputes - before, 1);
  EXPECT_EQ(layout->childAreaEvents - layoutBefore, 1);
}

TEST_F(TreeTest, AttachmentsAreRefusedTwiceAndStartWithTheState) {
  LoggingManipulator* m = Make("M");
  auto* a = new LoggingActivationBehavior(&log);
  auto* l = new LoggingLayout(&log);
  EXPECT_EQ(m->SetActivationBehavior(nullptr), E_FAIL);
  EXPECT_EQ(m->SetActivationBehavior(a), S_OK);
  EXPECT_EQ(m->SetActivationBehavior(a), E_FAIL);
  EXPECT_EQ(m->ActivationBehavior(), a);
  // The behaviour is given the manipulator's own area, not a copy of it.
  EXPECT_EQ(a->GeometricalArea(), m->GeometricalArea(0));
  EXPECT_EQ(m->SetManipulatorLayout(l), S_OK);
  EXPECT_EQ(m->SetManipulatorLayout(l), E_FAIL);
  EXPECT_EQ(l->Activity(), 0);  // deactivated manipulator
  m->Activate(1, 1);
  auto* a2 = new LoggingActivationBehavior(&log);
  log.Clear();
  EXPECT_EQ(m->SetActivationBehavior(a2), S_OK);
  // An activated manipulator does not run its activation behaviour; that starts when it goes to
  // sleep and waits to be activated again.
  EXPECT_EQ(a2->Activity(), 0);  // set on an activated manipulator: waits
  m->Sleep(1, 1);
  auto* l2 = new LoggingLayout(&log);
  EXPECT_EQ(m->SetManipulatorLayout(l2), S_OK);
  // The state decides at the moment of attaching: the first layout stayed idle on a deactivated
  // manipulator, while this one starts at once.
  EXPECT_EQ(l2->Activity(), 1);  // sleeping: at once
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{a, l, a2, l2}) o->Release();
}

TEST_F(TreeTest, AReplacedBehaviourIsStoppedBeforeItIsReleased) {
  LoggingManipulator* m = Make("M");
  m->Sleep(1, 1);
  auto* a = new LoggingActivationBehavior(&log);
  auto* p = new LoggingPositionBehavior(&log);
  m->SetActivationBehavior(a);
  m->SetPositionBehavior(p);
  EXPECT_EQ(a->Activity(), 1);
  auto* a2 = new LoggingActivationBehavior(&log);
  auto* p2 = new LoggingPositionBehavior(&log);
  log.Clear();
  m->SetActivationBehavior(a2);
  m->SetPositionBehavior(p2);
  // The old behaviour goes off before the new one goes on, so the two do not act on the
  // manipulator at the same time.
  EXPECT_EQ(log.lines, (Lines{"activation off", "activation on", "position off", "position on"}));
  EXPECT_EQ(a->Activity(), 0);
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{a, p, a2, p2}) o->Release();
}

TEST_F(TreeTest, ASelectionBehaviourTakesOverTheChildrensActivation) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* c1 = Make("C1", false);
  LoggingManipulator* c2 = Make("C2", false);
  auto* a1 = new LoggingActivationBehavior(&log);
  auto* a2 = new LoggingActivationBehavior(&log);
  c1->SetActivationBehavior(a1);
  c2->SetActivationBehavior(a2);
  p->Add(c1, 0);
  auto* s = new LoggingSelectionBehavior(&log);
  EXPECT_EQ(p->SetManipulatorSelectionBehavior(s), S_OK);
  // The selection behaviour now decides which child becomes active, so the child's own activation
  // behaviour is taken away. This holds for children already there and, as c2 shows, for those
  // added later.
  EXPECT_EQ(c1->ActivationBehavior(), nullptr);
  p->Add(c2, 0);
  EXPECT_EQ(c2->ActivationBehavior(), nullptr);
  EXPECT_EQ(s->ManipList().Size(), 2);
  // Removing a child also takes it off the selection behaviour's list, which would otherwise keep
  // offering a manipulator that has left.
  p->Remove(c1, 0);
  EXPECT_EQ(s->ManipList().Size(), 1);
  for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{a1, a2, s}) o->Release();
}

TEST_F(TreeTest, SelectionDelegationsSleepTheOtherChildren) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* a = Make("A", false);
  LoggingManipulator* b = Make("B", false);
  LoggingManipulator* c = Make("C", false);
  for (LoggingManipulator* m : {a, b, c}) p->Add(m, 0);
  EXPECT_EQ(p->SelectDelegation(nullptr), E_FAIL);
  EXPECT_EQ(p->SelectDelegation(b), S_OK);
  EXPECT_EQ(a->State(), VekQoManipulatorSleeping);  // whatever their state
  EXPECT_EQ(b->State(), VekQoManipulatorActivated);
  EXPECT_EQ(c->State(), VekQoManipulatorSleeping);
  // Gives the siblings different states, since preselecting treats them differently: a
  // preactivated sibling is put to sleep, an activated one keeps its state.
  a->Preactivate(0.5, 1);
  c->Activate(1, 1);
  EXPECT_EQ(p->PreSelectDelegation(b), S_OK);
  EXPECT_EQ(a->State(), VekQoManipulatorSleeping);  // was preactivated
  EXPECT_EQ(b->State(), VekQoManipulatorPreactivated);
  EXPECT_EQ(c->State(), VekQoManipulatorActivated);  // left alone
  // Ends the preselection of b alone; c is activated and must not be affected.
  EXPECT_EQ(p->PreSelectionEndedDelegation(), S_OK);
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(c->State(), VekQoManipulatorActivated);
}

TEST_F(TreeTest, EachTieReachesTheSubclass) {
  LoggingManipulator* m = Make("M");
  LoggingManipulator* c = Make("C", false);
  m->Add(c, 0);
  {
    // The delegates are asked for through the base class, the way a caller without knowledge of
    // the subclass would do it. The calls below must still arrive in the overrides of
    // LoggingManipulator.
    VekIQoActivationBehaviorDelegate_var a(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
    VekIQoChildsSelectionBehaviorDelegate_var s(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
    VekIQoPositionBehaviorDelegate_var p(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
    ASSERT_TRUE(a && s && p);
    EXPECT_EQ(a->GetImpl(), m);
    VekIQoActivationBehaviorDelegate_var again(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
    // A second request finds the existing adapter, so comparing delegate pointers is meaningful.
    EXPECT_EQ(again.Get(), a.Get());  // the adapter already linked
    a->ActivateDelegation();
    a->PreactivateDelegation(0.5);
    a->SleepDelegation();
    s->SelectDelegation(c);
    s->PreSelectDelegation(c);
    s->PreSelectionEndedDelegation();
    VekMathTransformation out;
    p->SetPositionDelegation(Turn(0, 1, 0, 0), out);
  }
  // Filtered to the lines of M, as selecting also makes C log its own hooks. Activating,
  // preactivating and sleeping log the delegation first and then the state change it leads to.
  EXPECT_EQ(log.With("M "), (Lines{"M ActivateDelegation", "M ActivateInternal mode 1 notify 1",
                                   "M PreactivateDelegation 0.500000", "M PreactivateInternal mode 1 notify 1",
                                   "M SleepDelegation", "M SleepInternal mode 1 notify 1", "M SelectDelegation C",
                                   "M PreSelectDelegation C", "M PreSelectionEndedDelegation",
                                   "M SetPositionDelegation"}));
}

TEST_F(TreeTest, ACascadeWalksTheChildrenItStartedWith) {
  LoggingManipulator* p = Make("P");
  LoggingManipulator* a = Make("A", false);
  LoggingManipulator* b = Make("B", false);
  LoggingManipulator* c = Make("C", false);
  for (LoggingManipulator* m : {a, b, c}) p->Add(m, 0);
  // Runs in the middle of the cascade, when a is put to sleep, and removes the siblings that have
  // not had their turn.
  a->onSleep = [&] {
    p->Remove(b, 0);
    p->Remove(c, 0);
  };
  p->Activate(1, 1);
  // Both were removed before the cascade reached them and yet were put to sleep. Walking the live
  // child list instead would skip them or use positions that no longer exist.
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(c->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(p->NbManips(), 1);
}

TEST_F(TreeTest, TheDebugLineRunsFromThePrimaryHandAndIsReused) {
  LoggingManipulator* m = Make("M");
  linked.Pose(VekImmersiveServices::PrimaryHandID(), 1, 2, 3);
  ASSERT_EQ(m->DisplayDebugPosition(), S_OK);
  Vek3DBagRep* line = m->RepDisplayer()->Rep("M_DisplayDebugPosition");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsAKindOf("VekSUIElasticRep"));
  EXPECT_NE(m->GeometricalArea(0), nullptr);
  m->DisplayDebugPosition();
  // The same pointer shows that the second call updated the existing line instead of replacing it.
  EXPECT_EQ(m->RepDisplayer()->Rep("M_DisplayDebugPosition"), line);
  EXPECT_EQ(m->HideDebugPosition(), S_OK);
  // Starts at 1, so that a query which leaves it untouched cannot pass for a hidden line.
  unsigned char visible = 1;
  m->RepDisplayer()->GetRepVisibility("M_DisplayDebugPosition", visible);
  EXPECT_EQ(visible, 0);
}

// The area's own displayer, which holds its debug boxes.
struct AreaDisplayer : VekQoGeometricalArea {
  // Naming the member through a derived struct gives a pointer to it even where the base class
  // does not let the test call it. The pointer's type belongs to the base class, so it can be
  // applied to a plain area.
  static constexpr VekIVRepDisplayer* (VekQoGeometricalArea::*Of)() = &AreaDisplayer::RepDisplayer;
};

// Without a reported hand the pose stays as it was, the identity: both boxes
// and the line from the world's origin to the manipulator are shown.
TEST(DebugLine, AnUnreportedHandStillShowsTheBoxesAndTheLine) {
  VekApplication* app = new VekApplication("App");
  ManipLog log;
  auto* m = new LoggingManipulator("M", &log);
  m->SetPosition(Turn(0, 10, 0, 0), 0);
  EXPECT_EQ(m->DisplayDebugPosition(), S_OK);  // no session: the hand is not reported
  VekIVRepDisplayer* boxes = (m->GeometricalArea(0)->*AreaDisplayer::Of)();
  VekIVRepDisplayer* displayer = m->RepDisplayer();
  for (auto [d, key] : {std::pair{boxes, "M_GeomArea_Debug_LayoutBox"}, {boxes, "M_GeomArea_Debug_ActivationBox"},
                        {displayer, "M_DisplayDebugPosition"}}) {
    ASSERT_NE(d->Rep(key), nullptr) << key;
    unsigned char visible = 0;
    d->GetRepVisibility(key, visible);
    EXPECT_EQ(visible, 1) << key;
  }
  // Mode 0: the activation box in blue.
  const std::string activation = VekDumpRepTree(boxes->Rep("M_GeomArea_Debug_ActivationBox"));
  EXPECT_NE(activation.find("6464C84B"), std::string::npos) << activation;
  const Vek3DBoundingSphere& line = displayer->Rep("M_DisplayDebugPosition")->GetBoundingElement();
  // The line runs from the origin to the manipulator at x = 10, so its centre lies at x = 5.
  EXPECT_NEAR(line.GetCenter().GetX(), 5.0, 1e-4);
  EXPECT_NEAR(line.GetCenter().GetY(), 0.0, 1e-4);
  m->Release();
  app->RunIdle();
  app->Release();
}

TEST_F(TreeTest, AReleasedTreeLeavesNothingAliveAfterIdle) {
  // What lives for the process (events, the recognizers' own) is made first.
  LoggingManipulator* warm = Make("Warm");
  warm->FollowDebugPosition();
  warm->SetPositionInFatherRef(Turn(0, 1, 0, 0), 0);
  // Empties the fixture's list, because the next line releases warm by hand.
  made.clear();
  warm->Release();
  for (int i = 0; i < 3; ++i) linked.app->RunIdle();
  // Taken after the idle passes, so that nothing of the warm-up still waiting for destruction is
  // counted in.
  long baseline = VekBaseUnknown::LiveObjectCount();
  {
    ManipLog local;
    auto* root = new LoggingManipulator("Root", &local);
    auto* child = new LoggingManipulator("Child", &local);
    auto* leaf = new LoggingManipulator("Leaf", &local);
    auto* a = new LoggingActivationBehavior(&local);
    auto* l = new LoggingLayout(&local);
    auto* s = new LoggingSelectionBehavior(&local);
    auto* k = new LoggingComponent("K", &local);
    leaf->SetActivationBehavior(a);
    root->SetManipulatorLayout(l);
    root->SetManipulatorSelectionBehavior(s);
    root->AddComponent(k);
    // The recognizer gets no Release from the test: the root takes care of it, and the final count
    // would show if it stayed behind.
    root->AddGestureRecognizer(new TestRecognizer(root, "R"));
    child->Add(leaf, 0);
    root->Add(child, 0);
    root->FollowDebugPosition();
    // Asked for twice on purpose: a second request must not leave anything behind that the release
    // of the tree misses.
    root->FollowDebugPosition();
    root->Sleep(1, 1);
    root->SetPosition(Turn(0.3, 1, 2, 3), 1);
    for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{a, l, s, k, leaf, child, root}) o->Release();
    // The idle passes stay inside the block because the objects hold a pointer to `local`, which
    // has to outlive them.
    for (int i = 0; i < 4; ++i) linked.app->RunIdle();
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), baseline);
}
}  // namespace
