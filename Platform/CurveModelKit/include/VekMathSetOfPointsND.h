#pragma once
// A set of points of any dimension, kept as their coordinates, point after
// point. Positions count from 0.
#include <vector>

class VekMathSetOfPointsND {
public:
  // A dimension below 1 is taken as 1.
  explicit VekMathSetOfPointsND(int dimension) : _dimension(dimension < 1 ? 1 : dimension) {}

  int GetDimension() const { return _dimension; }
  int GetNumberOfPoints() const { return static_cast<int>(_coordinates.size()) / _dimension; }
  // Appends a point of GetDimension() coordinates.
  void AddPoint(const double* coordinates) {
    _coordinates.insert(_coordinates.end(), coordinates, coordinates + _dimension);
  }
  // The coordinates of the point at that position; null out of range.
  const double* GetPoint(int position) const {
    if (position < 0 || position >= GetNumberOfPoints()) return nullptr;
    return _coordinates.data() + static_cast<std::size_t>(position) * _dimension;
  }

private:
  int _dimension;
  std::vector<double> _coordinates;
};
