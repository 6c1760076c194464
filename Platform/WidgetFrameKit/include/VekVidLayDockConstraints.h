#pragma once
// Dock placement: the sides the widget is attached to (bits Left, Top, Right, Bottom; none until set).
#include "VekVidLayConstraints.h"

class VekVidLayDockConstraints : public VekVidLayConstraints {
public:
  enum { Left = 1, Top = 2, Right = 4, Bottom = 8 };
  VekVidLayConstraints* Clone() const override { return new VekVidLayDockConstraints(*this); }
  void SetAttachedSides(int sides) { _sides = sides; }
  int GetAttachedSides() const { return _sides; }

private:
  int _sides = 0;
};
