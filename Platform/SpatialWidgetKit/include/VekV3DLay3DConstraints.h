#pragma once
// Where a 3-D top widget stands: an axis system (the canonical one until set)
// and the radius of its bounding sphere in millimetres (0 until set; a
// negative radius lets the widget size itself).
#include "VekMathAxis.h"

class VekV3DLay3DConstraints {
public:
  void SetAxis(const VekMathAxis& axis) { _axis = axis; }
  const VekMathAxis& GetAxis() const { return _axis; }
  void SetBoundingSphereRadius(double radius) { _radius = radius; }
  double GetBoundingSphereRadius() const { return _radius; }

private:
  VekMathAxis _axis;
  double _radius = 0.0;
};
