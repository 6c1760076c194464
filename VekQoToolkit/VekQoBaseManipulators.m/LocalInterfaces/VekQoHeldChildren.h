#pragma once
// A counted copy of a children list: hooks run during a walk may add, remove
// or release children without pulling the list from under it.
#include "VekListPtrVekQoManipulator.h"
#include "VekQoManipulator.h"

struct VekQoHeldChildren {
  explicit VekQoHeldChildren(const VekListPtrVekQoManipulator& list) : items(list) {
    for (int i = 1; i <= items.Size(); ++i)
      if (items[i]) items[i]->AddRef();
  }
  ~VekQoHeldChildren() {
    for (int i = 1; i <= items.Size(); ++i)
      if (items[i]) items[i]->Release();
  }
  VekQoHeldChildren(const VekQoHeldChildren&) = delete;
  VekQoHeldChildren& operator=(const VekQoHeldChildren&) = delete;
  VekListPtrVekQoManipulator items;
};
