#pragma once
// The scene graph's affine 4x4 matrix in floats, for row vectors: its rows are
// the images of the axes I, J, K and then the origin, so that four vectors
// copied from a transformation's coefficients (VekMathTransformation::GetCoef,
// three by three) give the same mapping. A point (x, y, z, 1) goes to
// x row0 + y row1 + z row2 + row3; the fourth column is (0, 0, 0, 1).
//
// Products therefore apply their LEFT factor first: p (A B) = (p A) B. The
// matrix of the transformation product A * B is matrix(B) * matrix(A).
// The default matrix is the identity.
#include "VekMathPointf.h"
#include "VekMathVectorf.h"

class Vek4x4Matrix {
public:
  Vek4x4Matrix() = default;
  Vek4x4Matrix(const VekMathVectorf& first, const VekMathVectorf& second, const VekMathVectorf& third,
               const VekMathVectorf& origin);

  void GetComponents(VekMathVectorf& first, VekMathVectorf& second, VekMathVectorf& third,
                     VekMathVectorf& origin) const;
  // The sixteen values row by row, the fourth column included.
  void GetMatrix(float values[16]) const;
  float operator()(int row, int column) const { return _m[row][column]; }

  VekMathPointf Apply(const VekMathPointf& p) const;

  friend Vek4x4Matrix operator*(const Vek4x4Matrix& a, const Vek4x4Matrix& b);
  friend bool operator==(const Vek4x4Matrix& a, const Vek4x4Matrix& b);
  friend bool operator!=(const Vek4x4Matrix& a, const Vek4x4Matrix& b) { return !(a == b); }

private:
  float _m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};
