#include "VekApplication.h"

#include <algorithm>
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
struct State {
  VekApplication* main = nullptr;
  long long now = 0;
  long seq = 0;
  std::vector<TimeOut> timeOuts;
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
  S().timeOuts.push_back({S().now + delay, ++S().seq, delay, command, data, callback});
  return 0;
}

int VekApplication::RemoveTimeOut(int delay, VekCommand* command) {
  auto& v = S().timeOuts;
  auto best = v.end();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->delay == delay && it->command == command && (best == v.end() || it->due < best->due)) best = it;
  if (best == v.end()) return 1;
  v.erase(best);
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
    auto& v = S().timeOuts;
    auto next = v.end();
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->due <= end && (next == v.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)))
        next = it;
    if (next == v.end()) break;
    TimeOut t = *next;
    v.erase(next);
    S().now = t.due;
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
  std::erase_if(s.timeOuts, [&](const TimeOut& t) { return t.command == command; });
  std::erase_if(s.subscriptions, [&](const Subscription& x) { return x.command == command; });
  if (s.queued.erase(command)) std::erase(s.destructions, command);
  if (auto it = s.runningIndex.find(command); it != s.runningIndex.end()) {
    if (s.runningBatch) (*s.runningBatch)[it->second] = nullptr;
    s.runningIndex.erase(it);
  }
}
