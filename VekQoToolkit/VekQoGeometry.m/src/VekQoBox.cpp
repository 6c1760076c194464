/*
 * A box in space held as one corner and three edge vectors, with measuring, merging, moving and
 * hit tests on top. Most queries carry a point into the box's own frame through TransfoToLocalRef,
 * where the box runs from 0 to the length of each edge. Absorb works out new bounds in that frame
 * and passes them to the six-number Set, which turns them back into corner and edges. Since Set
 * can move the corner, a local transformation is valid only until the next change. The box overlap
 * test uses its own plain-number frame instead.
 */
#include "VekQoBox.h"

#include <algorithm>
#include <cmath>

#include "VekQoFace.h"
#include "VekQoGeometryFrame.h"
#include "VekQoMathServices.h"

namespace {
// An edge-by-edge axis shorter than this (squared, of unit edges) comes from
// parallel edges: it has no direction and separates nothing.
constexpr double kParallelAxis = 1e-12;

// C, U, V, W: the twelve coordinates that equality compares.
void Coordinates(const VekQoBox& box, double out[12]) {
  box.Corner().GetCoord(out);
  box.U().GetCoord(out + 3);
  box.V().GetCoord(out + 6);
  box.W().GetCoord(out + 9);
}

// The overlap test's view of a box: centre, unit axes and half lengths as
// plain numbers. Edges of ordinary length are normalised directly; any other
// box takes the careful frame, which completes edges without direction.
struct OverlapFrame {
  double centre[3];
  double axis[3][3];
  double half[3];
};

// Builds the frame for the overlap test. The centre is the corner plus half the sum of the edges;
// the half lengths come from the edges' own lengths.
OverlapFrame OverlapFrameOf(const VekMathPoint& c, const VekMathVector& u, const VekMathVector& v,
                            const VekMathVector& w) {
  OverlapFrame f;
  (c + (u + v + w) * 0.5).GetCoord(f.centre);
  const VekMathVector* edges[3] = {&u, &v, &w};
  bool plain = true;
  for (int i = 0; i < 3 && plain; ++i) {
    double* a = f.axis[i];
    edges[i]->GetCoord(a);
    const double square = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    // Keeps the square root and the divisions meaningful: a zero, tiny or huge edge fails here,
    // and so does NaN, because its comparisons are false.
    plain = square > 1e-200 && square < 1e200;
    const double length = std::sqrt(square);
    for (int k = 0; k < 3; ++k) a[k] /= length;
    f.half[i] = length / 2;
  }
  // The loop may have stopped halfway with unusable numbers in f, so all three axes and half
  // lengths are written again.
  if (!plain) {
    const VekQoGeometryFrame careful = VekQoMakeGeometryFrame(u, v, w);
    for (int i = 0; i < 3; ++i) {
      careful.unit[i].GetCoord(f.axis[i]);
      f.half[i] = careful.length[i] / 2;
    }
  }
  return f;
}

inline double Dot(const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }
}  // namespace

VekQoBox::VekQoBox(const VekQoBox& other)
    : VekQoShape(other), _c(other._c), _u(other._u), _v(other._v), _w(other._w) {}

VekQoBox::VekQoBox(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v,
                   const VekMathVector& w)
    : _c(corner), _u(u), _v(v), _w(w) {}

// A cube around the centre with half side r: centre 0 and r = 3 give corner (-3, -3, -3) and edges
// of 6.
VekQoBox::VekQoBox(const VekMathPoint& centre, const double& r)
    : _c(centre - VekMathVector(r, r, r)), _u(2 * r, 0, 0), _v(0, 2 * r, 0), _w(0, 0, 2 * r) {}

VekQoBox& VekQoBox::operator=(const VekQoBox& other) {
  if (this != &other) {
    _c = other._c;
    _u = other._u;
    _v = other._v;
    _w = other._w;
  }
  return *this;
}

// Compares the description, not the solid: the same box given from another corner or with its
// edges in another order is unequal. The tolerance is relative to this box's coordinates.
bool VekQoBox::operator==(const VekQoBox& other) const {
  double a[12], b[12];
  Coordinates(*this, a);
  Coordinates(other, b);
  for (int i = 0; i < 12; ++i)
    if (!VekQoNearlyEqual(a[i], b[i])) return false;
  return true;
}

HRESULT VekQoBox::Get(VekMathPoint& corner, VekMathVector& u, VekMathVector& v, VekMathVector& w) const {
  corner = _c;
  u = _u;
  v = _v;
  w = _w;
  return S_OK;
}

HRESULT VekQoBox::Set(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v,
                      const VekMathVector& w) {
  _c = corner;
  _u = u;
  _v = v;
  _w = w;
  return S_OK;
}

