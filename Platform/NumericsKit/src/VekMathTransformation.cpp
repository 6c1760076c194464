#include "VekMathTransformation.h"

#include <cmath>

namespace {
// Below this ratio of |det M| to the product of the column lengths (which bounds
// it), the columns are taken as dependent and M as not invertible.
constexpr double kSingularRatio = 1e-12;

bool AllFinite(const double (&m)[3][3], const double (&t)[3]) {
  for (int r = 0; r < 3; ++r) {
    if (!std::isfinite(t[r])) return false;
    for (int c = 0; c < 3; ++c)
      if (!std::isfinite(m[r][c])) return false;
  }
  return true;
}
}  // namespace

VekMathTransformation::VekMathTransformation(const VekMathVector& v) { v.GetCoord(_t); }

void VekMathTransformation::GetCoef(double coef[12]) const {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) coef[3 * c + r] = _m[r][c];
  for (int r = 0; r < 3; ++r) coef[9 + r] = _t[r];
}

void VekMathTransformation::SetCoef(const double coef[12]) {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) _m[r][c] = coef[3 * c + r];
  for (int r = 0; r < 3; ++r) _t[r] = coef[9 + r];
}

HRESULT VekMathTransformation::ComputeInverse(VekMathTransformation& inverse) const {
  const double(&m)[3][3] = _m;
  VekMathTransformation result;
  // Adjugate, transposed into the inverse's rows.
  double adj[3][3] = {
      {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
       m[0][1] * m[1][2] - m[0][2] * m[1][1]},
      {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
       m[0][2] * m[1][0] - m[0][0] * m[1][2]},
      {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
       m[0][0] * m[1][1] - m[0][1] * m[1][0]},
  };
  double det = m[0][0] * adj[0][0] + m[0][1] * adj[1][0] + m[0][2] * adj[2][0];
  double bound = 1.0;
  for (int c = 0; c < 3; ++c) bound *= std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]);
  bool invertible = AllFinite(_m, _t) && std::isfinite(det) && det != 0.0 && std::isfinite(bound) &&
                    std::fabs(det) > kSingularRatio * bound;
  if (invertible) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) result._m[r][c] = adj[r][c] / det;
    for (int r = 0; r < 3; ++r)
      result._t[r] = -(result._m[r][0] * _t[0] + result._m[r][1] * _t[1] + result._m[r][2] * _t[2]);
    invertible = AllFinite(result._m, result._t);
  }
  if (!invertible) {
    inverse = VekMathTransformation();
    return E_FAIL;
  }
  inverse = result;
  return S_OK;
}

HRESULT VekMathTransformation::SetFromOIJKToAxis(const VekMathAxis& axis) {
  const VekMathVector* dirs[3] = {&axis.GetFirstDirection(), &axis.GetSecondDirection(), &axis.GetThirdDirection()};
  for (int c = 0; c < 3; ++c) {
    _m[0][c] = dirs[c]->GetX();
    _m[1][c] = dirs[c]->GetY();
    _m[2][c] = dirs[c]->GetZ();
  }
  axis.GetOrigin().GetCoord(_t);
  return S_OK;
}

HRESULT VekMathTransformation::SetFromAxisToOIJK(const VekMathAxis& axis) {
  VekMathTransformation toAxis;
  toAxis.SetFromOIJKToAxis(axis);
  return toAxis.ComputeInverse(*this);
}

VekMathTransformation operator*(const VekMathTransformation& a, const VekMathTransformation& b) {
  VekMathTransformation p;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) p._m[r][c] = a._m[r][0] * b._m[0][c] + a._m[r][1] * b._m[1][c] + a._m[r][2] * b._m[2][c];
    p._t[r] = a._m[r][0] * b._t[0] + a._m[r][1] * b._t[1] + a._m[r][2] * b._t[2] + a._t[r];
  }
  return p;
}

VekMathPoint operator*(const VekMathTransformation& t, const VekMathPoint& p) {
  double x[3], y[3];
  p.GetCoord(x);
  for (int r = 0; r < 3; ++r) y[r] = t._m[r][0] * x[0] + t._m[r][1] * x[1] + t._m[r][2] * x[2] + t._t[r];
  return VekMathPoint(y);
}

VekMathVector operator*(const VekMathTransformation& t, const VekMathVector& v) {
  double x[3], y[3];
  v.GetCoord(x);
  for (int r = 0; r < 3; ++r) y[r] = t._m[r][0] * x[0] + t._m[r][1] * x[1] + t._m[r][2] * x[2];
  return VekMathVector(y);
}

bool operator==(const VekMathTransformation& a, const VekMathTransformation& b) {
  for (int r = 0; r < 3; ++r) {
    if (a._t[r] != b._t[r]) return false;
    for (int c = 0; c < 3; ++c)
      if (a._m[r][c] != b._m[r][c]) return false;
  }
  return true;
}
