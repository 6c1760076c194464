#pragma once
// A 3-D layout: holds the primitives it places (each with one reference), in the order added.
#include <vector>

#include "VekBaseUnknown.h"

class VekV3DLay3D : public VekBaseUnknown {
  VekDeclareClass;
  VekV3DLay3D() = default;
  ~VekV3DLay3D() override;
  // 1 when added; 0 for null or a primitive held already.
  int AddChild(VekBaseUnknown* primitive);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  VekBaseUnknown* GetChild(int index) const;  // from 1; null out of range

private:
  std::vector<VekBaseUnknown*> _children;
};
