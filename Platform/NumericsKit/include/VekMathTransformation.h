#pragma once
// An affine transformation of space: a 3x3 matrix M and a translation t, so
// that a point p goes to M p + t and a vector v to M v. Products compose as
// matrices: in A * B, B applies first. The default transformation is the identity.
//
// Coefficients (GetCoef/SetCoef, 12 doubles): the three columns of M (the
// images of I, J and K), then t.
#include "VekHResult.h"
#include "VekMath3x3Matrix.h"
#include "VekMathAxis.h"
#include "VekMathLine.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathTransformation {
public:
  VekMathTransformation() = default;
  // The translation by `v`.
  explicit VekMathTransformation(const VekMathVector& v);
  // The scaling by `factor` about `center`: p -> center + factor (p - center).
  VekMathTransformation(const VekMathPoint& center, double factor);
  // The rotation by `angle` radians about `axis`, counter-clockwise seen from
  // the tip of its direction; the identity when the direction has no length.
  VekMathTransformation(double angle, const VekMathLine& axis);

  void GetCoef(double coef[12]) const;
  void SetCoef(const double coef[12]);
  // The same twelve values as four rows of four (each of GetCoef's triples
  // followed by 0, the last by 1), the layout of the scene graph's 4x4 matrix.
  // E_FAIL, nothing written, unless count is 16; SetCoefficients ignores the
  // fourth value of each row.
  HRESULT GetCoefficients(double* values, int count) const;
  HRESULT SetCoefficients(const double* values, int count);
  // The translation part.
  VekMathVector GetVector() const { return VekMathVector(_t[0], _t[1], _t[2]); }
  void SetVector(const VekMathVector& v) { v.GetCoord(_t); }

  void GetMatrix(VekMath3x3Matrix& m) const;
  void SetMatrix(const VekMath3x3Matrix& m);

  // 1 when M's columns are orthonormal: every entry of transpose(M) M is within
  // 1e-9 of the identity's. Mirrors count (an isometry need not keep handedness).
  unsigned char IsIsometry() const;
  // Replaces M by the orthonormal matrix Gram-Schmidt makes of its columns in
  // order: the first column's direction stays, the second is turned in the
  // plane of the first two, the third keeps its side of that plane; the
  // translation stays. E_FAIL, unchanged, when the columns are (nearly)
  // dependent or not finite.
  HRESULT MakeIsometry();
  // M as Rz(first) Ry(second) Rx(third): the turn about Z applies last. Angles
  // in radians, first and third in [-pi, pi], second in [-pi/2, pi/2]; at
  // second = +-pi/2 the third is 0. E_FAIL, angles untouched, when M is not a
  // rotation (not an isometry, or a mirror).
  HRESULT GetEulerAngles(double& first, double& second, double& third) const;
  // The axis system moved by the transformation: origin as a point, directions as vectors.
  VekMathAxis ApplyToAxis(const VekMathAxis& axis) const;

  // S_OK and the inverse in `inverse`. E_FAIL when the transformation cannot be
  // inverted (singular or badly conditioned matrix, non-finite values): `inverse`
  // is then the identity, which stands in for it.
  HRESULT ComputeInverse(VekMathTransformation& inverse) const;

  // Becomes the transformation at `ratio` on the way from t1 (0) to t2 (1):
  // the translation linearly; M by the shorter turn between the two rotations
  // when both are rotations, else coefficient by coefficient. Ratios outside
  // [0, 1] extrapolate. E_FAIL, unchanged, for a non-finite ratio or input.
  HRESULT Set(double ratio, const VekMathTransformation& t1, const VekMathTransformation& t2);
  // 1 when M is k I with k != 1 (the identity and translations are not
  // scalings): `factor` = k and `centre` the fixed point t / (1 - k). Both
  // untouched when 0. Entries are compared within 1e-9 (1 + |k|).
  unsigned char IsScaling(VekMathPoint& centre, double& factor) const;

  // From coordinates in `axis` to world coordinates: p -> O + x U + y V + z W,
  // with the directions as given. Always S_OK.
  HRESULT SetFromOIJKToAxis(const VekMathAxis& axis);
  // From world coordinates to coordinates in `axis`: the inverse of the above.
  // E_FAIL, and the identity, when the directions do not span space.
  HRESULT SetFromAxisToOIJK(const VekMathAxis& axis);

  friend VekMathTransformation operator*(const VekMathTransformation& a, const VekMathTransformation& b);
  friend VekMathPoint operator*(const VekMathTransformation& t, const VekMathPoint& p);
  friend VekMathVector operator*(const VekMathTransformation& t, const VekMathVector& v);
  friend VekMathAxis operator*(const VekMathTransformation& t, const VekMathAxis& a) { return t.ApplyToAxis(a); }
  friend bool operator==(const VekMathTransformation& a, const VekMathTransformation& b);
  friend bool operator!=(const VekMathTransformation& a, const VekMathTransformation& b) { return !(a == b); }

private:
  double _m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};  // row, column
  double _t[3] = {0.0, 0.0, 0.0};
};
