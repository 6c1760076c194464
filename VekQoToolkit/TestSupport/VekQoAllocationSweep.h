#pragma once
// Every allocation may fail. The sweep runs a scenario once to count the
// object-model allocations it makes, then once per allocation with exactly
// that one refused, and once with every allocation from it on refused. Each
// run is a forked process of its own, so each starts from the state the test
// had before the sweep; a crash, a sanitizer report (leaks included, at the
// run's exit) or a hang fails the run like a fault the scenario observed.
//
// Every configuration runs twice: cold (the scenario's first run in the
// process, so process-wide singletons are made in it and their allocations
// fail too) and warm (after one clean run, so the live-object count can be
// compared exactly: after the scenario's idle pass it must be back where it
// started, or below). A cold run may keep fewer objects than the clean cold
// run, never more.
//
// A scenario is a function of `VekQoSweepRun&`: it does its work, ends with an
// idle pass, and states what it can observe with `Expect` (a status answered
// success means the work is there). Gtest assertions in it count as faults.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VekBaseUnknown.h"
#include "VekCheck.h"

class VekQoSweepRun {
public:
  VekQoSweepRun() : _refusedBefore(VekBaseUnknown::RefusedAllocationCount()) {}
  // True once an injected failure has refused an allocation in this run.
  bool Failed() const { return VekBaseUnknown::RefusedAllocationCount() > _refusedBefore; }
  // A fault unless `ok`.
  void Expect(bool ok, const std::string& what) {
    if (!ok) faults.push_back(what);
  }
  // What must hold whenever no allocation was refused.
  void ExpectClean(bool ok, const std::string& what) { Expect(ok || Failed(), "without failure: " + what); }

  std::vector<std::string> faults;

private:
  long _refusedBefore;
};

struct VekQoSweepOptions {
  // Sweeps only every n-th allocation (k = 0, n, 2n, ...) of a large scenario.
  int every = 1;
  // Check expressions an allocation failure may raise on purpose.
  std::vector<std::string> expectedChecks;
};

namespace vekqo_sweep {

enum class Inject { None, One, FromOn };

struct Outcome {
  bool ok = false;
  long allocations = 0;
  long residual = 0;
  std::string report;
};

struct Config {
  bool warm;
  Inject inject;
  long k;
  long cleanResidual;  // cold runs: the clean cold run's kept objects
};

inline void Line(std::string& out, const std::string& text) { out += text + "\n"; }

// In the child: runs the scenario and writes "count N residual R" or faults.
inline int RunChild(const std::function<void(VekQoSweepRun&)>& scenario, const VekQoSweepOptions& options,
                    const Config& c, std::string& out) {
  alarm(60);  // a hang is a fault too
  // The stand-in's own objects come from the plain, throwing form: the host
  // treats them as infallible, and they are outside the sweep.
  VekBaseUnknown::InjectIntoPlainAllocations(false);
  bool failedBefore = testing::Test::HasFailure();
  VekCheckRecorder checks;
  try {
    if (c.warm) {
      VekQoSweepRun warmUp;
      scenario(warmUp);
      for (const std::string& f : warmUp.faults) Line(out, "warm-up run: " + f);
    }
    std::size_t checksBefore = checks.Failures().size();
    long live = VekBaseUnknown::LiveObjectCount();
    long asked = VekBaseUnknown::AllocationCount();
    if (c.inject == Inject::One) VekBaseUnknown::FailNextAllocations(1, static_cast<int>(c.k));
    if (c.inject == Inject::FromOn) VekBaseUnknown::FailNextAllocations(INT_MAX, static_cast<int>(c.k));
    VekQoSweepRun run;
    scenario(run);
    bool refused = run.Failed();
    VekBaseUnknown::FailNextAllocations(0);
    for (const std::string& f : run.faults) Line(out, f);
    long kept = VekBaseUnknown::LiveObjectCount() - live;
    // Fewer is no leak: the run may let go of what the warm-up kept (a session of the last start).
    if (c.warm && kept > 0) Line(out, "live objects after the run: " + std::to_string(kept) + " more than before");
    if (!c.warm && c.inject != Inject::None && kept > c.cleanResidual)
      Line(out, "live objects after the run: " + std::to_string(kept) + ", the clean run keeps " +
                    std::to_string(c.cleanResidual));
    for (std::size_t i = checksBefore; i < checks.Failures().size(); ++i) {
      const VekCheckRecord& r = checks.Failures()[i];
      bool expected = false;
      for (const std::string& e : options.expectedChecks) expected = expected || e == r.expression;
      if (!expected || !refused)
        Line(out, "check failed: " + r.expression + " (" + r.file + ":" + std::to_string(r.line) + ")");
    }
    if (c.inject == Inject::None)
      Line(out, "count " + std::to_string(VekBaseUnknown::AllocationCount() - asked) + " residual " +
                    std::to_string(kept));
  } catch (const std::exception& e) {
    Line(out, std::string("threw ") + e.what());
  } catch (...) {
    Line(out, "threw");
  }
  if (!failedBefore && testing::Test::HasFailure()) Line(out, "a test assertion failed in the run");
  return 0;
}

inline Outcome Fork(const std::function<void(VekQoSweepRun&)>& scenario, const VekQoSweepOptions& options,
                    const Config& c) {
  Outcome o;
  int fds[2];
  if (pipe(fds) != 0) {
    o.report = "no pipe";
    return o;
  }
  std::fflush(nullptr);  // else the child's exit writes the test's buffered output again
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    o.report = "no fork";
    return o;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    RunChild(scenario, options, c, out);
    for (std::size_t done = 0; done < out.size();) {
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fds[1]);
    std::exit(0);  // exit, not _exit: the leak check runs at exit
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("count ", 0) == 0) {
      std::sscanf(line.c_str(), "count %ld residual %ld", &o.allocations, &o.residual);
    } else {
      o.report += line + "\n";
    }
  }
  if (WIFSIGNALED(status)) o.report += "ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    o.report += "exited with " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report above)\n";
  o.ok = o.report.empty();
  return o;
}

