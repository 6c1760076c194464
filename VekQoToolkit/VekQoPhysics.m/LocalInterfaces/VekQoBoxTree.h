#pragma once
// A tree of axis-aligned boxes, built anew for each frame of the physics
// world to find the pairs of boxes that meet. Each node splits its boxes
// along the longest extent of their centres, at the median, moved to where
// the centres change so that a row, a column or a layer of a grid is never
// cut through its middle: whatever the arrangement, sibling subtrees of boxes
// set apart do not meet, and the depth stays a logarithm of the count.
// Building costs N log N; the pairs are found by walking the tree against
// itself, so that two subtrees that do not meet cost one test, and the whole
// walk about the number of boxes plus the pairs found. The storage is kept
// from frame to frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

struct VekQoAxisBox {
  double lo[3];
  double hi[3];
  bool Meets(const VekQoAxisBox& o) const {
    return lo[0] <= o.hi[0] && o.lo[0] <= hi[0] && lo[1] <= o.hi[1] && o.lo[1] <= hi[1] && lo[2] <= o.hi[2] &&
           o.lo[2] <= hi[2];
  }
  void Absorb(const VekQoAxisBox& o) {
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], o.lo[a]);
      hi[a] = std::max(hi[a], o.hi[a]);
    }
  }
};

class VekQoBoxTree {
public:
  // A box with the number the caller knows it by.
  struct Item {
    VekQoAxisBox box;
    size_t id;
  };

  void Build(const std::vector<Item>& items) {
    const size_t n = items.size();
    _keys.resize(n);
    for (size_t i = 0; i < n; ++i) {
      for (int a = 0; a < 3; ++a) _keys[i].c[a] = (items[i].box.lo[a] + items[i].box.hi[a]) / 2;
      _keys[i].item = i;
    }
    _nodes.clear();
    _items.resize(n);
    if (n == 0) return;
    _nodes.resize(1);
    Split(0, 0, n);
    // The items in the tree's order, so that a leaf's are side by side; the
    // bounds from the leaves up (children come after their parent).
    for (size_t k = 0; k < n; ++k) _items[k] = items[_keys[k].item];
    for (size_t node = _nodes.size(); node-- > 0;) {
      Node& x = _nodes[node];
      if (x.leaf) {
        x.box = _items[x.first].box;
        for (size_t k = x.first + 1; k < x.first + x.count; ++k) x.box.Absorb(_items[k].box);
      } else {
        x.box = _nodes[x.left].box;
        x.box.Absorb(_nodes[x.left + 1].box);
      }
    }
  }

  // `found(a, b)` once for every two items whose boxes meet.
  template <class Found>
  void ForEachMeetingPair(Found found) const {
    if (_nodes.empty()) return;
    _stack.clear();
    _stack.push_back({0, 0});
    while (!_stack.empty()) {
      const auto [a, b] = _stack.back();
      _stack.pop_back();
      const Node &x = _nodes[a], &y = _nodes[b];
      if (a == b) {
        if (x.leaf) {
          for (size_t i = x.first; i < x.first + x.count; ++i)
            for (size_t j = i + 1; j < x.first + x.count; ++j)
              if (_items[i].box.Meets(_items[j].box)) found(_items[i].id, _items[j].id);
        } else {
          _stack.push_back({x.left, x.left});
          _stack.push_back({x.left + 1, x.left + 1});
          _stack.push_back({x.left, x.left + 1});
        }
        continue;
      }
      if (!x.box.Meets(y.box)) continue;
      if (x.leaf && y.leaf) {
        for (size_t i = x.first; i < x.first + x.count; ++i)
          for (size_t j = y.first; j < y.first + y.count; ++j)
            if (_items[i].box.Meets(_items[j].box)) found(_items[i].id, _items[j].id);
      } else if (y.leaf || (!x.leaf && x.count >= y.count)) {
        _stack.push_back({x.left, b});
        _stack.push_back({x.left + 1, b});
      } else {
        _stack.push_back({a, y.left});
        _stack.push_back({a, y.left + 1});
      }
    }
  }

private:
  // An item's centre, partitioned in place while the tree is built.
  struct Key {
    double c[3];
    size_t item;
  };
  // The items from `first` (in the tree's order), `count` of them; an inner
  // node has its two children at `left` and `left + 1`.
  struct Node {
    VekQoAxisBox box;
    size_t first = 0, count = 0, left = 0;
    bool leaf = true;
  };
  static constexpr size_t kLeafItems = 4;

  // The node at `index` for the keys from `begin` to `end`, and below it.
  void Split(size_t index, size_t begin, size_t end) {
    _nodes[index] = Node{VekQoAxisBox{}, begin, end - begin, 0, true};
    if (end - begin <= kLeafItems) return;
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) lo[a] = hi[a] = _keys[begin].c[a];
    for (size_t k = begin + 1; k < end; ++k)
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], _keys[k].c[a]);
        hi[a] = std::max(hi[a], _keys[k].c[a]);
      }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
    auto first = _keys.begin() + static_cast<std::ptrdiff_t>(begin);
    auto last = _keys.begin() + static_cast<std::ptrdiff_t>(end);
    const size_t half = begin + (end - begin) / 2;
    size_t split = half;
    // Centres all at one place (a pile) are cut by count.
    if (hi[axis] - lo[axis] > 0) {
      std::nth_element(first, _keys.begin() + static_cast<std::ptrdiff_t>(half), last,
                       [axis](const Key& x, const Key& y) { return x.c[axis] < y.c[axis]; });
      const double median = _keys[half].c[axis];
      const size_t below = begin + static_cast<size_t>(std::partition(first, last, [&](const Key& k) {
                                                         return k.c[axis] < median;
                                                       }) - first);
      const size_t upTo =
          begin + static_cast<size_t>(std::partition(_keys.begin() + static_cast<std::ptrdiff_t>(below), last,
                                                     [&](const Key& k) { return k.c[axis] == median; }) -
                                      first);
      // The boundary nearest the median with boxes on both sides.
      if (below > begin && (upTo >= end || half - below <= upTo - half))
        split = below;
      else if (upTo < end)
        split = upTo;
    }
    const size_t left = _nodes.size();
    _nodes.resize(left + 2);
    _nodes[index].leaf = false;
    _nodes[index].left = left;
    Split(left, begin, split);
    Split(left + 1, split, end);
  }

  std::vector<Key> _keys;
  std::vector<Node> _nodes;
  std::vector<Item> _items;
  mutable std::vector<std::pair<size_t, size_t>> _stack;
};
