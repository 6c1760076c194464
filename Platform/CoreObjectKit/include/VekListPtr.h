#pragma once
// Lists of the platform count positions from 1. Out-of-range reads answer a
// null pointer (VekListPtr) or a default value (VekListVal).
#include <algorithm>
#include <vector>

template <class T>
class VekListPtr {
public:
  int Size() const { return static_cast<int>(_items.size()); }
  T* operator[](int i) const { return (i >= 1 && i <= Size()) ? _items[i - 1] : nullptr; }
  void Append(T* p) { _items.push_back(p); }
  void InsertAt(int i, T* p) {
    if (i < 1) i = 1;
    if (i > Size() + 1) i = Size() + 1;
    _items.insert(_items.begin() + (i - 1), p);
  }
  // Position of the first occurrence, 0 when absent.
  int Locate(const T* p) const {
    auto it = std::find(_items.begin(), _items.end(), p);
    return it == _items.end() ? 0 : static_cast<int>(it - _items.begin()) + 1;
  }
  // Removes the first occurrence; answers its former position or 0.
  int RemoveValue(const T* p) {
    int pos = Locate(p);
    if (pos) _items.erase(_items.begin() + (pos - 1));
    return pos;
  }
  void RemovePosition(int i) {
    if (i >= 1 && i <= Size()) _items.erase(_items.begin() + (i - 1));
  }
  void RemoveAll() { _items.clear(); }
  // Removes, in one pass, every item the predicate holds for; answers how many.
  template <class Pred>
  int RemoveIf(Pred pred) {
    auto end = std::remove_if(_items.begin(), _items.end(), pred);
    int removed = static_cast<int>(_items.end() - end);
    _items.erase(end, _items.end());
    return removed;
  }

private:
  std::vector<T*> _items;
};
