/*
 * Builds, composes, inverts, decomposes and blends affine maps held as a matrix M in
 * _m[row][column] and a translation t in _t. Points take both parts in operator*, vectors take M
 * alone. The sixteen-value accessors are laid over GetCoef and SetCoef, and the isometry and Euler
 * methods work on a copy from GetMatrix. Methods that can fail test or compute in locals first and
 * write their results last, except that ComputeInverse hands back the identity on failure.
 */
#include "VekMathTransformation.h"

#include <cmath>

namespace {
// Below this ratio of |det M| to the product of the column lengths (which bounds
// it), the columns are taken as dependent and M as not invertible.
constexpr double kSingularRatio = 1e-12;
// Largest deviation of transpose(M) M from the identity that is still an isometry.
constexpr double kIsometryTolerance = 1e-9;
// Below this cosine of the Y angle the X and Z turns are one (gimbal lock).
constexpr double kGimbalLimit = 1e-12;

// One NaN or infinity would spread through the products, so Set, ComputeInverse and IsScaling turn
// such input away with this. The first two also check their results, since finite input can still
// overflow.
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

VekMathTransformation::VekMathTransformation(const VekMathPoint& center, double factor) {
  for (int i = 0; i < 3; ++i) _m[i][i] = factor;
  // t = (1 - factor) center leaves the center in place: center (2, 0, 0) and factor 3 give t =
  // (-4, 0, 0), and 3 * 2 - 4 is 2 again.
  SetVector((center - VekMathPoint()) * (1.0 - factor));
}

VekMathTransformation::VekMathTransformation(double angle, const VekMathLine& axis) {
  VekMathVector u = axis.GetDirection();
  // The member initialisers have already made this the identity.
  if (u.Normalize() != S_OK) return;
  double x[3];
  u.GetCoord(x);
  const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  // Rodrigues: c I + s [u]x + (1 - c) u u^T.
  const double cross[3][3] = {{0, -x[2], x[1]}, {x[2], 0, -x[0]}, {-x[1], x[0], 0}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) _m[r][col] = (r == col ? c : 0.0) + s * cross[r][col] + k * x[r] * x[col];
  // The line's points stay: t = p - M p.
  const VekMathVector p = axis.GetOrigin() - VekMathPoint();
  // M must be complete by now. p is a vector, so the product uses M alone and _t does not enter. A
  // half turn about the vertical through (1, 0, 0) gives M p = (-1, 0, 0) and t = (2, 0, 0).
  SetVector(p - *this * p);
}

void VekMathTransformation::GetMatrix(VekMath3x3Matrix& m) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m(r, c) = _m[r][c];
}

// Leaves the translation alone, which MakeIsometry relies on.
void VekMathTransformation::SetMatrix(const VekMath3x3Matrix& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) _m[r][c] = m(r, c);
}

unsigned char VekMathTransformation::IsIsometry() const {
  VekMath3x3Matrix m;
  GetMatrix(m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double g = m.GetColumn(i).Dot(m.GetColumn(j)) - (i == j ? 1.0 : 0.0);
      // The negated <= makes a NaN fail as well. A column of length 1 + 1e-9 gives g of about 2e-9
      // and is refused.
      if (!(std::fabs(g) <= kIsometryTolerance)) return 0;
    }
  return 1;
}

HRESULT VekMathTransformation::MakeIsometry() {
  VekMath3x3Matrix m, q;
  GetMatrix(m);
  for (int c = 0; c < 3; ++c) {
    // The projections are taken from the original column while v shrinks; q's earlier columns are
    // unit vectors, so no division is needed. Columns (2, 0, 0), (1, 3, 0), (0, 0, -1) become (1,
    // 0, 0), (0, 1, 0), (0, 0, -1): a mirror stays a mirror.
    VekMathVector column = m.GetColumn(c), v = column;
    for (int k = 0; k < c; ++k) v -= q.GetColumn(k) * q.GetColumn(k).Dot(column);
    // What is left of a column that (nearly) lies in the span of the others is rounding.
    if (!(v.Norm() > kSingularRatio * column.Norm()) || v.Normalize() != S_OK) return E_FAIL;
    q.SetColumn(c, v);
  }
  // Reached only when all three columns have passed, so a failure leaves M as it was.
  SetMatrix(q);
  return S_OK;
}

