#include <gtest/gtest.h>

#include "Vek4x4Matrix.h"
#include "VekMathConstants.h"
#include "VekMathTransformation.h"

namespace {
// The matrix whose rows are the transformation's coefficients three by three.
Vek4x4Matrix MatrixOf(const VekMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  VekMathVectorf rows[4];
  for (int r = 0; r < 4; ++r)
    rows[r].SetCoord(static_cast<float>(c[3 * r]), static_cast<float>(c[3 * r + 1]), static_cast<float>(c[3 * r + 2]));
  return Vek4x4Matrix(rows[0], rows[1], rows[2], rows[3]);
}
}  // namespace

TEST(Vek4x4Matrix, BuiltFromFourVectorsAsRows) {
  Vek4x4Matrix m(VekMathVectorf(0, 2, 0), VekMathVectorf(-2, 0, 0), VekMathVectorf(0, 0, 2), VekMathVectorf(1, 2, 3));
  float v[16];
  m.GetMatrix(v);
  const float expected[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  VekMathVectorf a, b, c, o;
  m.GetComponents(a, b, c, o);
  EXPECT_EQ(o, VekMathVectorf(1, 2, 3));
  EXPECT_EQ(Vek4x4Matrix() * m, m);
  EXPECT_EQ(m.Apply(VekMathPointf(1, 0, 0)), VekMathPointf(1, 4, 3));
}

// The two products run in opposite orders: the matrix of A * B (B first) is
// the matrix of B times the matrix of A (left factor first).
TEST(Vek4x4Matrix, ConventionAgainstTheTransformationProduct) {
  VekMathTransformation a(0.5, VekMathLine(VekMathPoint(1, 0, 0), VekMathVector(0, 0, 1)));
  VekMathTransformation b = VekMathTransformation(VekMathPoint(0, 1, 0), 2.0) *
                            VekMathTransformation(VekMathVector(0.25, -0.5, 1.0));
  float product[16], reversed[16];
  MatrixOf(a * b).GetMatrix(product);
  (MatrixOf(b) * MatrixOf(a)).GetMatrix(reversed);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], reversed[i], 1e-6) << i;
  // And a matrix maps a point as its transformation does.
  VekMathPoint p = (a * b) * VekMathPoint(1, 2, 3);
  VekMathPointf q = MatrixOf(a * b).Apply(VekMathPointf(1, 2, 3));
  EXPECT_NEAR(q.GetX(), p.GetX(), 1e-5);
  EXPECT_NEAR(q.GetY(), p.GetY(), 1e-5);
  EXPECT_NEAR(q.GetZ(), p.GetZ(), 1e-5);
}
