/*
 * Treats points as row vectors: rows 0 to 2 hold the images of the axes and row 3 the origin, so a
 * product applies its left factor first.
 */
#include "Vek4x4Matrix.h"

Vek4x4Matrix::Vek4x4Matrix(const VekMathVectorf& first, const VekMathVectorf& second, const VekMathVectorf& third,
                           const VekMathVectorf& origin) {
  const VekMathVectorf* rows[4] = {&first, &second, &third, &origin};
  // Column 3 is not written here and keeps its initial values.
  for (int r = 0; r < 4; ++r) rows[r]->GetCoord(_m[r][0], _m[r][1], _m[r][2]);
}

void Vek4x4Matrix::GetComponents(VekMathVectorf& first, VekMathVectorf& second, VekMathVectorf& third,
                                 VekMathVectorf& origin) const {
  VekMathVectorf* rows[4] = {&first, &second, &third, &origin};
  for (int r = 0; r < 4; ++r) rows[r]->SetCoord(_m[r][0], _m[r][1], _m[r][2]);
}

void Vek4x4Matrix::GetMatrix(float values[16]) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) values[4 * r + c] = _m[r][c];
}

VekMathPointf Vek4x4Matrix::Apply(const VekMathPointf& p) const {
  const float x[4] = {p.GetX(), p.GetY(), p.GetZ(), 1.0f};
  float y[3];
  // The implied fourth coordinate 1 adds row 3: with unit axes and origin (10, 0, 0), point (1, 2,
  // 3) becomes (11, 2, 3). Column 3 is not used, so there is no perspective division.
  for (int c = 0; c < 3; ++c) y[c] = x[0] * _m[0][c] + x[1] * _m[1][c] + x[2] * _m[2][c] + x[3] * _m[3][c];
  return VekMathPointf(y[0], y[1], y[2]);
}

Vek4x4Matrix operator*(const Vek4x4Matrix& a, const Vek4x4Matrix& b) {
  Vek4x4Matrix p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      p._m[r][c] = a._m[r][0] * b._m[0][c] + a._m[r][1] * b._m[1][c] + a._m[r][2] * b._m[2][c] + a._m[r][3] * b._m[3][c];
  return p;
}

// Compares exactly, without tolerance, so results that were rounded differently count as
// different.
bool operator==(const Vek4x4Matrix& a, const Vek4x4Matrix& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (a._m[r][c] != b._m[r][c]) return false;
  return true;
}