HRESULT VekMathTransformation::GetEulerAngles(double& first, double& second, double& third) const {
  VekMath3x3Matrix m;
  GetMatrix(m);
  if (!IsIsometry() || m.Determinant() < 0.0) return E_FAIL;
  // m(2, 0) is -sin(second). Within the isometry tolerance it may lie just beyond 1 in size, where
  // asin would return NaN, hence the clamp.
  double s = std::fmax(-1.0, std::fmin(1.0, -m(2, 0)));
  second = std::asin(s);
  // m(2, 1) and m(2, 2) are cos(second) times the sine and cosine of third, so the root is
  // cos(second). While it is positive, atan2 is unaffected by this common factor.
  if (std::sqrt(m(2, 1) * m(2, 1) + m(2, 2) * m(2, 2)) > kGimbalLimit) {
    first = std::atan2(m(1, 0), m(0, 0));
    third = std::atan2(m(2, 1), m(2, 2));
  } else {
    // Turned a quarter about Y: only first - third (or first + third) is defined; third goes to 0.
    first = std::atan2(-m(0, 1), m(1, 1));
    third = 0.0;
  }
  return S_OK;
}

VekMathAxis VekMathTransformation::ApplyToAxis(const VekMathAxis& axis) const {
  const VekMathTransformation& t = *this;
  return VekMathAxis(t * axis.GetOrigin(), t * axis.GetFirstDirection(), t * axis.GetSecondDirection(),
                     t * axis.GetThirdDirection());
}

void VekMathTransformation::GetCoef(double coef[12]) const {
  // Column by column: row 1, column 2 of M lies at coef[3 * 2 + 1], that is coef[7].
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) coef[3 * c + r] = _m[r][c];
  for (int r = 0; r < 3; ++r) coef[9 + r] = _t[r];
}

void VekMathTransformation::SetCoef(const double coef[12]) {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) _m[r][c] = coef[3 * c + r];
  for (int r = 0; r < 3; ++r) _t[r] = coef[9 + r];
}

// The work goes into a local result, so `inverse` may be this same object.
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
  // Expansion along M's first row, whose cofactors are the first column of adj.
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
    // Dividing by a very small det can overflow even though the input was finite.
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
  // Each direction becomes a column of M, so the coordinates (1, 0, 0) land at the origin plus the
  // first direction.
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
  // ComputeInverse writes its argument in both outcomes, so *this never keeps its former value.
  return toAxis.ComputeInverse(*this);
}

// From a(b(p)) = Ma (Mb p + tb) + ta, the translation is Ma tb + ta. Order matters: a scaling by 2
// about the origin times a translation by (1, 0, 0) translates by (2, 0, 0), the reverse product
// by (1, 0, 0).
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

HRESULT VekMathTransformation::GetCoefficients(double* values, int count) const {
  if (!values || count != 16) return E_FAIL;
  double coef[12];
  GetCoef(coef);
  // Each row of values holds a column of M, and the last row holds t, which thus lands in
  // values[12] to values[14].
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) values[4 * row + column] = coef[3 * row + column];
    values[4 * row + 3] = row == 3 ? 1.0 : 0.0;
  }
  return S_OK;
}

HRESULT VekMathTransformation::SetCoefficients(const double* values, int count) {
  if (!values || count != 16) return E_FAIL;
  double coef[12];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) coef[3 * row + column] = values[4 * row + column];
  SetCoef(coef);
  return S_OK;
}

namespace {
// Relative tolerance of IsScaling's entry comparisons.
constexpr double kScalingTolerance = 1e-9;

// For a unit quaternion, w is the cosine of half the turn and (x, y, z) the axis times its sine.
// Set goes through this form to blend two rotations.
struct Quaternion {
  double w, x, y, z;
};

// The unit quaternion of a rotation matrix (Shepperd: from the largest of the
// four squares, so no division by a small number).
Quaternion FromMatrix(const double (&m)[3][3]) {
  // Four times the squares of w, x, y, z are 1 + tr, 1 + m[0][0] - m[1][1] - m[2][2] and so on.
  // They sum to 4, so the largest is at least 1 and s at least 2, up to rounding.
  const double tr = m[0][0] + m[1][1] + m[2][2];
  Quaternion q;
  if (tr >= m[0][0] && tr >= m[1][1] && tr >= m[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + tr);
    q = {0.25 * s, (m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s};
  } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    // A half turn about X has the diagonal 1, -1, -1 and tr = -1: s is 4 and q is (0, 1, 0, 0),
    // where the first branch would divide by 0.
    const double s = 2.0 * std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]);
    q = {(m[2][1] - m[1][2]) / s, 0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s};
  } else if (m[1][1] >= m[2][2]) {
    const double s = 2.0 * std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]);
    q = {(m[0][2] - m[2][0]) / s, (m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]);
    q = {(m[1][0] - m[0][1]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s};
  }
  return q;
}

