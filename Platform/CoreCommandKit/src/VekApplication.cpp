#include "VekApplication.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

VekImplementClass(VekApplication, VekCommand)

namespace {
struct TimeOut {
  long long due;
  long seq;
  int delay;
  VekCommand* command;
  void* data;
  VekApplicationCallback callback;
};
struct Subscription {
  int kind;
  VekCommand* command;
  VekApplicationCallback callback;
  void* data;
  long seq;
};
// Time-outs in firing order (due time, then the order they were added), and
// the same by command and delay for removal: with hundreds of recognizers
// each counting down, neither a removal nor a firing may scan them all.
typedef std::pair<long long, long> FiringKey;
typedef std::tuple<std::uintptr_t, int, long long, long> CommandKey;
CommandKey KeyOf(const TimeOut& t) {
  return {reinterpret_cast<std::uintptr_t>(t.command), t.delay, t.due, t.seq};
}
struct State {
  VekApplication* main = nullptr;
  long long now = 0;
  long seq = 0;
  // The time-outs' nodes come from a pool that keeps what they free: a
  // recognizer counting down at every press costs no allocation once warm.
  std::pmr::unsynchronized_pool_resource timeOutNodes;
  std::pmr::map<FiringKey, TimeOut> timeOuts{&timeOutNodes};
  std::pmr::set<CommandKey> timeOutsByCommand{&timeOutNodes};
  std::vector<Subscription> subscriptions;
  std::vector<VekCommand*> destructions;
  std::unordered_set<VekCommand*> queued;  // the commands of `destructions`
  std::vector<VekCommand*>* runningBatch = nullptr;
  std::unordered_map<VekCommand*, size_t> runningIndex;  // position of each command in the running batch
};
State& S() {
  static State s;
  return s;
}
}  // namespace

VekApplication::VekApplication(const char* name) : VekCommand(nullptr, name) {
  if (!S().main) S().main = this;
}

VekApplication::~VekApplication() {
  if (S().main == this) S().main = nullptr;
}

VekApplication* VekApplication::MainApplication() { return S().main; }

int VekApplication::AddTimeOut(int delay, VekCommand* command, void* data, VekApplicationCallback callback, void*) {
  if (!callback || delay < 0) return 1;
  const TimeOut t{S().now + delay, ++S().seq, delay, command, data, callback};
  S().timeOuts.emplace(FiringKey(t.due, t.seq), t);
  S().timeOutsByCommand.insert(KeyOf(t));
  return 0;
}

int VekApplication::RemoveTimeOut(int delay, VekCommand* command) {
  auto& s = S();
  // The earliest due of that command and delay comes first in its range.
  const std::uintptr_t c = reinterpret_cast<std::uintptr_t>(command);
  auto it = s.timeOutsByCommand.lower_bound({c, delay, LLONG_MIN, LONG_MIN});
  if (it == s.timeOutsByCommand.end() || std::get<0>(*it) != c || std::get<1>(*it) != delay) return 1;
  s.timeOuts.erase(FiringKey(std::get<2>(*it), std::get<3>(*it)));
  s.timeOutsByCommand.erase(it);
  return 0;
}

int VekApplication::PendingTimeOutCount() const { return static_cast<int>(S().timeOuts.size()); }

int VekApplication::Subscribe(int kind, VekCommand* command, VekApplicationCallback callback, void* data) {
  if (!callback) return 1;
  S().subscriptions.push_back({kind, command, callback, data, ++S().seq});
  return 0;
}

int VekApplication::RemoveSubscribe(int kind, VekCommand* command) {
  auto& v = S().subscriptions;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->kind == kind && it->command == command) {
      v.erase(it);
      return 0;
    }
  return 1;
}

int VekApplication::SubscriptionCount(int kind) const {
  return static_cast<int>(std::count_if(S().subscriptions.begin(), S().subscriptions.end(),
                                        [&](const Subscription& s) { return s.kind == kind; }));
}

long long VekApplication::CurrentTime() { return S().now; }

void VekApplication::AdvanceTime(int milliseconds) {
  if (milliseconds < 0) return;
  long long end = S().now + milliseconds;
  for (;;) {
    auto& s = S();
    auto next = s.timeOuts.begin();
    if (next == s.timeOuts.end() || next->second.due > end) break;
    const TimeOut t = next->second;
    s.timeOuts.erase(next);
    s.timeOutsByCommand.erase(KeyOf(t));
    s.now = t.due;
    t.callback(t.command, t.delay, t.data);
  }
  S().now = end;
}

void VekApplication::RunIdle() {
  // Subscribers present when the pass starts, still subscribed when their turn comes.
  std::vector<Subscription> snapshot = S().subscriptions;
  for (const Subscription& s : snapshot) {
    if (s.kind != 2) continue;
    // Sequence numbers only grow and removal keeps the order: the list stays sorted.
    auto& now = S().subscriptions;
    auto at = std::lower_bound(now.begin(), now.end(), s.seq,
                               [](const Subscription& o, long seq) { return o.seq < seq; });
    if (at != now.end() && at->seq == s.seq) s.callback(s.command, 0, s.data);
  }
  // Destructions requested while destroying are run in the same pass.
  for (int guard = 0; guard < 1000 && !S().destructions.empty(); ++guard) {
    std::vector<VekCommand*> batch;
    batch.swap(S().destructions);
    S().queued.clear();
    // A release may destroy commands later in the batch; ForgetCommand clears them here.
    S().runningIndex.clear();
    for (size_t i = 0; i < batch.size(); ++i) S().runningIndex.emplace(batch[i], i);
    S().runningBatch = &batch;
    for (size_t i = 0; i < batch.size(); ++i) {
      VekCommand* c = batch[i];
      batch[i] = nullptr;
      if (c) {
        S().runningIndex.erase(c);
        c->Release();
      }
    }
    S().runningBatch = nullptr;
    S().runningIndex.clear();
  }
}

void VekApplication::QueueDelayedDestruction(VekCommand* command) {
  if (!command) return;
  if (S().queued.insert(command).second) S().destructions.push_back(command);
}

int VekApplication::PendingDestructionCount() { return static_cast<int>(S().destructions.size()); }

void VekApplication::ForgetCommand(VekCommand* command) {
  auto& s = S();
  const std::uintptr_t c = reinterpret_cast<std::uintptr_t>(command);
  auto first = s.timeOutsByCommand.lower_bound({c, INT_MIN, LLONG_MIN, LONG_MIN});
  auto last = first;
  for (; last != s.timeOutsByCommand.end() && std::get<0>(*last) == c; ++last)
    s.timeOuts.erase(FiringKey(std::get<2>(*last), std::get<3>(*last)));
  s.timeOutsByCommand.erase(first, last);
  std::erase_if(s.subscriptions, [&](const Subscription& x) { return x.command == command; });
  if (s.queued.erase(command)) std::erase(s.destructions, command);
  if (auto it = s.runningIndex.find(command); it != s.runningIndex.end()) {
    if (s.runningBatch) (*s.runningBatch)[it->second] = nullptr;
    s.runningIndex.erase(it);
  }
}
