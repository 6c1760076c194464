#pragma once
// A vector of three doubles. Normalising a vector that has no direction (zero,
// or not finite) fails and leaves it as it was, so no NaN comes out of it.
#include "VekHResult.h"
#include "VekTolerance.h"

class VekMathVector {
public:
  VekMathVector() = default;
  VekMathVector(double x, double y, double z) : _x(x), _y(y), _z(z) {}
  explicit VekMathVector(const double coord[3]) : _x(coord[0]), _y(coord[1]), _z(coord[2]) {}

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

  double Norm() const;
  double SquareNorm() const { return _x * _x + _y * _y + _z * _z; }
  // S_OK and a unit vector; E_FAIL, unchanged, for a zero or non-finite vector.
  HRESULT Normalize();

  // The angle between the two vectors, in [0, pi]. With a reference, the angle
  // from this vector to `other` turning about the reference, in [-pi, pi]:
  // negative when the turn is clockwise seen from the reference's tip (a
  // reference square to the turn counts as counter-clockwise). 0 when either
  // vector is zero.
  double GetAngleTo(const VekMathVector& other) const;
  double GetAngleTo(const VekMathVector& other, const VekMathVector& reference) const;
  // 1 when the two vectors are square to each other within the tolerance's
  // angle (|a . b| <= |a| |b| sin(angle)); a vector without direction is
  // square to every vector.
  int IsOrthogonal(const VekMathVector& other, const VekTolerance& tolerance = VekGetDefaultTolerance()) const;
  // 1 when they point the same or opposite ways within the tolerance's angle;
  // a vector without direction is parallel to every vector.
  int IsParallel(const VekMathVector& other, const VekTolerance& tolerance = VekGetDefaultTolerance()) const;

  double Dot(const VekMathVector& o) const { return _x * o._x + _y * o._y + _z * o._z; }
  VekMathVector Cross(const VekMathVector& o) const {
    return VekMathVector(_y * o._z - _z * o._y, _z * o._x - _x * o._z, _x * o._y - _y * o._x);
  }

  VekMathVector& operator+=(const VekMathVector& o) {
    _x += o._x;
    _y += o._y;
    _z += o._z;
    return *this;
  }
  VekMathVector& operator-=(const VekMathVector& o) {
    _x -= o._x;
    _y -= o._y;
    _z -= o._z;
    return *this;
  }
  VekMathVector& operator*=(double f) {
    _x *= f;
    _y *= f;
    _z *= f;
    return *this;
  }
  friend VekMathVector operator+(VekMathVector a, const VekMathVector& b) { return a += b; }
  friend VekMathVector operator-(VekMathVector a, const VekMathVector& b) { return a -= b; }
  friend VekMathVector operator-(const VekMathVector& a) { return VekMathVector(-a._x, -a._y, -a._z); }
  friend VekMathVector operator*(VekMathVector a, double f) { return a *= f; }
  friend VekMathVector operator*(double f, VekMathVector a) { return a *= f; }
  friend bool operator==(const VekMathVector& a, const VekMathVector& b) {
    return a._x == b._x && a._y == b._y && a._z == b._z;
  }
  friend bool operator!=(const VekMathVector& a, const VekMathVector& b) { return !(a == b); }

private:
  double _x = 0.0, _y = 0.0, _z = 0.0;
};
