#pragma once
// Base of the drawable primitives that leaf reps carry. Primitives are objects
// of the object model (counted, allocated through its operator new).
#include "VekBaseUnknown.h"

class VekGraphicPrimitive : public VekBaseUnknown {
  VekDeclareClass;
  VekGraphicPrimitive() = default;
  ~VekGraphicPrimitive() override = default;
  VekGraphicPrimitive(const VekGraphicPrimitive&) = delete;
  VekGraphicPrimitive& operator=(const VekGraphicPrimitive&) = delete;
};
