#pragma once
// A tree of axis-aligned boxes, built anew for each frame of the physics
// world: each node bounds its children, split at the median of the longest
// axis of their centres, so that the depth stays a logarithm of the count
// whatever the bodies' arrangement (a row, a column, a stack or a grid).
// Building costs N log N; asking for the boxes that meet one box costs the
// depth plus what it finds. The storage is kept from frame to frame.
#include <algorithm>
#include <cstddef>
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
  // The boxes, each with the number the caller knows it by.
  struct Item {
    VekQoAxisBox box;
    size_t id;
  };

  // Takes the items (their order is changed).
  void Build(std::vector<Item>& items) {
    _items.swap(items);
    _nodes.clear();
    if (_items.empty()) return;
    _nodes.resize(1);
    BuildNode(0, 0, _items.size());
  }

  // `found(id)` for every item whose box meets `box`.
  template <class Found>
  void ForEachMeeting(const VekQoAxisBox& box, Found found) const {
    if (_nodes.empty()) return;
    _stack.clear();
    _stack.push_back(0);
    while (!_stack.empty()) {
      const Node& node = _nodes[_stack.back()];
      _stack.pop_back();
      if (!node.box.Meets(box)) continue;
      if (node.count > 0) {
        for (size_t i = node.first; i < node.first + node.count; ++i)
          if (_items[i].box.Meets(box)) found(_items[i].id);
      } else {
        _stack.push_back(node.first);
        _stack.push_back(node.first + 1);
      }
    }
  }

  // The items as the tree holds them, for the caller's own walk.
  const std::vector<Item>& Items() const { return _items; }

private:
  // A leaf holds `count` items from `first`; an inner node (count 0) has its
  // two children at `first` and `first + 1`.
  struct Node {
    VekQoAxisBox box;
    size_t first;
    size_t count;
  };
  static constexpr size_t kLeafItems = 4;

  // The node at `index` for the items from `begin` to `end`, and below it.
  void BuildNode(size_t index, size_t begin, size_t end) {
    VekQoAxisBox bounds = _items[begin].box, centres = Centre(_items[begin].box);
    for (size_t i = begin + 1; i < end; ++i) {
      bounds.Absorb(_items[i].box);
      centres.Absorb(Centre(_items[i].box));
    }
    _nodes[index] = Node{bounds, begin, end - begin};
    if (end - begin <= kLeafItems) return;
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (centres.hi[a] - centres.lo[a] > centres.hi[axis] - centres.lo[axis]) axis = a;
    const size_t middle = begin + (end - begin) / 2;
    std::nth_element(_items.begin() + static_cast<std::ptrdiff_t>(begin),
                     _items.begin() + static_cast<std::ptrdiff_t>(middle),
                     _items.begin() + static_cast<std::ptrdiff_t>(end), [axis](const Item& x, const Item& y) {
                       return x.box.lo[axis] + x.box.hi[axis] < y.box.lo[axis] + y.box.hi[axis];
                     });
    const size_t left = _nodes.size();
    _nodes.resize(left + 2);
    _nodes[index].first = left;
    _nodes[index].count = 0;
    BuildNode(left, begin, middle);
    BuildNode(left + 1, middle, end);
  }
  static VekQoAxisBox Centre(const VekQoAxisBox& b) {
    VekQoAxisBox c;
    for (int a = 0; a < 3; ++a) c.lo[a] = c.hi[a] = (b.lo[a] + b.hi[a]) / 2;
    return c;
  }

  std::vector<Item> _items;
  std::vector<Node> _nodes;
  mutable std::vector<size_t> _stack;
};
