#pragma once
// A 3-D viewpoint: an eye position with its sight and up directions (floats,
// kept as given), and the bounding sphere of the scene it shows (centre
// (0, 0, 0) and radius 0 until set).
#include "VekMathPoint.h"
#include "VekViewpoint.h"

class Vek3DViewpoint : public VekViewpoint {
  VekDeclareClass;
  Vek3DViewpoint() = default;
  ~Vek3DViewpoint() override = default;

  // Origin, sight and up in one call.
  void SetOriginSightUp(const VekMathPoint& origin, const float sight[3], const float up[3]);
  const VekMathPoint& GetOrigin() const { return _origin; }
  void GetSight(float sight[3]) const;
  void GetUp(float up[3]) const;
  int PlacementCount() const { return _placements; }

  void GetBoundingSphere(VekMathPoint& center, double& radius) const {
    center = _center;
    radius = _radius;
  }
  void SetBoundingSphere(const VekMathPoint& center, double radius) {
    _center = center;
    _radius = radius;
  }

private:
  VekMathPoint _origin;
  float _sight[3] = {0.0f, 0.0f, -1.0f};
  float _up[3] = {0.0f, 1.0f, 0.0f};
  int _placements = 0;
  VekMathPoint _center;
  double _radius = 0.0;
};
