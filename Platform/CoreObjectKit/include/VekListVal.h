#pragma once
// List of values, positions from 1 (see VekListPtr).
#include <algorithm>
#include <vector>

template <class T>
class VekListVal {
public:
  int Size() const { return static_cast<int>(_items.size()); }
  const T& operator[](int i) const {
    static const T empty{};
    return (i >= 1 && i <= Size()) ? _items[i - 1] : empty;
  }
  // Out of range: a default value, and what is written there is lost.
  T& operator[](int i) {
    if (i >= 1 && i <= Size()) return _items[i - 1];
    static T scratch;
    scratch = T{};
    return scratch;
  }
  void Append(const T& v) { _items.push_back(v); }
  int Locate(const T& v) const {
    auto it = std::find(_items.begin(), _items.end(), v);
    return it == _items.end() ? 0 : static_cast<int>(it - _items.begin()) + 1;
  }
  void RemovePosition(int i) {
    if (i >= 1 && i <= Size()) _items.erase(_items.begin() + (i - 1));
  }
  void RemoveAll() { _items.clear(); }
  // Keeps the first occurrence of each value, in order.
  void RemoveDuplicates() {
    std::vector<T> kept;
    kept.reserve(_items.size());
    for (const T& v : _items)
      if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    _items.swap(kept);
  }

private:
  std::vector<T> _items;
};
