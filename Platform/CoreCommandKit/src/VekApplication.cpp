#include "VekApplication.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

VekImplementClass(VekApplication, VekCommand)

namespace {
struct Subscription {
  int kind;
  VekCommand* command;
  VekApplicationCallback callback;
  void* data;
  long seq;
};
}  // namespace

// The pending time-outs. Entries live in a slab whose freed places are
// reused; those of one delay were added in firing order (the clock only moves
// on), so each delay keeps a queue of them, and a small heap orders the
// queues by their first entry. Each command links its pending entries from
// the command itself, for removal by command and delay. A removed entry is
// only marked until it leads its queue or the marked ones outnumber the
// others. With hundreds of recognizers each counting down, adding or removing
// one costs no search, firing one a logarithm of the number of delays, and
// once warm nothing is allocated.
class VekTimeOutQueue {
public:
  struct TimeOut {
    long long due;
    long seq;
    int delay;
    VekCommand* command;
    void* data;
    VekApplicationCallback callback;
  };
  void Add(const TimeOut& t) {
    long e = _free;
    if (e >= 0) {
      _free = _entries[e].next;
    } else {
      e = static_cast<long>(_entries.size());
      _entries.emplace_back();
    }
    const size_t g = GroupOf(t.delay);
    Entry& entry = _entries[e];
    entry.t = t;
    entry.pending = true;
    entry.group = g;
    long& first = FirstOf(t.command);
    entry.prev = -1;
    entry.next = first;
    if (first >= 0) _entries[first].prev = e;
    first = e;
    Group& group = _groups[g];
    group.queue.push_back(e);
    ++group.pending;
    if (group.pending == 1) HeapInsert(g);
    ++_pending;
  }
  // Removes the earliest of that command and delay; false when there is none.
  bool RemoveEarliest(VekCommand* command, int delay) {
    long& first = FirstOf(command);
    long earliest = -1;
    for (long e = first; e >= 0; e = _entries[e].next) {
      const TimeOut& t = _entries[e].t;
      if (t.delay == delay && (earliest < 0 || t.seq < _entries[earliest].t.seq)) earliest = e;
    }
    if (earliest < 0) return false;
    Drop(earliest, first);
    return true;
  }
  // Takes out the first time-out due by `end`; false when none is.
  bool PopDue(long long end, TimeOut& out) {
    if (_heap.empty()) return false;
    const long e = Head(_heap.front());
    if (_entries[e].t.due > end) return false;
    out = _entries[e].t;
    Drop(e, FirstOf(out.command));
    return true;
  }
  void Forget(VekCommand* command) {
    long& first = FirstOf(command);
    while (first >= 0) Drop(first, first);
  }
  size_t Size() const { return _pending; }

private:
  struct Entry {
    TimeOut t{};
    bool pending = false;
    size_t group = 0;
    long prev = -1, next = -1;  // in its command's list, or `next` in the free list
  };
  // The entries of one delay in firing order, the marked ones among them.
  struct Group {
    int delay = 0;
    std::vector<long> queue;
    size_t head = 0;
    size_t pending = 0;
    size_t heapPos = 0;
  };

  long& FirstOf(VekCommand* command) { return command ? command->_firstTimeOut : _firstOfNone; }
  size_t GroupOf(int delay) {
    if (_lastGroup < _groups.size() && _groups[_lastGroup].delay == delay) return _lastGroup;
    auto [it, made] = _groupOf.try_emplace(delay, _groups.size());
    if (made) {
      _groups.emplace_back();
      _groups.back().delay = delay;
    }
    return _lastGroup = it->second;
  }
  long Head(size_t g) const { return _groups[g].queue[_groups[g].head]; }
  // The group whose first entry fires first leads.
  bool Before(size_t a, size_t b) const {
    const TimeOut &x = _entries[Head(a)].t, &y = _entries[Head(b)].t;
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  }
  void Put(size_t pos, size_t g) {
    _heap[pos] = g;
    _groups[g].heapPos = pos;
  }
  void SiftUp(size_t pos) {
    const size_t g = _heap[pos];
    while (pos > 0 && Before(g, _heap[(pos - 1) / 2])) {
      Put(pos, _heap[(pos - 1) / 2]);
      pos = (pos - 1) / 2;
    }
    Put(pos, g);
  }
  void SiftDown(size_t pos) {
    const size_t g = _heap[pos];
    for (;;) {
      size_t child = 2 * pos + 1;
      if (child >= _heap.size()) break;
      if (child + 1 < _heap.size() && Before(_heap[child + 1], _heap[child])) ++child;
      if (!Before(_heap[child], g)) break;
      Put(pos, _heap[child]);
      pos = child;
    }
    Put(pos, g);
  }
  void HeapInsert(size_t g) {
    _heap.push_back(g);
    SiftUp(_heap.size() - 1);
  }
  void HeapRemove(size_t g) {
    const size_t pos = _groups[g].heapPos;
    const size_t last = _heap.back();
    _heap.pop_back();
    if (last == g) return;
    Put(pos, last);
    SiftUp(pos);
    SiftDown(_groups[last].heapPos);
  }
  // Out of its command's list (whose first entry is `first`) and marked; a
  // queue whose first entry went moves on to its next pending one.
  void Drop(long e, long& first) {
    Entry& entry = _entries[e];
    if (entry.next >= 0) _entries[entry.next].prev = entry.prev;
    if (entry.prev >= 0)
      _entries[entry.prev].next = entry.next;
    else
      first = entry.next;
    entry.prev = entry.next = -1;
    entry.pending = false;
    --_pending;
    const size_t g = entry.group;
    Group& group = _groups[g];
    --group.pending;
    if (Head(g) != e) {
      // Marked ones that outnumber the pending ones are swept out.
      if (group.pending * 2 < group.queue.size() - group.head) Sweep(group);
      return;
    }
    while (group.head < group.queue.size() && !_entries[group.queue[group.head]].pending)
      Free(group.queue[group.head++]);
    if (group.pending == 0) {
      group.queue.clear();
      group.head = 0;
      HeapRemove(g);
    } else {
      if (group.head * 2 > group.queue.size()) Sweep(group);
      SiftDown(group.heapPos);
    }
  }
  // Keeps the pending entries of the queue, in order, from its start.
  void Sweep(Group& group) {
    size_t kept = 0;
    for (size_t i = group.head; i < group.queue.size(); ++i) {
      const long e = group.queue[i];
      if (_entries[e].pending)
        group.queue[kept++] = e;
      else
        Free(e);
    }
    group.queue.resize(kept);
    group.head = 0;
  }
  void Free(long e) {
    _entries[e].next = _free;
    _free = e;
  }

  std::vector<Entry> _entries;
  long _free = -1;
  std::vector<Group> _groups;
  std::unordered_map<int, size_t> _groupOf;
  size_t _lastGroup = 0;
  // The groups with pending entries.
  std::vector<size_t> _heap;
  size_t _pending = 0;
  long _firstOfNone = -1;  // time-outs given no command
};

namespace {
struct State {
  VekApplication* main = nullptr;
  long long now = 0;
  long seq = 0;
  VekTimeOutQueue timeOuts;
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
  S().timeOuts.Add(VekTimeOutQueue::TimeOut{S().now + delay, ++S().seq, delay, command, data, callback});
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
  VekTimeOutQueue::TimeOut t{};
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