// VEKQO_SWEEP_RUN="warm one 12" (or "cold from 3") runs only that run, to follow it in a debugger
// (gdb: set follow-fork-mode child).
inline long ChosenAllocation() {
  const char* only = std::getenv("VEKQO_SWEEP_RUN");
  long at = -1;
  if (only && std::sscanf(only, "%*7s %*7s %ld", &at) != 1) at = -1;
  return at;
}

// The clean runs are left out then, so the chosen run is the only child.
inline bool Chosen(bool warm, Inject inject = Inject::None, long k = -1) {
  const char* only = std::getenv("VEKQO_SWEEP_RUN");
  if (!only || !*only) return true;
  char w[8] = {}, m[8] = {};
  long at = -1;
  if (std::sscanf(only, "%7s %7s %ld", w, m, &at) != 3) return true;
  if (std::string(w) != (warm ? "warm" : "cold")) return false;
  return inject == Inject::None || (std::string(m) == (inject == Inject::One ? "one" : "from") && at == k);
}

}  // namespace vekqo_sweep

// Runs the sweep; each failing run is a test failure naming the allocation.
// Answers the counts of allocations of the cold and the warm clean runs.
inline std::pair<long, long> VekQoAllocationSweep(const std::function<void(VekQoSweepRun&)>& scenario,
                                                  const VekQoSweepOptions& options = {}) {
  using namespace vekqo_sweep;
  long counts[2] = {0, 0};
  int reported = 0;
  for (bool warm : {false, true}) {
    if (!Chosen(warm)) continue;
    long chosen = ChosenAllocation();
    Outcome clean = chosen >= 0 ? Outcome{true, chosen + 1, LONG_MAX, ""} : Fork(scenario, options, {warm, Inject::None, 0, 0});
    counts[warm] = clean.allocations;
    const char* name = warm ? "warm" : "cold";
    if (!clean.ok || clean.allocations == 0) {
      ADD_FAILURE() << name << " clean run: " << (clean.ok ? "no allocation" : clean.report);
      continue;
    }
    int failing = 0;
    std::map<std::string, int> seen;  // each fault line with the count of runs that show it
    for (long k = 0; k < clean.allocations; k += options.every) {
      for (Inject inject : {Inject::One, Inject::FromOn}) {
        if (!Chosen(warm, inject, k)) continue;
        Outcome o = Fork(scenario, options, {warm, inject, k, clean.residual});
        if (o.ok) continue;
        ++failing;
        std::istringstream lines(o.report);
        for (std::string line; std::getline(lines, line);) ++seen[line];
        if (++reported <= 12)
          ADD_FAILURE() << name << " run, allocation " << k << " of " << clean.allocations
                        << (inject == Inject::One ? " refused" : " and all after it refused") << ":\n"
                        << o.report;
      }
    }
    if (failing > 0) {
      std::string summary;
      for (const auto& [line, n] : seen) summary += "  " + std::to_string(n) + "x " + line + "\n";
      ADD_FAILURE() << name << ": " << failing << " failing runs in all:\n" << summary;
    }
  }
  return {counts[0], counts[1]};
}
