#pragma once
// An axis-aligned box given by its extremities along X, Y and Z (doubles).
// The default box is empty (every minimum above its maximum) until its
// extremities are set.
class VekMathBox {
public:
  VekMathBox() = default;

  void SetExtremities(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax) {
    _min[0] = xMin, _max[0] = xMax, _min[1] = yMin, _max[1] = yMax, _min[2] = zMin, _max[2] = zMax;
  }
  void GetExtremities(double& xMin, double& xMax, double& yMin, double& yMax, double& zMin,
                      double& zMax) const {
    xMin = _min[0], xMax = _max[0], yMin = _min[1], yMax = _max[1], zMin = _min[2], zMax = _max[2];
  }
  // 1 while some minimum lies above its maximum.
  unsigned char IsEmpty() const {
    return (_min[0] > _max[0] || _min[1] > _max[1] || _min[2] > _max[2]) ? 1 : 0;
  }

private:
  double _min[3] = {1, 1, 1};
  double _max[3] = {-1, -1, -1};
};
