/*
 * Implements a rectangle in space held as a corner and two edge vectors, whose lengths are its
 * extents. Point queries and resizing first carry the point into a local frame with its origin at
 * the corner and unit axes along the edges, where the face spans 0 to |u| and 0 to |v|. Absorbing
 * points or other faces turns local coordinates into new bounds and hands them to the four-number
 * Set, the one place where bounds become corner and edges. That frame depends on the current
 * geometry, so a transformation computed before a change no longer fits after it.
 */
#include "VekQoFace.h"

#include <algorithm>
#include <cmath>

#include "VekMathLine.h"
#include "VekMathPlane.h"
#include "VekTolerance.h"
#include "VekQoGeometryFrame.h"
#include "VekQoMathServices.h"

VekQoFace::VekQoFace(const VekQoFace& other) : VekBaseUnknown(other), _c(other._c), _u(other._u), _v(other._v) {}

VekQoFace::VekQoFace(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v)
    : _c(corner), _u(u), _v(v) {}

// Copies the geometry only; the assignment of the VekBaseUnknown base is not called.
VekQoFace& VekQoFace::operator=(const VekQoFace& other) {
  if (this != &other) {
    _c = other._c;
    _u = other._u;
    _v = other._v;
  }
  return *this;
}

// Compares nine coordinates pairwise. The margin scales with the coordinate of this face, the
// first argument of VekQoNearlyEqual.
bool VekQoFace::operator==(const VekQoFace& other) const {
  double a[9], b[9];
  const VekQoFace* faces[2] = {this, &other};
  double* out[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    faces[k]->_c.GetCoord(out[k]);
    faces[k]->_u.GetCoord(out[k] + 3);
    faces[k]->_v.GetCoord(out[k] + 6);
  }
  for (int i = 0; i < 9; ++i)
    if (!VekQoNearlyEqual(a[i], b[i])) return false;
  return true;
}

HRESULT VekQoFace::Get(VekMathPoint& corner, VekMathVector& u, VekMathVector& v) const {
  corner = _c;
  u = _u;
  v = _v;
  return S_OK;
}

HRESULT VekQoFace::Set(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v) {
  _c = corner;
  _u = u;
  _v = v;
  return S_OK;
}

HRESULT VekQoFace::Get(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = 0.0;
  xmax = _u.Norm();
  ymax = _v.Norm();
  return S_OK;
}

// Bounds are measured from the present corner along the unit edges, so a minimum other than 0
// moves the corner. With |u| = 2, xmin = -1 and xmax = 2 the corner goes back by 1 and u becomes 3
// long.
HRESULT VekQoFace::Set(const double& xmin, const double& ymin, const double& xmax, const double& ymax) {
  // Taken before any member changes. It also completes the direction of a zero edge, which lets a
  // segment gain a width.
  const VekQoGeometryFrame f = VekQoMakeGeometryFrame(_u, _v, VekMathVector());
  if (xmin != 0.0 || ymin != 0.0) _c = _c + f.unit[0] * xmin + f.unit[1] * ymin;
  // An edge whose bounds are already the current ones is left alone, so that Get followed by Set
  // does not round it.
  if (!(xmax == f.length[0] && xmin == 0.0)) _u = f.unit[0] * (xmax - xmin);
  if (!(ymax == f.length[1] && ymin == 0.0)) _v = f.unit[1] * (ymax - ymin);
  return S_OK;
}

// Appends in order around the outline and does not clear the list first.
HRESULT VekQoFace::Get(VekListVal<VekMathPoint>& corners) const {
  corners.Append(_c);
  corners.Append(_c + _u);
  corners.Append(_c + _u + _v);
  corners.Append(_c + _v);
  return S_OK;
}

VekMathPoint VekQoFace::Center() const { return _c + (_u + _v) * 0.5; }

double VekQoFace::Distance(const VekMathPoint& p) const {
  const VekMathPoint q = TransfoToLocalRef() * p;
  // How far the point lies outside 0 to |u|, or 0 within it. For a unit face and local point (2,
  // 0.5, 1) the excesses are 1 and 0, giving sqrt(2).
  const double ex = std::max({q.GetX() - _u.Norm(), -q.GetX(), 0.0});
  const double ey = std::max({q.GetY() - _v.Norm(), -q.GetY(), 0.0});
  return std::sqrt(ex * ex + ey * ey + q.GetZ() * q.GetZ());
}

double VekQoFace::DistanceToCenter(const VekMathPoint& p) const { return (p - Center()).Norm(); }

HRESULT VekQoFace::Absorb(const VekMathPoint& p) { return Absorb(p, TransfoToLocalRef()); }

// toLocal must belong to the face as it is now. The local z is dropped, so the face grows only in
// its own plane.
HRESULT VekQoFace::Absorb(const VekMathPoint& p, const VekMathTransformation& toLocal) {
  const VekMathPoint q = toLocal * p;
  return Set(std::min(q.GetX(), 0.0), std::min(q.GetY(), 0.0), std::max(q.GetX(), _u.Norm()),
             std::max(q.GetY(), _v.Norm()));
}

HRESULT VekQoFace::Absorb(const VekQoFace& other) {
  // As for boxes: only a face without any extent is replaced, a segment is merged.
  if (_u.Norm() == 0.0 && _v.Norm() == 0.0) {
    *this = other;
    return S_OK;
  }
  if (*this == other) return S_OK;
  VekListVal<VekMathPoint> corners;
  other.Get(corners);
  // The transformation is rebuilt at each call, because absorbing the previous corner may have
  // moved the face's own corner.
  return VekQoEachCorner(corners, [this](const VekMathPoint& p) { return Absorb(p, TransfoToLocalRef()); });
}