// Gives the bounds in the box's own frame, so the minimums are 0 and the maximums are the edge
// lengths. They are not world bounds.
HRESULT VekQoBox::Get(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax, double& zmax) const {
  xmin = ymin = zmin = 0.0;
  xmax = _u.Norm();
  ymax = _v.Norm();
  zmax = _w.Norm();
  return S_OK;
}

// Takes bounds in the box's present frame, the counterpart of the Get above. With U of length 10,
// xmin = -2 and xmax = 10 move the corner back by 2 along U and make U 12 long. The frame is taken
// first, because corner and edges change below.
HRESULT VekQoBox::Set(const double& xmin, const double& ymin, const double& zmin, const double& xmax,
                      const double& ymax, const double& zmax) {
  const VekQoGeometryFrame f = VekQoMakeGeometryFrame(_u, _v, _w);
  if (xmin != 0.0 || ymin != 0.0 || zmin != 0.0)
    _c = _c + f.unit[0] * xmin + f.unit[1] * ymin + f.unit[2] * zmin;
  const double mins[3] = {xmin, ymin, zmin}, maxs[3] = {xmax, ymax, zmax};
  VekMathVector* edges[3] = {&_u, &_v, &_w};
  // An edge whose bounds did not change is left exactly as it was, which avoids rounding drift and
  // keeps a zero edge at zero.
  for (int i = 0; i < 3; ++i)
    if (!(maxs[i] == f.length[i] && mins[i] == 0.0)) *edges[i] = f.unit[i] * (maxs[i] - mins[i]);
  return S_OK;
}

// Appends to the list without clearing it. The first four corners go round the side through the
// corner spanned by U and V; the other four repeat them shifted by W.
HRESULT VekQoBox::Get(VekListVal<VekMathPoint>& corners) const {
  corners.Append(_c);
  corners.Append(_c + _u);
  corners.Append(_c + _u + _v);
  corners.Append(_c + _v);
  corners.Append(_c + _w);
  corners.Append(_c + _u + _w);
  corners.Append(_c + _u + _v + _w);
  corners.Append(_c + _v + _w);
  return S_OK;
}

VekMathPoint VekQoBox::Center() const { return _c + (_u + _v + _w) * 0.5; }

// Half the diagonal from the corner to the opposite one, which is the enclosing radius as long as
// the edges are perpendicular. Edges of 3, 4 and 12 give 13 / 2 = 6.5.
double VekQoBox::BoundingSphereRadius() const { return (_u + _v + _w).Norm() / 2.0; }

double VekQoBox::DistanceToCenter(const VekMathPoint& p) const { return (p - Center()).Norm(); }

double VekQoBox::Distance(const VekMathPoint& p) const {
  const VekMathPoint q = TransfoToLocalRef() * p;
  const double local[3] = {q.GetX(), q.GetY(), q.GetZ()};
  const double lengths[3] = {_u.Norm(), _v.Norm(), _w.Norm()};
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    // How far the point lies outside along this edge, or 0 between its ends. For lengths of 10 and
    // a local point (13, -4, 5) the excesses are 3, 4 and 0, so the distance is 5.
    const double e = std::max({local[i] - lengths[i], -local[i], 0.0});
    sum += e * e;
  }
  return std::sqrt(sum);
}

HRESULT VekQoBox::Absorb(const VekMathPoint& p) { return Absorb(p, TransfoToLocalRef()); }

// The transformation must belong to the box as it is now. Each bound moves only outwards, so a
// point already inside changes nothing; a local x of -2 lowers xmin to -2 and leaves xmax at the
// edge length.
HRESULT VekQoBox::Absorb(const VekMathPoint& p, const VekMathTransformation& toLocal) {
  const VekMathPoint q = toLocal * p;
  return Set(std::min(q.GetX(), 0.0), std::min(q.GetY(), 0.0), std::min(q.GetZ(), 0.0),
             std::max(q.GetX(), _u.Norm()), std::max(q.GetY(), _v.Norm()), std::max(q.GetZ(), _w.Norm()));
}

HRESULT VekQoBox::Absorb(const VekQoBox& other) {
  // Only a box without any extent is replaced: flat boxes (an image quad, a
  // text plate) are merged, or unions of flat children would lose them.
  if (_u.Norm() == 0.0 && _v.Norm() == 0.0 && _w.Norm() == 0.0) {
    *this = other;
    return S_OK;
  }
  // Spares the corner work for an equal box, and also covers a box absorbing itself, whose corner
  // and edges would otherwise change under the reference.
  if (*this == other) return S_OK;
  VekListVal<VekMathPoint> corners;
  other.Get(corners);
  // The transformation is computed anew for each corner because the previous one may have moved
  // this box's origin. The result keeps this box's directions, so it can be larger than the
  // tightest box around both.
  return VekQoEachCorner(corners, [this](const VekMathPoint& p) { return Absorb(p, TransfoToLocalRef()); });
}

