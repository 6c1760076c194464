/*
 * Builds the determinant and product of 3x3 matrices from their columns, and compares entries
 * exactly.
 */
#include "VekMath3x3Matrix.h"

double VekMath3x3Matrix::Determinant() const {
  return GetColumn(0).Dot(GetColumn(1).Cross(GetColumn(2)));
}

VekMath3x3Matrix operator*(const VekMath3x3Matrix& a, const VekMath3x3Matrix& b) {
  VekMath3x3Matrix p;
  // Column c of the product is a applied to column c of b.
  for (int c = 0; c < 3; ++c) p.SetColumn(c, a * b.GetColumn(c));
  return p;
}

bool operator==(const VekMath3x3Matrix& a, const VekMath3x3Matrix& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (a._m[r][c] != b._m[r][c]) return false;
  return true;
}
