#include <gtest/gtest.h>

#include <string>

#include "IVIRepServices.h"
#include "Vek3DBagRep.h"
#include "VekApplication.h"
#include "VekFrmLayout.h"
#include "VekHashDico.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekQoLinkedRig.h"
#include "VekQoTestWatch.h"
#include "VekVizViewer.h"

namespace {
// The displayer's protected operations, for the tests.
class OpenDisplayer : public VekIVRepDisplayer {
public:
  using VekIVRepDisplayer::VekIVRepDisplayer;
  using VekIVRepDisplayer::AddRepToRep;
  using VekIVRepDisplayer::GetInternalRootBagRep;
  using VekIVRepDisplayer::GetTrackerBagRep;
  using VekIVRepDisplayer::GetTrackersRootBagRep;
};

// A session on the simulated rig (router made first), shown in the current window's viewer.
struct RepDisplayerTest : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  VekVizViewer* viz = VekImmersiveServices::GetCurrentVizViewer();

  ~RepDisplayerTest() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // The process-wide objects a displayer comes to use (the rep services, the
  // gesture events its hand recognizers dispatch), made before counting.
  static void TouchProcessObjects() {
    IVIRepServices::GetInstance();
    VekIVGestureRecognizer::GesturePossibleEvent();
    VekIVGestureRecognizer::GesturePerformedEvent();
  }
  static const Vek4x4Matrix* MatrixOf(Vek3DBagRep* bag) { return bag ? bag->GetMatrix() : nullptr; }
};

Vek4x4Matrix Translation(float x, float y, float z) {
  return Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                      VekMathVectorf(x, y, z));
}
}  // namespace

// The viewer shows the attached rep; the root under it holds the container bags.
TEST_F(RepDisplayerTest, RepsHangInTheirContainerBagsUnderTheViewersScene) {
  OpenDisplayer* d = new OpenDisplayer(VekUnicodeString("Owner"));
  ASSERT_EQ(viz->GetScene().Size(), 1);
  Vek3DBagRep* root = d->GetInternalRootBagRep();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetParents().size(), 1u);
  EXPECT_EQ(root->GetParents()[0], viz->GetScene()[1]);
  EXPECT_EQ(root->GetChildren()->Size(), 0);  // containers come on first use

  Vek3DBagRep* local = new Vek3DBagRep();
  Vek3DBagRep* world = new Vek3DBagRep();
  Vek3DBagRep* anchored = new Vek3DBagRep();
  ASSERT_EQ(d->AddRep("local", local), S_OK);
  ASSERT_EQ(d->AddRepToWorld("world", world), S_OK);
  ASSERT_EQ(d->AnchorToTracker("anchored", 1, anchored), S_OK);
  EXPECT_EQ(local->GetParents()[0], d->GetLocalBagRep(0));
  EXPECT_EQ(world->GetParents()[0], d->GetWorldBagRep(0));
  EXPECT_EQ(anchored->GetParents()[0], d->GetTrackerBagRep(1, 0));
  EXPECT_EQ(d->GetTrackerBagRep(1, 0)->GetParents()[0], d->GetTrackersRootBagRep(0));
  EXPECT_EQ(root->GetChildren()->Size(), 3);
  EXPECT_EQ(d->Rep("LocalBagRep"), d->GetLocalBagRep(0));  // the keys share the name space
  EXPECT_EQ(d->Rep("1"), d->GetTrackerBagRep(1, 0));
  EXPECT_EQ(local->GetRefCount(), 1u);  // the bag took the creation reference

  Watch watch(anchored);
  d->Release();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(viz->GetScene().Size(), 0);
}