HRESULT VekQoBox::Substract(const VekMathPoint& p) { return Substract(p, TransfoToLocalRef()); }

HRESULT VekQoBox::Substract(const VekMathPoint& p, const VekMathTransformation& toLocal) {
  const VekMathPoint q = toLocal * p;
  return Set(std::max(0.0, q.GetX()), std::max(0.0, q.GetY()), std::max(0.0, q.GetZ()),
             std::min(_u.Norm(), q.GetX()), std::min(_v.Norm(), q.GetY()), std::min(_w.Norm(), q.GetZ()));
}

HRESULT VekQoBox::Substract(const VekQoBox& other) {
  VekListVal<VekMathPoint> corners;
  other.Get(corners);
  return VekQoEachCorner(corners, [this](const VekMathPoint& p) { return Substract(p, TransfoToLocalRef()); });
}

HRESULT VekQoBox::ScaleFromCenter(const double& su, const double& sv, const double& sw) {
  // Moves the corner back by half the growth so that the centre stays put: a U of 10 scaled by 1.5
  // shifts it by -2.5 and becomes 15. It needs the old edges, so it comes before they are scaled.
  _c = _c - (_u * (su - 1) + _v * (sv - 1) + _w * (sw - 1)) * 0.5;
  _u *= su;
  _v *= sv;
  _w *= sw;
  return S_OK;
}

// Unlike ScaleFromCenter, this and its V and W counterparts hold the corner still, so the centre
// moves.
HRESULT VekQoBox::ScaleU(const double& s) {
  _u *= s;
  return S_OK;
}

HRESULT VekQoBox::ScaleV(const double& s) {
  _v *= s;
  return S_OK;
}

HRESULT VekQoBox::ScaleW(const double& s) {
  _w *= s;
  return S_OK;
}

VekMathTransformation VekQoBox::Position() const {
  VekMathTransformation t;
  t.SetFromOIJKToAxis(VekMathAxis(_c, _u, _v, _w));
  return t;
}

// Places the box at t whatever its earlier position: the corner goes to t's translation and the
// edges take the directions of t's axes. Lengths are kept, and normalising stops a scale in t from
// reaching them.
HRESULT VekQoBox::SetPosition(const VekMathTransformation& t) {
  const double lengths[3] = {_u.Norm(), _v.Norm(), _w.Norm()};
  const VekMathVector axes[3] = {VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1)};
  VekMathVector* edges[3] = {&_u, &_v, &_w};
  for (int i = 0; i < 3; ++i) {
    VekMathVector d = t * axes[i];
    d.Normalize();
    *edges[i] = d * lengths[i];
  }
  _c = VekMathPoint() + t.GetVector();
  return S_OK;
}

// Moves the box from where it is, so repeated calls add up, and a scale in t changes the edge
// lengths.
HRESULT VekQoBox::Apply(const VekMathTransformation& t) {
  _c = t * _c;
  _u = t * _u;
  _v = t * _v;
  _w = t * _w;
  return S_OK;
}

// One zero edge is enough, so a flat box counts as empty here although Absorb still merges it.
unsigned char VekQoBox::IsEmpty() const {
  return (_u.Norm() == 0.0 || _v.Norm() == 0.0 || _w.Norm() == 0.0) ? 1 : 0;
}

// Points on the surface count as inside. The comparisons are exact, so rounding can decide for a
// point right at the border.
unsigned char VekQoBox::IsContaining(const VekMathPoint& p) const {
  const VekMathPoint q = TransfoToLocalRef() * p;
  return (q.GetX() >= 0.0 && q.GetX() <= _u.Norm() && q.GetY() >= 0.0 && q.GetY() <= _v.Norm() &&
          q.GetZ() >= 0.0 && q.GetZ() <= _w.Norm())
             ? 1
             : 0;
}

// Three faces start at the corner and three at the opposite one with the edges reversed. The ray
// test below keeps the first of equally near faces, so this order settles ties.
VekListValVekQoFace VekQoBox::Faces() const {
  const VekMathPoint far = _c + _u + _v + _w;
  VekListValVekQoFace faces;
  faces.Append(VekQoFace(_c, _v, _w));
  faces.Append(VekQoFace(_c, _w, _u));
  faces.Append(VekQoFace(_c, _u, _v));
  faces.Append(VekQoFace(far, -_v, -_w));
  faces.Append(VekQoFace(far, -_w, -_u));
  faces.Append(VekQoFace(far, -_v, -_u));
  return faces;
}

