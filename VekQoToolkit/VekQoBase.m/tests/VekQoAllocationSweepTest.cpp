// The allocation sweep itself: each kind of fault in a run is reported.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "VekQoAllocationSweep.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEKQO_LEAK_CHECKED 1
#else
#define VEKQO_LEAK_CHECKED 0
#endif

namespace {

class Thing : public VekBaseUnknown {};

// Two objects made and released; `fault` runs when the second is refused.
template <class Fault>
void TwoThings(VekQoSweepRun& run, Fault fault) {
  auto* a = new (std::nothrow) Thing();
  auto* b = new (std::nothrow) Thing();
  run.ExpectClean(a && b, "both made");
  if (a && !b) fault(a);
  else if (a) a->Release();
  if (b) b->Release();
}

// The sweep's failures, joined, without failing this test.
std::string Reported(const std::function<void(VekQoSweepRun&)>& scenario) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    VekQoAllocationSweep(scenario);
  }
  std::string all;
  for (int i = 0; i < results.size(); ++i) all += std::string(results.GetTestPartResult(i).message()) + "\n";
  return all;
}

}  // namespace

#define EXPECT_REPORTED(report, text)                             \
  do {                                                            \
    std::string r = (report);                                     \
    EXPECT_NE(r.find(text), std::string::npos) << text << " in:\n" << r; \
  } while (0)

TEST(AllocationSweep, ACleanScenarioPassesAndItsAllocationsAreCounted) {
  auto counts = VekQoAllocationSweep([](VekQoSweepRun& run) { TwoThings(run, [](Thing* a) { a->Release(); }); });
  EXPECT_EQ(counts.first, 2);
  EXPECT_EQ(counts.second, 2);
}

TEST(AllocationSweep, EachKindOfFaultIsReported) {
  EXPECT_REPORTED(Reported([](VekQoSweepRun& run) { TwoThings(run, [](Thing*) {}); }),
              "warm run, allocation 1 of 2 refused:\nlive objects after the run: 1 more than before");
  EXPECT_REPORTED(Reported([](VekQoSweepRun& run) {
                TwoThings(run, [&](Thing* a) {
                  run.Expect(false, "a success over missing work");
                  a->Release();
                });
              }),
              "a success over missing work");
  EXPECT_REPORTED(Reported([](VekQoSweepRun& run) { TwoThings(run, [](Thing*) { std::abort(); }); }),
              "ended by signal 6");
  EXPECT_REPORTED(Reported([](VekQoSweepRun& run) {
                TwoThings(run, [](Thing* a) {
                  VEK_CHECK(a == nullptr);
                  a->Release();
                });
              }),
              "check failed: a == nullptr");
  // A leak outside the object model is the leak checker's, at the run's exit.
  if (VEKQO_LEAK_CHECKED)
    EXPECT_REPORTED(Reported([](VekQoSweepRun& run) { TwoThings(run, [](Thing* a) { a->Release(), new int(7); }); }),
                "a sanitizer report above");
}

TEST(AllocationSweep, SamplingRunsEveryNthAllocation) {
  // The fault comes only with the second allocation refused: sampling every second one skips it.
  auto counts = VekQoAllocationSweep([](VekQoSweepRun& run) {
    auto* a = new (std::nothrow) Thing();
    auto* b = new (std::nothrow) Thing();
    auto* c = new (std::nothrow) Thing();
    run.Expect(!(a && !b && c), "the second refused");
    for (Thing* t : {a, b, c})
      if (t) t->Release();
  }, {.every = 2, .expectedChecks = {}});
  EXPECT_EQ(counts.second, 3);
}
