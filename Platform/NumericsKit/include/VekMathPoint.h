/*
 * Keeps positions and displacements apart by type: a point moves when a vector is added or
 * subtracted, the difference of two points is a vector, and no operator here adds two points. The
 * binary operators copy their left operand and pass it to the compound ones, so the arithmetic is
 * written once. Coordinates are stored as given, with no check for NaN or infinity.
 */
#pragma once
// A point of space, three doubles; the default point is the origin.
#include "VekMathVector.h"

class VekMathPoint {
public:
  VekMathPoint() = default;
  VekMathPoint(double x, double y, double z) : _x(x), _y(y), _z(z) {}
  // Reads coord[0] to coord[2], so the pointer must lead to three doubles; explicit, so that an
  // array does not become a point unasked.
  explicit VekMathPoint(const double coord[3]) : _x(coord[0]), _y(coord[1]), _z(coord[2]) {}

  double GetX() const { return _x; }
  double GetY() const { return _y; }
  double GetZ() const { return _z; }
  void SetX(double x) { _x = x; }
  void SetY(double y) { _y = y; }
  void SetZ(double z) { _z = z; }
  void GetCoord(double& x, double& y, double& z) const {
    x = _x;
    y = _y;
    z = _z;
  }
  void GetCoord(double coord[3]) const {
    coord[0] = _x;
    coord[1] = _y;
    coord[2] = _z;
  }
  void SetCoord(double x, double y, double z) {
    _x = x;
    _y = y;
    _z = z;
  }
  void SetCoord(const double coord[3]) { SetCoord(coord[0], coord[1], coord[2]); }

  VekMathPoint& operator+=(const VekMathVector& v) {
    _x += v.GetX();
    _y += v.GetY();
    _z += v.GetZ();
    return *this;
  }
  VekMathPoint& operator-=(const VekMathVector& v) {
    _x -= v.GetX();
    _y -= v.GetY();
    _z -= v.GetZ();
    return *this;
  }
  friend VekMathPoint operator+(VekMathPoint p, const VekMathVector& v) { return p += v; }
  friend VekMathPoint operator-(VekMathPoint p, const VekMathVector& v) { return p -= v; }
  // The vector that carries b onto a.
  friend VekMathVector operator-(const VekMathPoint& a, const VekMathPoint& b) {
    return VekMathVector(a._x - b._x, a._y - b._y, a._z - b._z);
  }
  // Exact, without a tolerance: a NaN coordinate makes a point unequal even to itself.
  friend bool operator==(const VekMathPoint& a, const VekMathPoint& b) {
    return a._x == b._x && a._y == b._y && a._z == b._z;
  }
  friend bool operator!=(const VekMathPoint& a, const VekMathPoint& b) { return !(a == b); }

private:
  double _x = 0.0, _y = 0.0, _z = 0.0;
};
