// Box overlap: VekQoBox::Intersect beside Bullet's box-box detection on the
// same oriented pairs (overlapping, separated and touching, flat boxes among
// them). Both report the time per pair; the baseline is Bullet.
#include <memory>
#include <vector>

#include "VekQoBench.h"
#include "VekQoBenchBoxPairs.h"
#include "VekQoBenchBulletBoxes.h"

namespace {

void BM_BoxIntersect(benchmark::State& state) {
  const std::vector<VekQoBenchBoxPair> pairs = VekQoBenchBoxes::MakePairs(static_cast<int>(state.range(0)));
  std::vector<VekQoBox> a, b;
  std::vector<std::unique_ptr<VekQoBenchBulletPair>> bullet;
  for (const VekQoBenchBoxPair& p : pairs) {
    a.push_back(p.a.ToBox());
    b.push_back(p.b.ToBox());
    bullet.push_back(std::make_unique<VekQoBenchBulletPair>(p));
  }
  long toolkitHits = 0, bulletHits = 0;
  const double ns = VekQoBenchBeside(
      state,
      [&] {
        for (std::size_t i = 0; i < a.size(); ++i) toolkitHits += a[i].Intersect(b[i]);
      },
      [&] {
        for (auto& p : bullet) bulletHits += p->Overlap();
      });
  const double n = static_cast<double>(pairs.size());
  state.counters["ns_per_pair"] = ns / n;
  state.counters["bullet_ns_per_pair"] = state.counters["baseline_ns"] / n;
  benchmark::DoNotOptimize(toolkitHits);
  benchmark::DoNotOptimize(bulletHits);
}
BENCHMARK(BM_BoxIntersect)->Arg(999);

}  // namespace

BENCHMARK_MAIN();
