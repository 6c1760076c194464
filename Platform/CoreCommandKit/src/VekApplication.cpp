#include "VekApplication.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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
// The pending time-outs: entries in a slab whose freed places are reused, a
// binary heap of them in firing order (due time, then the order they were
// added), and each command's entries linked together for removal by command
// and delay. A removed entry is only marked: it leaves the heap when it comes
// to the top or when the marked ones outnumber the others. With hundreds of
// recognizers each counting down, adding, removing or firing one costs at
// most a logarithm of their number (amortized), never a scan, and once warm
// no allocation.
class TimeOutQueue {
public:
  void Add(const TimeOut& t) {
    long e = _free;
    if (e >= 0) {
      _free = _entries[e].next;
    } else {
      e = static_cast<long>(_entries.size());
      _entries.emplace_back();
    }
    Entry& entry = _entries[e];
    entry.t = t;
    entry.pending = true;
    // First of its command's list; the list's order does not matter.
    long& first = _firstOf.try_emplace(t.command, -1).first->second;
    entry.prev = -1;
    entry.next = first;
    if (first >= 0) _entries[first].prev = e;
    first = e;
    _heap.push_back(Item{t.due, t.seq, e});
    std::push_heap(_heap.begin(), _heap.end(), Later);
  }
  // Removes the earliest of that command and delay; false when there is none.
  bool RemoveEarliest(VekCommand* command, int delay) {
    auto it = _firstOf.find(command);
    if (it == _firstOf.end()) return false;
    long earliest = -1;
    for (long e = it->second; e >= 0; e = _entries[e].next) {
      const TimeOut& t = _entries[e].t;
      if (t.delay != delay) continue;
      if (earliest < 0 || t.due < _entries[earliest].t.due ||
          (t.due == _entries[earliest].t.due && t.seq < _entries[earliest].t.seq))
        earliest = e;
    }
    if (earliest < 0) return false;
    Drop(earliest, it->second);
    Compact();
    return true;
  }
  // Takes out the first time-out due by `end`; false when none is.
  bool PopDue(long long end, TimeOut& out) {
    SkipDropped();
    if (_heap.empty() || _heap.front().due > end) return false;
    const long e = _heap.front().entry;
    out = _entries[e].t;
    Drop(e, _firstOf.find(out.command)->second);
    SkipDropped();
    return true;
  }
  void Forget(VekCommand* command) {
    auto it = _firstOf.find(command);
    if (it == _firstOf.end()) return;
    while (it->second >= 0) Drop(it->second, it->second);
    _firstOf.erase(it);
    Compact();
  }
  size_t Size() const { return _heap.size() - _dropped; }

private:
  struct Entry {
    TimeOut t{};
    bool pending = false;
    long prev = -1, next = -1;  // in its command's list, or `next` in the free list
  };
  // The firing key is kept in the heap itself, so that sifting reads no entry.
  struct Item {
    long long due;
    long seq;
    long entry;
  };
  static bool Later(const Item& x, const Item& y) { return x.due != y.due ? x.due > y.due : x.seq > y.seq; }
  // Out of its command's list and marked; `first` is the list's first entry.
  void Drop(long e, long& first) {
    Entry& entry = _entries[e];
    if (entry.next >= 0) _entries[entry.next].prev = entry.prev;
    if (entry.prev >= 0)
      _entries[entry.prev].next = entry.next;
    else
      first = entry.next;
    entry.prev = entry.next = -1;
    entry.pending = false;
    ++_dropped;
  }
  void Free(long e) {
    _entries[e].next = _free;
    _free = e;
    --_dropped;
  }
  void SkipDropped() {
    while (!_heap.empty() && !_entries[_heap.front().entry].pending) {
      std::pop_heap(_heap.begin(), _heap.end(), Later);
      Free(_heap.back().entry);
      _heap.pop_back();
    }
  }
  void Compact() {
    SkipDropped();
    if (_dropped * 2 <= _heap.size()) return;
    size_t kept = 0;
    for (const Item& item : _heap) {
      if (_entries[item.entry].pending)
        _heap[kept++] = item;
      else
        Free(item.entry);
    }
    _heap.resize(kept);
    std::make_heap(_heap.begin(), _heap.end(), Later);
  }

  std::vector<Entry> _entries;
  long _free = -1;
  std::vector<Item> _heap;
  size_t _dropped = 0;  // marked entries still in the heap
  // Each command's first pending entry (-1 once it has none), kept until it dies.
  std::unordered_map<VekCommand*, long> _firstOf;
};

struct State {
  VekApplication* main = nullptr;
  long long now = 0;
  long seq = 0;
  TimeOutQueue timeOuts;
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
  S().timeOuts.Add(TimeOut{S().now + delay, ++S().seq, delay, command, data, callback});
  return 0;
}

int VekApplication::RemoveTimeOut(int delay, VekCommand* command) {
  return S().timeOuts.RemoveEarliest(command, delay) ? 0 : 1;
}

int VekApplication::PendingTimeOutCount() const { return static_cast<int>(S().timeOuts.Size()); }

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
  TimeOut t;
  while (S().timeOuts.PopDue(end, t)) {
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
  s.timeOuts.Forget(command);
  std::erase_if(s.subscriptions, [&](const Subscription& x) { return x.command == command; });
  if (s.queued.erase(command)) std::erase(s.destructions, command);
  if (auto it = s.runningIndex.find(command); it != s.runningIndex.end()) {
    if (s.runningBatch) (*s.runningBatch)[it->second] = nullptr;
    s.runningIndex.erase(it);
  }
}
