#pragma once
// Runs a case and its hand-written baseline the same number of times in the
// same process, and reports the baseline's time per iteration and the ratio
// case / baseline as counters, with N for the fit of the growth. Answers the
// case's nanoseconds per iteration.
#include <benchmark/benchmark.h>

#include <chrono>

template <class Work, class Baseline>
double VekQoBenchBeside(benchmark::State& state, Work work, Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  for (auto _ : state) work();
  auto t1 = Clock::now();
  const auto n = state.iterations();
  for (benchmark::IterationCount i = 0; i < n; ++i) baseline();
  auto t2 = Clock::now();
  const double workNs = std::chrono::duration<double, std::nano>(t1 - t0).count();
  const double baseNs = std::chrono::duration<double, std::nano>(t2 - t1).count();
  state.counters["baseline_ns"] = n ? baseNs / static_cast<double>(n) : 0.0;
  state.counters["ratio"] = baseNs > 0 ? workNs / baseNs : 0.0;
  state.SetComplexityN(state.range(0));
  return n ? workNs / static_cast<double>(n) : 0.0;
}

// The same for cases whose every iteration needs a fresh setup: `work` and
// `baseline` answer the nanoseconds of their timed part.
template <class Work, class Baseline>
void VekQoBenchBesideTimed(benchmark::State& state, Work work, Baseline baseline) {
  double workNs = 0, baseNs = 0;
  for (auto _ : state) {
    double ns = work();
    workNs += ns;
    state.SetIterationTime(ns / 1e9);
  }
  const auto n = state.iterations();
  for (benchmark::IterationCount i = 0; i < n; ++i) baseNs += baseline();
  state.counters["baseline_ns"] = n ? baseNs / static_cast<double>(n) : 0.0;
  state.counters["ratio"] = baseNs > 0 ? workNs / baseNs : 0.0;
  state.SetComplexityN(state.range(0));
}

// Nanoseconds taken by `f`.
template <class F>
double VekQoBenchTime(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

// Case and baseline alternating at every iteration, each timed on its own, so
// that a change of the machine's load weighs on both alike; `between()` runs
// untimed before each of them with the side about to run (0 case, 1
// baseline). Needs UseManualTime; answers the case's nanoseconds per iteration.
template <class Work, class Baseline, class Between>
double VekQoBenchAlternating(benchmark::State& state, Work work, Baseline baseline, Between between) {
  double workNs = 0, baseNs = 0;
  for (auto _ : state) {
    between(0);
    const double ns = VekQoBenchTime(work);
    between(1);
    baseNs += VekQoBenchTime(baseline);
    workNs += ns;
    state.SetIterationTime(ns / 1e9);
  }
  const auto n = state.iterations();
  state.counters["baseline_ns"] = n ? baseNs / static_cast<double>(n) : 0.0;
  state.counters["ratio"] = baseNs > 0 ? workNs / baseNs : 0.0;
  state.SetComplexityN(state.range(0));
  return n ? workNs / static_cast<double>(n) : 0.0;
}
