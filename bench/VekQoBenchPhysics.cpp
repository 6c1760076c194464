// One world tick over N registered box colliders spread on a line (each
// overlaps its neighbours), all of one category or with half filtered out,
// beside a hand-written double loop over the same world boxes and category
// flags. "frame_share" is the tick's part of an 11.1 ms frame.
#include <vector>

#include "VekApplication.h"
#include "VekImmersiveSessionController.h"
#include "VekQoBench.h"
#include "VekQoBoxColliderComponent.h"
#include "VekQoManipulator.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoSceneController.h"

namespace {

void BM_WorldTick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool halfFiltered = state.range(1) != 0;
  VekApplication app("Bench");
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  VekQoPhysicsWorld* world = session->SceneController()->PhysicsWorld();
  std::vector<VekQoManipulator*> owners;
  std::vector<VekQoBox> boxes;
  std::vector<char> tested;
  const VekQoBox cube(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1));
  for (int i = 0; i < n; ++i) {
    auto* m = new VekQoManipulator("Owner", 0);
    m->SetPosition(VekMathTransformation(VekMathVector(0.6 * i, 0, 0)), 0);
    auto* body = new VekQoBoxColliderComponent("Body", cube);
    const bool inCategory = !halfFiltered || i % 2 == 0;
    body->AddCategory(inCategory ? "K" : "Other");
    body->AddOverlapCategory("K");
    m->AddComponent(body);
    body->Activate();
    body->Release();
    owners.push_back(m);
    VekQoBox b(cube);
    b.Apply(m->Position());
    boxes.push_back(b);
    tested.push_back(inCategory);
  }
  int sink = 0;
  const double ns = VekQoBenchBeside(
      state, [&] { world->Tick(1.0f / 90); },
      [&] {
        for (int a = 0; a < n; ++a)
          for (int b = 0; b < n; ++b)
            if (a != b && tested[b]) {
              VekQoBox wa(boxes[a]), wb(boxes[b]);
              sink += wa.Intersect(wb);
            }
      });
  benchmark::DoNotOptimize(sink);
  state.counters["frame_share"] = ns / 11.1e6;
  if (world->Contacts().empty() && n > 1) state.SkipWithError("no contacts");
  for (VekQoManipulator* m : owners) m->Release();
  app.RunIdle();
}
BENCHMARK(BM_WorldTick)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
