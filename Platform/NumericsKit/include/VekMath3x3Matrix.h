#pragma once
// A 3x3 matrix of doubles, built from its three columns; the default matrix is
// the identity. (r, c) counts rows and columns from 0.
#include "VekMathVector.h"

class VekMath3x3Matrix {
public:
  VekMath3x3Matrix() = default;
  VekMath3x3Matrix(const VekMathVector& c0, const VekMathVector& c1, const VekMathVector& c2) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
  }

  double operator()(int r, int c) const { return _m[r][c]; }
  double& operator()(int r, int c) { return _m[r][c]; }
  VekMathVector GetColumn(int c) const { return VekMathVector(_m[0][c], _m[1][c], _m[2][c]); }
  void SetColumn(int c, const VekMathVector& v) {
    _m[0][c] = v.GetX();
    _m[1][c] = v.GetY();
    _m[2][c] = v.GetZ();
  }
  double Determinant() const;

  friend VekMath3x3Matrix operator*(const VekMath3x3Matrix& a, const VekMath3x3Matrix& b);
  friend VekMathVector operator*(const VekMath3x3Matrix& m, const VekMathVector& v) {
    return m.GetColumn(0) * v.GetX() + m.GetColumn(1) * v.GetY() + m.GetColumn(2) * v.GetZ();
  }
  friend bool operator==(const VekMath3x3Matrix& a, const VekMath3x3Matrix& b);
  friend bool operator!=(const VekMath3x3Matrix& a, const VekMath3x3Matrix& b) { return !(a == b); }

private:
  double _m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};  // row, column
};
