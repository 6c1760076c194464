// One frame of N manipulators each anchored to the right hand by a tracker
// component, beside a loop that queries the hand once per owner and places it;
// and one grid update over N children of an owner, beside a loop that
// computes the same row positions, places each child and takes the union of
// their boxes.
#include <cmath>
#include <vector>

#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoBench.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorGridGroupLayout.h"
#include "VekQoPositionAnchorToTrackerComponent.h"
#include "VekQoSceneController.h"
#include "VekViewer.h"
#include "VekXrSimRig.h"

namespace {

// A running scenario on the simulated rig and `n` manipulators.
struct World {
  VekApplication app{"Bench"};
  VekXrSimRig rig;
  VekViewer* viewer = new VekViewer();
  VekImmersiveSessionController* session = nullptr;
  std::vector<VekQoManipulator*> owners;
  explicit World(int n) {
    rig.ConnectHeadsetAndControllers();
    rig.Scenario()->Activate(viewer);
    session = VekImmersiveSessionController::GetInstance(1);
    for (int i = 0; i < n; ++i) owners.push_back(new VekQoManipulator("Owner", 0));
  }
  ~World() {
    for (VekQoManipulator* m : owners) m->Release();
    app.RunIdle();
    rig.Scenario()->Deactivate();
    app.RunIdle();
    viewer->Release();
  }
};

void BM_AnchorFrame(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  const VekMathTransformation offset(VekMathVector(0, 0, -0.1));
  for (VekQoManipulator* m : w.owners) {
    auto* anchor = new VekQoPositionAnchorToTrackerComponent("Anchor", 1);
    anchor->SetOffsetTransfoInLocalRef(offset);
    m->AddComponent(anchor);
    anchor->Release();
  }
  VekQoSceneController* scene = w.session->SceneController();
  double x = 0;
  VekQoBenchBeside(
      state,
      [&] {
        w.rig.SetPose(1, VekMathTransformation(VekMathVector(x += 0.001, 0, 0)));
        scene->ProcessAnimationStep(1.0 / 90);
      },
      [&] {
        w.rig.SetPose(1, VekMathTransformation(VekMathVector(x += 0.001, 0, 0)));
        for (VekQoManipulator* m : w.owners) {
          VekMathTransformation hand;
          if (SUCCEEDED(VekImmersiveServices::TrackerLocationTransfInWord(1, hand))) m->SetPosition(hand * offset, 1);
        }
      });
  if (w.owners.front()->Position().GetVector().GetX() <= 0) state.SkipWithError("the owners did not follow the hand");
}
BENCHMARK(BM_AnchorFrame)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// A grid update over N children of one owner: the grid moves each child and
// the owner's area follows. The baseline places twins of the same boxes, that
// belong to no owner, at the same rows, and takes the union of their boxes
// once, as the owner's area is.
void BM_GridUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w(n);
  std::vector<VekQoManipulator*> twins;
  for (int i = 0; i < n; ++i) twins.push_back(new VekQoManipulator("Twin", 0));
  const VekQoBox box(VekMathPoint(-1, -0.5, -0.5), VekMathVector(2, 0, 0), VekMathVector(0, 1, 0),
                     VekMathVector(0, 0, 1));
  auto* owner = new VekQoManipulator("Owner", 0);
  auto* grid = new VekQoManipulatorGridGroupLayout("Grid");
  grid->SetNbMaxOfElementsInDirection(10);
  grid->SetSpacing(0.1);
  owner->SetManipulatorLayout(grid);
  VekListPtrVekQoManipulator children;
  for (int i = 0; i < n; ++i) {
    w.owners[i]->GeometricalArea(1)->SetLayoutingBoundingBox(box);
    twins[i]->GeometricalArea(1)->SetLayoutingBoundingBox(box);
    children.Append(w.owners[i]);
  }
  owner->Add(children, 0);
  grid->Activate();
  // Each update spaces the children anew, so that every one of them moves,
  // as after a change of sizes.
  double spacing = 0.1, twinSpacing = 0.1;
  VekQoBox area;
  VekQoBenchBeside(
      state,
      [&] {
        grid->SetSpacing(spacing = 0.3 - spacing);
        grid->Update();
      },
      [&] {
        // The same rows written out: ten per row, rows one box high apart.
        twinSpacing = 0.3 - twinSpacing;
        int i = 0;
        VekQoBox all;
        for (VekQoManipulator* m : twins) {
          VekQoGeometricalArea* a = m->GeometricalArea(1);
          const VekQoBox b = a->LayoutingBoundingBox();
          const double column = i % 10, row = i / 10;
          m->SetPositionInFatherRef(
              VekMathTransformation(VekMathVector(-b.Corner().GetX() + column * (b.U().Norm() + twinSpacing),
                                                  b.Corner().GetY() - row * (b.V().Norm() + twinSpacing), 0)),
              0);
          all.Absorb(a->LayoutingBoundingBoxInWorldRef());
          ++i;
        }
        area = all;
      });
  const VekQoBox placed = owner->GeometricalArea(1)->LayoutingBoundingBox();
  if (std::fabs(placed.U().Norm() - area.U().Norm()) > 1e-9 || std::fabs(placed.V().Norm() - area.V().Norm()) > 1e-9)
    state.SkipWithError("the owner's area is not the union of the placed boxes");
  for (VekQoManipulator* m : twins) m->Release();
  owner->Release();
  grid->Release();
}
BENCHMARK(BM_GridUpdate)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
