// The session simulator's trace after a script line: an `idle` line with N
// manipulators made, none of them moving, beside the application's idle pass
// that the line runs. Only the poses that were set are looked at after a
// line, so the ratio stays flat as N grows (it once formatted every pose
// after every line: 2000 manipulators and 20 000 lines took 46 s).
#include <sstream>
#include <string>

#include "VekApplication.h"
#include "VekQoBench.h"
#include "VekQoSimHost.h"
#include "VekQoSimScript.h"

namespace {

// One host for the whole program, as for a script: the manipulators of the
// smaller cases stay for the larger ones.
struct SimWorld {
  std::ostringstream trace;
  VekQoSimHost* host = nullptr;
  int made = 0;
  SimWorld() : host(new VekQoSimHost(trace)) {}
  void Grow(int n) {
    std::string error;
    for (; made < n; ++made) {
      VekQoSimLine line{made + 1, {"manip", "m" + std::to_string(made), "0.1"}};
      host->Run(line, error);
    }
    trace.str("");
  }
};
SimWorld& World() {
  static SimWorld* world = new SimWorld();  // lives as long as the process, like the application
  return *world;
}

void BM_SimulatorIdleLine(benchmark::State& state) {
  SimWorld& w = World();
  w.Grow(static_cast<int>(state.range(0)));
  const VekQoSimLine idle{1, {"idle"}};
  std::string error;
  VekQoBenchBeside(
      state, [&] { benchmark::DoNotOptimize(w.host->Run(idle, error)); }, [&] { w.host->App()->RunIdle(); });
  w.trace.str("");
}
BENCHMARK(BM_SimulatorIdleLine)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::o1);

}  // namespace

BENCHMARK_MAIN();