TEST_F(RepDisplayerTest, NamesAreUniqueWhileTheirRepLives) {
  VekIVRepDisplayer* d = new VekIVRepDisplayer();
  Vek3DBagRep* first = new Vek3DBagRep();
  Vek3DBagRep* second = new Vek3DBagRep();
  ASSERT_EQ(d->AddRep("ball", first), S_OK);
  EXPECT_EQ(d->AddRep("ball", second), E_FAIL);
  EXPECT_EQ(d->AddRepToWorld("ball", second), E_FAIL);
  EXPECT_EQ(d->AnchorToTracker("ball", 2, second), E_FAIL);
  EXPECT_EQ(d->Rep("ball"), first);
  EXPECT_TRUE(second->GetParents().empty());
  EXPECT_EQ(d->AddRep("other", nullptr), E_FAIL);

  Vek3DBagRep* out = second;
  EXPECT_EQ(d->GetRep("nothing", out), E_FAIL);
  EXPECT_EQ(out, second);
  EXPECT_EQ(d->Rep("nothing"), nullptr);

  ASSERT_EQ(d->RemoveAndDestroyRep("ball"), S_OK);
  EXPECT_EQ(d->RemoveAndDestroyRep("ball"), E_FAIL);
  EXPECT_EQ(d->AddRep("ball", second), S_OK);  // free again after the destroy
  ASSERT_EQ(d->GetRep("ball", out), S_OK);
  EXPECT_EQ(out, second);

  // A rep destroyed elsewhere frees its name too.
  Vek3DBagRep* third = new Vek3DBagRep();
  second->Destroy();
  EXPECT_EQ(d->Rep("ball"), nullptr);
  EXPECT_EQ(d->AddRep("ball", third), S_OK);
  d->Release();
}

// The displayer's own keys are refused in the owner's adds; names that only look like them are not.
TEST_F(RepDisplayerTest, TheDisplayersKeysAreRefused) {
  OpenDisplayer* d = new OpenDisplayer();
  for (const char* key : {"LocalBagRep", "WorldBagRep", "TrackerRootBagRep", "0", "1", "4294967295"}) {
    Vek3DBagRep* rep = new Vek3DBagRep();
    EXPECT_EQ(d->AddRep(key, rep), E_FAIL) << key;
    EXPECT_EQ(d->AnchorToTracker(key, 5, rep), E_FAIL) << key;
    rep->Release();
  }
  for (const char* name : {"01", "1a", "-1", "4294967296", "localbagrep"}) {
    Vek3DBagRep* rep = new Vek3DBagRep();
    EXPECT_EQ(d->AddRep(name, rep), S_OK) << name;
  }
  EXPECT_EQ(d->GetTrackerBagRep(5, 0), nullptr);
  d->Release();
}

// A failed add leaves the name free and the caller's rep untouched.
TEST_F(RepDisplayerTest, AFailedAddLeavesTheNameFree) {
  OpenDisplayer* d = new OpenDisplayer();
  Vek3DBagRep* rep = new Vek3DBagRep();
  EXPECT_EQ(d->AddRepToRep("child", rep, "no parent"), E_FAIL);
  EXPECT_EQ(d->Rep("child"), nullptr);

  // No bag to be had: the local bag cannot be made (the weak reference can).
  VekBaseUnknown::FailNextAllocations(1, 1);
  EXPECT_EQ(d->AddRep("child", rep), E_FAIL);
  EXPECT_EQ(d->Rep("child"), nullptr);
  EXPECT_EQ(d->GetLocalBagRep(0), nullptr);

  // The bag refuses the rep: it hangs there already under another name.
  ASSERT_EQ(d->AddRep("child", rep), S_OK);
  EXPECT_EQ(d->AddRep("again", rep), E_FAIL);
  EXPECT_EQ(d->Rep("again"), nullptr);

  Vek3DBagRep* grandChild = new Vek3DBagRep();
  ASSERT_EQ(d->AddRepToRep("grandchild", grandChild, "child"), S_OK);
  EXPECT_EQ(grandChild->GetParents()[0], rep);
  d->Release();
}

TEST_F(RepDisplayerTest, RemovingAndDestroying) {
  VekIVRepDisplayer* d = new VekIVRepDisplayer();
  Vek3DBagRep* kept = new Vek3DBagRep();
  Vek3DBagRep* gone = new Vek3DBagRep();
  d->AddRep("kept", kept);
  d->AddRepToWorld("gone", gone);
  Watch keptWatch(kept), goneWatch(gone);

  EXPECT_EQ(d->RemoveRep("kept"), kept);  // forgotten, still shown in its bag
  EXPECT_EQ(d->RemoveRep("kept"), nullptr);
  EXPECT_EQ(kept->GetParents()[0], d->GetLocalBagRep(0));
  EXPECT_EQ(kept->IsHidden(), 0);
  EXPECT_EQ(d->RemoveAndDestroyRep("gone"), S_OK);
  EXPECT_FALSE(goneWatch.Alive());

  Vek3DBagRep* oldLocal = d->GetLocalBagRep(0);
  Watch localWatch(oldLocal);
  EXPECT_EQ(d->RemoveAndDestroyAllReps(), S_OK);
  EXPECT_FALSE(localWatch.Alive());
  EXPECT_FALSE(keptWatch.Alive());
  EXPECT_EQ(d->GetLocalBagRep(0), nullptr);
  EXPECT_EQ(d->GetWorldBagRep(0), nullptr);

  Vek3DBagRep* fresh = new Vek3DBagRep();
  ASSERT_EQ(d->AddRep("kept", fresh), S_OK);
  Vek3DBagRep* local = d->GetLocalBagRep(0);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(fresh->GetParents()[0], local);
  d->Release();
}

