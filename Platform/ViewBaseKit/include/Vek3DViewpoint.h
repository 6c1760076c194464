#pragma once
// A 3-D viewpoint: an eye position with its sight and up directions (floats,
// kept as given), and the bounding sphere of the scene it shows (centre
// (0, 0, 0) and radius 0 until set).
//
// Projections. The screen frame: right = sight x up and screen up = right x
// sight (both unit), sight through the centre of a graphic of size[0] x size[1]
// pixels, (0, 0) at its lower-left corner. In perspective (the default) a point
// at depth d along the sight and offsets (x, y) on right and screen up lands at
// centre + (x, y) / d * size[1] / 2 (a 90 degree vertical field); in the
// parallel projection at centre + (x, y) / mmPerUnit, a model unit being a
// millimetre and mmPerUnit the millimetres per pixel.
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

  enum ProjectionType { Perspective = 0, Parallel = 1 };
  // Perspective or Parallel; any other type is refused (E_INVALIDARG).
  HRESULT SetProjectionType(int type);
  int GetProjectionType() const { return _projection; }

  // The screen point of a model point. E_FAIL without a screen frame (sight
  // zero or along up), for a size or mmPerUnit not above 0, or, in
  // perspective, for a point not in front of the eye.
  HRESULT ComputeScreenPoint(const VekMathPoint& point, const float size[2], float mmPerUnit,
                             float screen[2]) const;
  // The line of sight through a screen point, as two points: in perspective
  // the eye and a point one unit further along the line; in the parallel
  // projection the point of the eye's plane under the screen point and that
  // point moved one unit along the sight. So far - near points away from the
  // eye. E_FAIL as for ComputeScreenPoint.
  HRESULT ComputeSightLine(const float screen[2], const float size[2], float mmPerUnit, VekMathPoint& nearPoint,
                           VekMathPoint& farPoint) const;

  void GetBoundingSphere(VekMathPoint& center, double& radius) const {
    center = _center;
    radius = _radius;
  }
  void SetBoundingSphere(const VekMathPoint& center, double radius) {
    _center = center;
    _radius = radius;
  }

private:
  // Unit sight, right and screen up; false without a frame.
  bool Frame(VekMathVector& sight, VekMathVector& right, VekMathVector& up) const;

  VekMathPoint _origin;
  float _sight[3] = {0.0f, 0.0f, -1.0f};
  float _up[3] = {0.0f, 1.0f, 0.0f};
  int _placements = 0;
  int _projection = Perspective;
  VekMathPoint _center;
  double _radius = 0.0;
};