HRESULT VekQoFace::Substract(const VekMathPoint& p) { return Substract(p, TransfoToLocalRef()); }

HRESULT VekQoFace::Substract(const VekMathPoint& p, const VekMathTransformation& toLocal) {
  const VekMathPoint q = toLocal * p;
  return Set(std::max(0.0, q.GetX()), std::max(0.0, q.GetY()), std::min(_u.Norm(), q.GetX()),
             std::min(_v.Norm(), q.GetY()));
}

HRESULT VekQoFace::Substract(const VekQoFace& other) {
  VekListVal<VekMathPoint> corners;
  other.Get(corners);
  return VekQoEachCorner(corners, [this](const VekMathPoint& p) { return Substract(p, TransfoToLocalRef()); });
}

HRESULT VekQoFace::ScaleFromCenter(const double& su, const double& sv) {
  // Uses the edges before they are scaled. With |u| = 2 and su = 2 the corner goes back by 1 and u
  // becomes 4, so the centre stays put.
  _c = _c - (_u * (su - 1) + _v * (sv - 1)) * 0.5;
  _u *= su;
  _v *= sv;
  return S_OK;
}

// The corner stays fixed, so the face grows from it rather than from the centre.
HRESULT VekQoFace::ScaleU(const double& s) {
  _u *= s;
  return S_OK;
}

HRESULT VekQoFace::ScaleV(const double& s) {
  _v *= s;
  return S_OK;
}

HRESULT VekQoFace::Apply(const VekMathTransformation& t) {
  _c = t * _c;
  _u = t * _u;
  _v = t * _v;
  return S_OK;
}

VekMathTransformation VekQoFace::Position() const {
  const VekQoGeometryFrame f = VekQoMakeGeometryFrame(_u, _v, VekMathVector());
  VekMathTransformation t;
  // The edges go in at full length, unlike in TransfoToLocalRef, so the result also carries the
  // size; only the normal is a unit vector.
  t.SetFromOIJKToAxis(VekMathAxis(_c, _u, _v, f.unit[2]));
  return t;
}

// Takes directions and origin from t but keeps the lengths of this face, which is why they are
// read first and du and dv are normalized.
HRESULT VekQoFace::SetPosition(const VekMathTransformation& t) {
  const double lu = _u.Norm(), lv = _v.Norm();
  VekMathVector du = t * VekMathVector(1, 0, 0), dv = t * VekMathVector(0, 1, 0);
  du.Normalize();
  dv.Normalize();
  _u = du * lu;
  _v = dv * lv;
  _c = VekMathPoint() + t.GetVector();
  return S_OK;
}

unsigned char VekQoFace::IsEmpty() const { return (_u.Norm() == 0.0 || _v.Norm() == 0.0) ? 1 : 0; }

unsigned char VekQoFace::IsContaining(const VekMathPoint& p) const {
  const VekMathPoint q = TransfoToLocalRef() * p;
  // Borders count as inside, and the height must be exactly 0: there is no tolerance here.
  return (q.GetX() >= 0.0 && q.GetX() <= _u.Norm() && q.GetY() >= 0.0 && q.GetY() <= _v.Norm() &&
          q.GetZ() == 0.0)
             ? 1
             : 0;
}

// Tests the whole line, in both directions from origin. hit and normal are written only when 1 is
// returned, and normal is u x v, not normalized.
unsigned char VekQoFace::Intersect(const VekMathPoint& origin, const VekMathVector& direction, VekMathPoint& hit,
                                   VekMathVector& normal) const {
  const double lu = _u.Norm(), lv = _v.Norm();
  if (!(lu > 0.0) || !(lv > 0.0)) return 0;
  // A line parallel to the face, or lying in it, does not cross it.
  const VekMathLine line(origin, direction);
  double w = 0.0;
  if (VekMathPlane(_c, _u, _v).Intersect(line, VekGetDefaultTolerance().EpsgForLengthTest(), w) != 1) return 0;
  const VekMathPoint p = line.EvalPoint(w);
  VekMathVector un = _u, vn = _v;
  un.Normalize();
  vn.Normalize();
  // Position of the crossing as a fraction of each edge; 0 to 1 with both ends lies on the face.
  const double s = (p - _c).Dot(un) / lu, t = (p - _c).Dot(vn) / lv;
  if (!(s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0)) return 0;
  hit = p;
  normal = _u.Cross(_v);
  return 1;
}

VekMathPoint VekQoFace::ClosestCorner(const VekMathPoint& p) const {
  VekListVal<VekMathPoint> corners;
  Get(corners);
  return VekQoClosestCorner(corners, p);
}

// Built on unit edges, so local coordinates are lengths in model units. TransfoToWorldRef is the
// same pair of axes the other way round.
VekMathTransformation VekQoFace::TransfoToLocalRef() const {
  VekMathAxis face = VekQoFrameAxis(_c, VekQoMakeGeometryFrame(_u, _v, VekMathVector()));
  VekMathAxis canonical;
  return VekQoMathServices::ComputeTransformation(face, canonical);
}

VekMathTransformation VekQoFace::TransfoToWorldRef() const {
  VekMathAxis face = VekQoFrameAxis(_c, VekQoMakeGeometryFrame(_u, _v, VekMathVector()));
  VekMathAxis canonical;
  return VekQoMathServices::ComputeTransformation(canonical, face);
}
