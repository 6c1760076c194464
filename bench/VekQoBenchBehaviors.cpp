// Behaviours on the hand's path: one hand move heard by N contact-activated
// manipulators, beside testing the same N boxes by hand; and one move heard by
// a closest-child selection over N children, beside the same nearest search.
#include <vector>

#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoBench.h"
#include "VekQoBox.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoMathServices.h"
#include "VekViewer.h"
#include "VekXrSimRig.h"

namespace {

VekMathTransformation At(double x) { return VekMathTransformation(VekMathVector(x, 0, 0)); }

// A running scenario with the router registered, and N sleeping manipulators
// with a unit cube each in a row along X, under a root when asked.
struct BehaviorWorld {
  // Declared first, so it is built before the rig and destroyed after it.
  VekApplication app{"Bench"};
  VekXrSimRig rig;
  VekViewer* viewer = new VekViewer();
  VekImmersiveNotificationRouter* router = nullptr;
  VekQoManipulator* root = nullptr;
  std::vector<VekQoManipulator*> manips;
  BehaviorWorld(int n, bool withRoot) {
    rig.ConnectHeadsetAndControllers();
    rig.Scenario()->Activate(viewer);
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
    router->Register(IVIDeviceHandle_var(rig.Handle()));
    if (withRoot) root = new VekQoManipulator("Root", 0);
    // Element i of manips stands at x = 2i, so neighbouring unit cubes leave a gap of 1 and an
    // index into Boxes() is also the child's place in the row.
    for (int i = 0; i < n; ++i) {
      auto* m = new VekQoManipulator("M", 0);
      m->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 0.5));
      if (root) root->Add(m, 0);
      m->SetPosition(At(2.0 * i), 0);
      m->Sleep(1, 0);
      manips.push_back(m);
    }
  }
  // The manipulators and the root are given up and get an idle pass while the router is still
  // registered and the scenario still active. The viewer goes last, after the scenario activated
  // with it has been deactivated and another idle pass has run.
  ~BehaviorWorld() {
    for (VekQoManipulator* m : manips) m->Release();
    if (root) root->Release();
    app.RunIdle();
    router->UnRegister();
    rig.Scenario()->Deactivate();
    app.RunIdle();
    viewer->Release();
  }
  // Copies the boxes by value in the order of manips, so the baselines search a plain array and
  // the manipulators are not asked during the timing.
  std::vector<VekQoBox> Boxes() const {
    std::vector<VekQoBox> boxes;
    for (VekQoManipulator* m : manips) boxes.push_back(m->GeometricalArea(0)->ActivationBox());
    return boxes;
  }
};

void BM_ContactActivationHandMove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BehaviorWorld w(n, false);
  for (VekQoManipulator* m : w.manips) {
    auto* b = new VekQoContactActivationBehavior("Contact");
    b->SetAtomicID(1);
    m->SetActivationBehavior(b);
    b->Release();
  }
  const std::vector<VekQoBox> boxes = w.Boxes();
  // Both lambdas advance this one x, so it keeps growing and each pose differs from the one
  // before. A thousand calls, from either side, move it by 1, the width of a cube.
  double x = 0.0;
  VekQoBenchBeside(
      state, [&] { w.rig.SetPose(1, At(x += 0.001)); },
      [&] {
        const VekMathPoint p(x += 0.001, 0, 0);
        int inside = 0;
        for (const VekQoBox& box : boxes) inside += box.Distance(p) == 0.0;
        benchmark::DoNotOptimize(inside);
      });
}
BENCHMARK(BM_ContactActivationHandMove)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

void BM_ClosestChildSelectionHandMove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BehaviorWorld w(n, true);
  auto* b = new VekQoClosestChildsSelectionBehavior("Closest");
  b->SetAtomicID(1);
  w.root->SetManipulatorSelectionBehavior(b);
  b->Release();
  // b is still used after its creator's reference is released, so this call counts on the root
  // holding one.
  b->Activate();
  const std::vector<VekQoBox> boxes = w.Boxes();
  double x = 0.0;
  VekQoBenchBeside(
      state, [&] { w.rig.SetPose(1, At(x += 0.001)); },
      [&] {
        const VekMathPoint p(x += 0.001, 3, 0);
        // Below zero means no box measured yet, so the first box is taken at whatever distance.
        // After that only a strictly smaller distance wins: with 2.5 and 2.5 the index stays 0.
        double best = -1.0;
        int at = 0;
        for (int i = 0; i < n; ++i)
          if (double d = boxes[i].Distance(p); best < 0.0 || d < best) {
            best = d;
            at = i;
          }
        benchmark::DoNotOptimize(at);
      });
}
BENCHMARK(BM_ClosestChildSelectionHandMove)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
