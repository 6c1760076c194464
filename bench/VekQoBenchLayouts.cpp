// One frame of N manipulators each anchored to the right hand by a tracker
// component, beside a loop that queries the hand once per owner and places it;
// and one grid update over N children, beside a loop that computes the same
// row positions and places each child.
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

void BM_GridUpdate(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  const VekQoBox box(VekMathPoint(-1, -0.5, -0.5), VekMathVector(2, 0, 0), VekMathVector(0, 1, 0),
                     VekMathVector(0, 0, 1));
  auto* grid = new VekQoManipulatorGridGroupLayout("Grid");
  grid->SetNbMaxOfElementsInDirection(10);
  grid->SetSpacing(0.1);
  for (VekQoManipulator* m : w.owners) {
    m->GeometricalArea(1)->SetLayoutingBoundingBox(box);
    grid->Add(m, 0);
  }
  grid->Activate();
  VekQoBenchBeside(
      state, [&] { grid->Update(); },
      [&] {
        // The same rows written out: ten per row, 2.1 apart, rows 1.1 apart.
        int i = 0;
        for (VekQoManipulator* m : w.owners) {
          const VekQoBox b = m->GeometricalArea(1)->LayoutingBoundingBox();
          const double column = i % 10, row = i / 10;
          m->SetPositionInFatherRef(
              VekMathTransformation(VekMathVector(-b.Corner().GetX() + column * (b.U().Norm() + 0.1),
                                                  b.Corner().GetY() - row * (b.V().Norm() + 0.1), 0)),
              0);
          ++i;
        }
      });
  grid->Release();
}
BENCHMARK(BM_GridUpdate)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