// Looks for an axis along which the two boxes are apart: the three directions of each box, then
// the nine cross products of one edge from each. A single separating axis proves there is no
// overlap.
unsigned char VekQoBox::Intersect(const VekQoBox& other) const {
  // Plain numbers throughout: this runs for every pair of boxes a scene tests.
  const OverlapFrame fa = OverlapFrameOf(_c, _u, _v, _w);
  const OverlapFrame fb = OverlapFrameOf(other._c, other._u, other._v, other._w);
  const double(&A)[3][3] = fa.axis;
  const double(&B)[3][3] = fb.axis;
  const double* a = fa.half;
  const double* b = fb.half;
  const double T[3] = {fb.centre[0] - fa.centre[0], fb.centre[1] - fa.centre[1], fb.centre[2] - fa.centre[2]};
  double R[3][3], AbsR[3][3], tA[3], tB[3];
  // tA and tB are the centre offset seen along each box's axes, and R holds the cosines between
  // the two sets of axes. The tests below need only these and the half lengths.
  for (int i = 0; i < 3; ++i) {
    tA[i] = Dot(T, A[i]);
    tB[i] = Dot(T, B[i]);
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(A[i], B[j]);
      AbsR[i][j] = std::fabs(R[i][j]);
    }
  }
  // Apart if the centre distance along this axis exceeds both half extents together. For aligned
  // boxes with half lengths of 1, an offset of 2.5 separates them while 2 does not, so touching
  // boxes intersect.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(tA[i]) > a[i] + AbsR[i][0] * b[0] + AbsR[i][1] * b[1] + AbsR[i][2] * b[2]) return 0;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(tB[j]) > b[j] + AbsR[0][j] * a[0] + AbsR[1][j] * a[1] + AbsR[2][j] * a[2]) return 0;
  for (int i = 0; i < 3; ++i) {
    const int k = (i + 1) % 3, l = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const double* x = A[i];
      const double* y = B[j];
      const double cross[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
      // With parallel edges both sides of the test below are close to zero, and rounding alone
      // could report a gap.
      if (Dot(cross, cross) < kParallelAxis) continue;
      const int m = (j + 1) % 3, n = (j + 2) % 3;
      // Offset and extents along the cross product, written with the cosines already at hand. Both
      // sides carry the same factor, the length of that cross product, so it need not be
      // normalised.
      if (std::fabs(tA[l] * R[k][j] - tA[k] * R[l][j]) >
          a[k] * AbsR[l][j] + a[l] * AbsR[k][j] + b[m] * AbsR[i][n] + b[n] * AbsR[i][m])
        return 0;
    }
  }
  return 1;
}

// Finds the nearest face hit from a start point outside the box. When it returns 0, hit and frame
// are left as the caller passed them.
unsigned char VekQoBox::Intersect(const VekMathPoint& origin, const VekMathVector& direction, VekMathPoint& hit,
                                  VekMathTransformation& frame) const {
  if (IsContaining(origin)) return 0;
  // Written as a negation so that a NaN direction is refused together with a zero one.
  if (!(direction.Norm() > 0.0)) return 0;
  const VekListValVekQoFace faces = Faces();
  int chosen = 0;
  double best = 0.0;
  VekMathPoint bestHit;
  for (int i = 1; i <= faces.Size(); ++i) {
    VekMathPoint p;
    VekMathVector normal;
    if (!faces[i].Intersect(origin, direction, p, normal)) continue;
    const double d = (p - origin).Norm();
    // Strictly less, so a hit on a shared edge stays with the face found first.
    if (!chosen || d < best) {
      chosen = i;
      best = d;
      bestHit = p;
    }
  }
  if (!chosen) return 0;
  const VekQoFace& face = faces[chosen];
  hit = bestHit;
  frame.SetFromOIJKToAxis(VekMathAxis(bestHit, face.U(), face.V(), face.Normal()));
  return 1;
}

VekMathPoint VekQoBox::ClosestCorner(const VekMathPoint& p) const {
  VekListVal<VekMathPoint> corners;
  Get(corners);
  return VekQoClosestCorner(corners, p);
}

VekMathOBBBase VekQoBox::CreateBB() const { return VekQoMathServices::Box(_c, _u, _v, _w); }

// Brings the corner to the origin and the edge directions onto the coordinate axes without
// scaling, so local coordinates are true lengths. The completed frame gives flat boxes a usable
// transformation too.
VekMathTransformation VekQoBox::TransfoToLocalRef() const {
  VekMathAxis box = VekQoFrameAxis(_c, VekQoMakeGeometryFrame(_u, _v, _w));
  VekMathAxis canonical;
  return VekQoMathServices::ComputeTransformation(box, canonical);
}

// The same two axis systems in the opposite order, which makes this the inverse of
// TransfoToLocalRef.
VekMathTransformation VekQoBox::TransfoToWorldRef() const {
  VekMathAxis box = VekQoFrameAxis(_c, VekQoMakeGeometryFrame(_u, _v, _w));
  VekMathAxis canonical;
  return VekQoMathServices::ComputeTransformation(canonical, box);
}