// Only a create flag of exactly 1 makes a container bag.
TEST_F(RepDisplayerTest, CreateFlagOfTwoDoesNotCreate) {
  OpenDisplayer* d = new OpenDisplayer();
  EXPECT_EQ(d->GetLocalBagRep(2), nullptr);
  EXPECT_EQ(d->GetWorldBagRep(2), nullptr);
  EXPECT_EQ(d->GetTrackerBagRep(1, 2), nullptr);
  EXPECT_EQ(d->GetTrackersRootBagRep(2), nullptr);
  Vek3DBagRep* local = d->GetLocalBagRep(1);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(d->GetLocalBagRep(2), local);
  EXPECT_EQ(d->GetLocalBagRep(1), local);
  d->Release();
}

TEST_F(RepDisplayerTest, VisibilityAndViewModes) {
  OpenDisplayer* d = new OpenDisplayer();
  Vek3DBagRep* rep = new Vek3DBagRep();
  d->AddRep("rep", rep);
  unsigned char visible = 7;
  ASSERT_EQ(d->GetRepVisibility("rep", visible), S_OK);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(d->SetRepVisibility("rep", 2), S_OK);  // anything but 1 hides
  ASSERT_EQ(d->GetRepVisibility("rep", visible), S_OK);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(d->SetRepVisibility("rep", 1), S_OK);
  EXPECT_EQ(rep->IsHidden(), 0);
  EXPECT_EQ(d->SetRepVisibility("none", 1), E_FAIL);
  EXPECT_EQ(d->GetRepVisibility("none", visible), E_FAIL);

  EXPECT_EQ(d->SetAllRepsVisibility(0), S_OK);
  EXPECT_EQ(d->GetInternalRootBagRep()->IsHidden(), 1);
  EXPECT_EQ(d->SetAllRepsVisibility(1), S_OK);
  EXPECT_EQ(d->GetInternalRootBagRep()->IsHidden(), 0);

  EXPECT_EQ(d->SetViewMode(3), S_OK);
  EXPECT_EQ(IVIRepServices::GetInstance()->Log().back(), "view 3");
  VekFrmLayout::SetCurrentLayout(nullptr);  // no current viewer now
  EXPECT_EQ(d->SetViewMode(4), E_FAIL);
  EXPECT_EQ(IVIRepServices::GetInstance()->Log().back(), "view 3");
  d->Release();
  VekFrmLayout::SetCurrentLayout(layout);
}

