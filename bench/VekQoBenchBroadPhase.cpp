// One physics-world tick over N box colliders that do not overlap, set out
// as a row along X, a column along Y, a column along Z or a 3-D grid, beside
// Bullet's btDbvtBroadphase fed the same boxes (each box's bounds set again,
// then the overlapping pairs computed) as the reference. "frame_share" is the
// tick's part of an 11.1 ms frame.
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <vector>

#include "VekApplication.h"
#include "VekImmersiveSessionController.h"
#include "VekQoBench.h"
#include "VekQoBoxColliderComponent.h"
#include "VekQoManipulator.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoSceneController.h"

namespace {

// Each line separates the cubes on a single axis and leaves them level on the other two: in a
// column along Y all of them cover 0 to 1 in X and in Z.
enum Arrangement { Row, ColumnY, ColumnZ, Grid };

// Unit cubes 1.5 apart: never touching.
VekMathVector Place(Arrangement arrangement, int i, int n) {
  const double gap = 1.5;
  switch (arrangement) {
    case Row: return VekMathVector(gap * i, 0, 0);
    case ColumnY: return VekMathVector(0, gap * i, 0);
    case ColumnZ: return VekMathVector(0, 0, gap * i);
    case Grid: break;
  }
  // The edge of the smallest cube of places that holds n: for 10 the root is 2.15, rounded up to
  // 3. The small subtraction keeps a root that comes out a hair above 10 for n = 1000 from being
  // rounded up to 11.
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(n)) - 1e-9));
  // Fills X first, then Y, then Z: with side 3, i = 7 gives 1, 2, 0 and stands at (1.5, 3, 0). Z
  // needs no remainder, since i < n <= side cubed.
  return VekMathVector(gap * (i % side), gap * ((i / side) % side), gap * (i / (side * side)));
}

void BM_BroadPhase(benchmark::State& state, Arrangement arrangement) {
  const int n = static_cast<int>(state.range(0));
  VekApplication app("Bench");
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  VekQoPhysicsWorld* world = session->SceneController()->PhysicsWorld();
  const VekQoBox cube(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1));

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase bullet;
  std::vector<btBroadphaseProxy*> proxies;
  std::vector<btVector3> lows, highs;

  std::vector<VekQoManipulator*> owners;
  for (int i = 0; i < n; ++i) {
    auto* m = new VekQoManipulator("Owner", 0);
    const VekMathVector at = Place(arrangement, i, n);
    m->SetPosition(VekMathTransformation(at), 0);
    auto* body = new VekQoBoxColliderComponent("Body", cube);
    // Every body carries K and is set to overlap with K, so that distance and not category keeps
    // the pairs apart. Group 1 with mask -1 does the same for Bullet's proxies below.
    body->AddCategory("K");
    body->AddOverlapCategory("K");
    m->AddComponent(body);
    body->Activate();
    body->Release();
    owners.push_back(m);
    const btVector3 low(btScalar(at.GetX()), btScalar(at.GetY()), btScalar(at.GetZ()));
    lows.push_back(low);
    highs.push_back(low + btVector3(1, 1, 1));
    proxies.push_back(bullet.createProxy(lows.back(), highs.back(), BOX_SHAPE_PROXYTYPE, m, 1, -1, &dispatcher));
  }
  const double ns = VekQoBenchBeside(
      state, [&] { world->Tick(1.0f / 90); },
      [&] {
        for (size_t i = 0; i < proxies.size(); ++i) bullet.setAabb(proxies[i], lows[i], highs[i], &dispatcher);
        bullet.calculateOverlappingPairs(&dispatcher);
      });
  // 11.1e6 is the frame in nanoseconds: a tick of 1.11e6 ns gives 0.1.
  state.counters["frame_share"] = ns / 11.1e6;
  // Both sides must have found nothing, or the times would be those of a scene with contacts; the
  // run is then reported as an error.
  if (!world->Contacts().empty() || bullet.getOverlappingPairCache()->getNumOverlappingPairs() != 0)
    state.SkipWithError("boxes set apart overlap");
  // The proxies go back while the dispatcher, which destroyProxy takes, is still alive.
  for (btBroadphaseProxy* p : proxies) bullet.destroyProxy(p, &dispatcher);
  for (VekQoManipulator* m : owners) m->Release();
  app.RunIdle();
}
BENCHMARK_CAPTURE(BM_BroadPhase, row_x, Row)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_BroadPhase, column_y, ColumnY)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_BroadPhase, column_z, ColumnZ)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oNLogN);
BENCHMARK_CAPTURE(BM_BroadPhase, grid, Grid)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
