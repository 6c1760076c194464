#pragma once
// An affine transformation of space: a 3x3 matrix M and a translation t, so
// that a point p goes to M p + t and a vector v to M v. Products compose as
// matrices: in A * B, B applies first. The default transformation is the identity.
//
// Coefficients (GetCoef/SetCoef, 12 doubles): the three columns of M (the
// images of I, J and K), then t.
#include "VekHResult.h"
#include "VekMathAxis.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathTransformation {
public:
  VekMathTransformation() = default;
  // The translation by `v`.
  explicit VekMathTransformation(const VekMathVector& v);

  void GetCoef(double coef[12]) const;
  void SetCoef(const double coef[12]);
  // The translation part.
  VekMathVector GetVector() const { return VekMathVector(_t[0], _t[1], _t[2]); }
  void SetVector(const VekMathVector& v) { v.GetCoord(_t); }

  // S_OK and the inverse in `inverse`. E_FAIL when the transformation cannot be
  // inverted (singular or badly conditioned matrix, non-finite values): `inverse`
  // is then the identity, which stands in for it.
  HRESULT ComputeInverse(VekMathTransformation& inverse) const;

  // From coordinates in `axis` to world coordinates: p -> O + x U + y V + z W,
  // with the directions as given. Always S_OK.
  HRESULT SetFromOIJKToAxis(const VekMathAxis& axis);
  // From world coordinates to coordinates in `axis`: the inverse of the above.
  // E_FAIL, and the identity, when the directions do not span space.
  HRESULT SetFromAxisToOIJK(const VekMathAxis& axis);

  friend VekMathTransformation operator*(const VekMathTransformation& a, const VekMathTransformation& b);
  friend VekMathPoint operator*(const VekMathTransformation& t, const VekMathPoint& p);
  friend VekMathVector operator*(const VekMathTransformation& t, const VekMathVector& v);
  friend bool operator==(const VekMathTransformation& a, const VekMathTransformation& b);
  friend bool operator!=(const VekMathTransformation& a, const VekMathTransformation& b) { return !(a == b); }

private:
  double _m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};  // row, column
  double _t[3] = {0.0, 0.0, 0.0};
};
