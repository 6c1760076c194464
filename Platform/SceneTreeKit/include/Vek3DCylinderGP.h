#pragma once
// A cylinder primitive: base point, axis (base to top), radius and a second
// value. The stand-in keeps the values; it tessellates nothing.
#include "VekGraphicPrimitive.h"

class Vek3DCylinderGP : public VekGraphicPrimitive {
  VekDeclareClass;
  Vek3DCylinderGP(const float base[3], const float axis[3], float radius, float second)
      : _base{base[0], base[1], base[2]}, _axis{axis[0], axis[1], axis[2]}, _radius(radius), _second(second) {}
  ~Vek3DCylinderGP() override = default;

  const float* GetBase() const { return _base; }
  const float* GetAxis() const { return _axis; }
  float GetRadius() const { return _radius; }
  float GetSecondValue() const { return _second; }

private:
  float _base[3];
  float _axis[3];
  float _radius;
  float _second;
};