// Without a viewer at construction: names, bags and lookups work, nothing is shown.
TEST_F(RepDisplayerTest, WithoutAViewerNothingIsShown) {
  VekFrmLayout::SetCurrentLayout(nullptr);
  TouchProcessObjects();
  const long before = VekBaseUnknown::LiveObjectCount();
  OpenDisplayer* d = new OpenDisplayer();
  VekFrmLayout::SetCurrentLayout(layout);  // too late: the visualisation is not retried
  EXPECT_EQ(d->GetInternalRootBagRep(), nullptr);
  Vek3DBagRep* rep = new Vek3DBagRep();
  Vek3DBagRep* world = new Vek3DBagRep();
  Vek3DBagRep* anchored = new Vek3DBagRep();
  EXPECT_EQ(d->AddRep("rep", rep), S_OK);
  EXPECT_EQ(d->AddRepToWorld("world", world), S_OK);
  EXPECT_EQ(d->AnchorToTracker("anchored", 1, anchored), S_OK);
  EXPECT_EQ(d->Rep("rep"), rep);
  EXPECT_EQ(rep->GetParents()[0], d->GetLocalBagRep(0));
  EXPECT_EQ(d->SetAllRepsVisibility(1), E_FAIL);
  EXPECT_EQ(d->SetViewMode(8), E_FAIL);
  unsigned char visible = 0;
  EXPECT_EQ(d->GetRepVisibility("rep", visible), S_OK);
  EXPECT_EQ(viz->GetScene().Size(), 0);

  // The container bags hang in no bag: they go with the displayer all the same.
  Watch watch(rep);
  EXPECT_EQ(d->RemoveAndDestroyAllReps(), S_OK);
  EXPECT_FALSE(watch.Alive());
  d->AddRep("rep", new Vek3DBagRep());
  d->Release();
  linked.app->RunIdle();  // the hand recognizers go on the router's idle pass
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST_F(RepDisplayerTest, LiveObjectsComeBackAfterTheDisplayer) {
  TouchProcessObjects();
  linked.Pose(1, 0, 0, 0);  // and the device's own events
  const long before = VekBaseUnknown::LiveObjectCount();
  VekIVRepDisplayer* d = new VekIVRepDisplayer(VekUnicodeString("Owner"));
  d->AddRep("a", new Vek3DBagRep());
  d->AddRepToWorld("b", new Vek3DBagRep());
  d->AnchorToTracker("c", 1, new Vek3DBagRep());
  d->AnchorToTracker("d", 2, new Vek3DBagRep());
  linked.Pose(1, 1, 2, 3);
  linked.Pose(1, 1, 2, 4);
  d->Release();
  linked.app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

// The primary and secondary hands' bags follow their hands; the head's bag never moves.
TEST_F(RepDisplayerTest, TrackerBagsFollowTheHands) {
  OpenDisplayer* d = new OpenDisplayer();
  d->AnchorToTracker("right", VekImmersiveServices::RightHandID(), new Vek3DBagRep());
  d->AnchorToTracker("left", VekImmersiveServices::LeftHandID(), new Vek3DBagRep());
  d->AnchorToTracker("head", VekImmersiveServices::HeadID(), new Vek3DBagRep());
  Vek3DBagRep* right = d->GetTrackerBagRep(1, 0);
  Vek3DBagRep* left = d->GetTrackerBagRep(2, 0);
  Vek3DBagRep* head = d->GetTrackerBagRep(0, 0);

  linked.Pose(1, 1, 2, 3);
  ASSERT_NE(MatrixOf(right), nullptr);
  EXPECT_EQ(*MatrixOf(right), Translation(1, 2, 3));
  EXPECT_EQ(MatrixOf(left), nullptr);  // a hand not reported leaves its bag

  linked.Pose(0, 4, 5, 6);
  EXPECT_EQ(MatrixOf(head), nullptr);
  linked.Pose(2, -1, 0, 0);
  linked.Pose(1, 7, 8, 9);
  ASSERT_NE(MatrixOf(left), nullptr);
  EXPECT_EQ(*MatrixOf(left), Translation(-1, 0, 0));
  EXPECT_EQ(*MatrixOf(right), Translation(7, 8, 9));
  EXPECT_EQ(MatrixOf(head), nullptr);

  // The local bag is the owner's to move.
  d->AddRep("local", new Vek3DBagRep());
  linked.Pose(1, 0, 0, 1);
  EXPECT_EQ(MatrixOf(d->GetLocalBagRep(0)), nullptr);
  d->Release();
}

// A recognizer's own displayer goes with the recognizer.
TEST_F(RepDisplayerTest, RecognizersDisplayerIsReleasedWithIt) {
  struct Recognizer : VekIVGestureRecognizer {
    Recognizer() : VekIVGestureRecognizer(nullptr, "Recognizer") {}
    using VekIVGestureRecognizer::DestroyRepDisplayer;
    using VekIVGestureRecognizer::RepDisplayer;
  };
  Recognizer* r = new Recognizer();
  VekIVRepDisplayer* first = r->RepDisplayer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(r->RepDisplayer(), first);
  Watch firstWatch(first);
  r->DestroyRepDisplayer();
  EXPECT_FALSE(firstWatch.Alive());
  VekIVRepDisplayer* second = r->RepDisplayer();
  ASSERT_NE(second, nullptr);
  second->AddRep("rep", new Vek3DBagRep());
  Watch secondWatch(second);
  r->Release();
  linked.app->RunIdle();
  EXPECT_FALSE(secondWatch.Alive());
}

// No router at the first anchor: the tracker bags never follow, even once a router exists.
TEST(VekIVRepDisplayerWithoutRouter, TrackerBagsNeverFollow) {
  VekQoLinkedRig linked(false);
  OpenDisplayer* d = new OpenDisplayer();
  d->AnchorToTracker("right", 1, new Vek3DBagRep());
  linked.LinkRouter();
  linked.Pose(1, 1, 2, 3);
  EXPECT_EQ(d->GetTrackerBagRep(1, 0)->GetMatrix(), nullptr);
  d->Release();
}