void ToMatrix(const Quaternion& q, double (&m)[3][3]) {
  // A blended quaternion may stray slightly from unit length; without this division the matrix
  // would not be orthonormal.
  const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
  m[0][0] = 1 - 2 * (y * y + z * z);
  m[0][1] = 2 * (x * y - w * z);
  m[0][2] = 2 * (x * z + w * y);
  m[1][0] = 2 * (x * y + w * z);
  m[1][1] = 1 - 2 * (x * x + z * z);
  m[1][2] = 2 * (y * z - w * x);
  m[2][0] = 2 * (x * z - w * y);
  m[2][1] = 2 * (y * z + w * x);
  m[2][2] = 1 - 2 * (x * x + y * y);
}

// Expects unit quaternions, whose dot product is the cosine of the angle between them, half the
// angle of the turn from one to the other.
Quaternion Slerp(Quaternion a, const Quaternion& b, double r) {
  double dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  // q and -q are the same turn: take the shorter way.
  if (dot < 0) {
    a = {-a.w, -a.x, -a.y, -a.z};
    dot = -dot;
  }
  double ka = 1.0 - r, kb = r;
  // Nearly equal turns: the straight blend is as good and does not divide by ~0.
  if (dot < 1.0 - 1e-12) {
    const double theta = std::acos(dot > 1.0 ? 1.0 : dot), s = std::sin(theta);
    // These weights keep unit length and an even turning rate. From the identity to a quarter turn
    // about Z, theta is pi/4; r = 0.5 makes both weights about 0.541 and the result a turn of
    // pi/4.
    ka = std::sin((1.0 - r) * theta) / s;
    kb = std::sin(r * theta) / s;
  }
  return {ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z};
}

// IsIsometry accepts mirrors too; the determinant's sign excludes them, since no unit quaternion
// represents a mirror.
bool IsRotation(const VekMathTransformation& t) {
  VekMath3x3Matrix m;
  t.GetMatrix(m);
  return t.IsIsometry() && m.Determinant() > 0.0;
}
}  // namespace

HRESULT VekMathTransformation::Set(double ratio, const VekMathTransformation& t1, const VekMathTransformation& t2) {
  if (!std::isfinite(ratio) || !AllFinite(t1._m, t1._t) || !AllFinite(t2._m, t2._t)) return E_FAIL;
  // Locals, because *this may be t1 or t2 and both are still being read.
  double m[3][3], t[3];
  for (int i = 0; i < 3; ++i) t[i] = t1._t[i] + ratio * (t2._t[i] - t1._t[i]);
  if (ratio == 0.0 || ratio == 1.0) {
    // The ends exactly, whatever the matrices are.
    const VekMathTransformation& end = ratio == 0.0 ? t1 : t2;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) m[r][c] = end._m[r][c];
  } else if (IsRotation(t1) && IsRotation(t2)) {
    ToMatrix(Slerp(FromMatrix(t1._m), FromMatrix(t2._m), ratio), m);
  } else {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) m[r][c] = t1._m[r][c] + ratio * (t2._m[r][c] - t1._m[r][c]);
  }
  // A large ratio or difference can overflow, so the check comes before the first write to the
  // members.
  if (!AllFinite(m, t)) return E_FAIL;
  for (int r = 0; r < 3; ++r) {
    _t[r] = t[r];
    for (int c = 0; c < 3; ++c) _m[r][c] = m[r][c];
  }
  return S_OK;
}

unsigned char VekMathTransformation::IsScaling(VekMathPoint& centre, double& factor) const {
  if (!AllFinite(_m, _t)) return 0;
  // The tolerance grows with the factor, about 1e-6 for k = 1000, because rounding in the entries
  // grows with their size.
  const double k = _m[0][0], tol = kScalingTolerance * (1.0 + std::fabs(k));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(_m[r][c] - (r == c ? k : 0.0)) > tol) return 0;
  // Besides excluding the identity and translations, this keeps 1 - k away from 0 in the divisions
  // below.
  if (std::fabs(k - 1.0) <= tol) return 0;
  // The fixed point solves c = k c + t: k = 3 and t = (-4, 0, 0) give (2, 0, 0).
  centre = VekMathPoint(_t[0] / (1.0 - k), _t[1] / (1.0 - k), _t[2] / (1.0 - k));
  factor = k;
  return 1;
}
