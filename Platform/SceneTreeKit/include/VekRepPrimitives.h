#pragma once
// The primitives of a leaf rep with their attribute sets, positions from 1.
// Each primitive is held with the reference it was handed over with.
#include <vector>

#include "VekGraphicAttributeSet.h"
#include "VekGraphicPrimitive.h"

class VekRepPrimitives {
public:
  VekRepPrimitives() = default;
  VekRepPrimitives(const VekRepPrimitives&) = delete;
  VekRepPrimitives& operator=(const VekRepPrimitives&) = delete;
  ~VekRepPrimitives();

  void Append(VekGraphicPrimitive* primitive, const VekGraphicAttributeSet& attributes);
  int Count() const { return static_cast<int>(_items.size()); }
  // Null out of range.
  VekGraphicPrimitive* Get(int position) const;
  const VekGraphicAttributeSet* Attributes(int position) const;

private:
  struct Item {
    VekGraphicPrimitive* primitive;
    VekGraphicAttributeSet attributes;
  };
  std::vector<Item> _items;
};
