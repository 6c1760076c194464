#pragma once
// A fixed number of 3-D points (the origin until set). Positions count from 0;
// out of range a write is lost and a read answers the origin.
#include <vector>

#include "VekMathPoint.h"

class VekMathSetOfPoints {
public:
  explicit VekMathSetOfPoints(int count) : _points(count > 0 ? static_cast<std::size_t>(count) : 0) {}

  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }
  void SetPoint(const VekMathPoint& point, int position) {
    if (position >= 0 && position < GetNumberOfPoints()) _points[position] = point;
  }
  VekMathPoint GetPoint(int position) const {
    return position >= 0 && position < GetNumberOfPoints() ? _points[position] : VekMathPoint();
  }

private:
  std::vector<VekMathPoint> _points;
};
