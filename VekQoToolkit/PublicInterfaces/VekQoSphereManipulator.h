#pragma once
// Shows one sphere around the manipulator's origin.
#include "VekQoRepManipulator.h"

class VekQoSphereManipulator : public VekQoRepManipulator {
  VekDeclareClass;
  VekQoSphereManipulator(const VekUnicodeString& name, float radius, VekCommandMode mode);
  ~VekQoSphereManipulator() override;

  // -1 while no positive radius was given.
  float Radius() const { return _radius; }
  VekUnicodeString SphereRepKey() const { return _sphereRepKey; }
  // S_FALSE when not above 0 or unchanged; the area is not refitted.
  HRESULT SetRadius(float r);

private:
  HRESULT UpdateView();

  float _radius = -1.0f;
  VekUnicodeString _sphereRepKey;
};
