// Manipulator moves and the closest-manipulator search: SetPosition of a root
// whose N children follow it, beside composing the same N poses by hand; and
// GetClosestManipulator over N manipulators, beside measuring the same N boxes.
#include <vector>

#include "VekApplication.h"
#include "VekQoBench.h"
#include "VekQoBox.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorsServices.h"
#include "VekQoMathServices.h"

namespace {

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }

// N manipulators with a unit-cube area each, in a row along X; with a root,
// they are its children.
struct ManipWorld {
  VekApplication app{"Bench"};
  VekQoManipulator* root = nullptr;
  VekListPtrVekQoManipulator list;
  ManipWorld(int n, bool withRoot) {
    if (withRoot) root = new VekQoManipulator("Root", 0);
    for (int i = 0; i < n; ++i) {
      auto* m = new VekQoManipulator("M", 0);
      m->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 0.5));
      m->SetPosition(At(2.0 * i, 0, 0), 0);
      if (root) {
        root->Add(m, 0);
        m->Release();
      } else {
        list.Append(m);
      }
    }
  }
  ~ManipWorld() {
    if (root) root->Release();
    for (int i = 1; i <= list.Size(); ++i) list[i]->Release();
    app.RunIdle();
    app.RunIdle();
  }
};

void BM_ManipulatorSetPosition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ManipWorld w(n, true);
  // The baseline composes the same world delta onto N poses and N boxes.
  std::vector<VekMathTransformation> poses(n);
  std::vector<VekQoBox> boxes(n, VekQoBox(VekMathPoint(0, 0, 0), 0.5));
  bool flip = false;
  VekQoBenchBeside(
      state,
      [&] {
        flip = !flip;
        w.root->SetPosition(At(flip ? 1.0 : 0.0, 0, 0), 0);
      },
      [&] {
        flip = !flip;
        VekMathTransformation delta = At(flip ? 1.0 : -1.0, 0, 0);
        for (int i = 0; i < n; ++i) {
          poses[i] = delta * poses[i];
          boxes[i].Apply(delta);
        }
        benchmark::DoNotOptimize(poses.data());
      });
}
BENCHMARK(BM_ManipulatorSetPosition)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

void BM_GetClosestManipulator(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ManipWorld w(n, false);
  const VekMathTransformation hand = At(n, 3, 0);
  std::vector<VekQoBox> boxes;
  for (int i = 1; i <= w.list.Size(); ++i)
    boxes.push_back(w.list[i]->GeometricalArea(0)->LayoutingBoundingBoxInWorldRef());
  VekQoBenchBeside(
      state, [&] { benchmark::DoNotOptimize(VekQoManipulatorsServices::GetClosestManipulator(hand, w.list)); },
      [&] {
        double best = -1.0;
        int at = 0;
        const VekMathPoint p = VekQoMathServices::Point(hand);
        for (int i = 0; i < n; ++i)
          if (double d = boxes[i].Distance(p); best < 0.0 || d < best) {
            best = d;
            at = i;
          }
        benchmark::DoNotOptimize(at);
      });
}
BENCHMARK(BM_GetClosestManipulator)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
