#pragma once
// An oriented box: corner C and edges U, V, W, the points C + sU + tV + uW for
// s, t, u in [0, 1]. The edges are kept exactly as given. Operations that need
// a frame use the box's own: origin C, the edges normalised. An edge of length
// 0 takes a completed unit direction (the cross product of the other two, or
// any orthonormal completion), so a flat box still has a frame; the all-zero
// box is the point C in the world's directions.
#include "VekListVal.h"
#include "VekListValVekQoFace.h"
#include "VekMathVector.h"
#include "VekQoShape.h"

class VekMathOBBBase;

class VekQoBox : public VekQoShape {
public:
  VekQoBox() = default;
  // Copies the geometry only; the copy starts its own count.
  VekQoBox(const VekQoBox& other);
  VekQoBox(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v, const VekMathVector& w);
  // The axis-aligned cube of side 2r around the centre.
  VekQoBox(const VekMathPoint& centre, const double& r);
  ~VekQoBox() override = default;

  VekQoBox& operator=(const VekQoBox& other);
  // Coordinate by coordinate within the default tolerance, relative to this
  // box's coordinate (so a == b and b == a can differ at the margin).
  bool operator==(const VekQoBox& other) const;
  bool operator!=(const VekQoBox& other) const { return !(*this == other); }

  VekMathPoint Corner() const { return _c; }
  VekMathVector U() const { return _u; }
  VekMathVector V() const { return _v; }
  VekMathVector W() const { return _w; }
  HRESULT Get(VekMathPoint& corner, VekMathVector& u, VekMathVector& v, VekMathVector& w) const;
  HRESULT Set(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v, const VekMathVector& w);
  // The extent in the box's own frame: (0, 0, 0, |U|, |V|, |W|).
  HRESULT Get(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax, double& zmax) const;
  // Makes the box span these ranges of its current frame; an edge whose range
  // is already [0, its length] is left bit for bit.
  HRESULT Set(const double& xmin, const double& ymin, const double& zmin, const double& xmax, const double& ymax,
              const double& zmax);
  // Appends the eight corners: C, C+U, C+U+V, C+V, C+W, C+U+W, C+U+V+W, C+V+W.
  HRESULT Get(VekListVal<VekMathPoint>& corners) const;

  VekMathPoint Center() const;
  double BoundingSphereRadius() const;
  double DistanceToCenter(const VekMathPoint& p) const;
  // 0 in and on the box.
  double Distance(const VekMathPoint& p) const;

  // Grows the box along its own axes to hold the point.
  HRESULT Absorb(const VekMathPoint& p);
  // A box without any extent (all three edges zero) becomes a copy of the
  // other; an equal box stays; otherwise the other's corners are absorbed.
  // Flat boxes are merged like any other.
  HRESULT Absorb(const VekQoBox& other);
  HRESULT Substract(const VekMathPoint& p);
  HRESULT Substract(const VekQoBox& other);

  HRESULT ScaleFromCenter(const double& su, const double& sv, const double& sw);
  HRESULT ScaleU(const double& s);
  HRESULT ScaleV(const double& s);
  HRESULT ScaleW(const double& s);

  // Carries the canonical frame onto (C; U, V, W), the edges as they stand.
  VekMathTransformation Position() const override;
  // Takes the translation as corner and the turned axes, times the current
  // lengths, as edges.
  HRESULT SetPosition(const VekMathTransformation& t) override;
  HRESULT Apply(const VekMathTransformation& t) override;
  // 1 when any edge has length 0.
  unsigned char IsEmpty() const override;
  // The closed box.
  unsigned char IsContaining(const VekMathPoint& p) const override;

  // (C; V, W), (C; W, U), (C; U, V), (C+S; -V, -W), (C+S; -W, -U), (C+S; -V, -U), S = U+V+W.
  VekListValVekQoFace Faces() const;
  // Separating-axis test on 15 axes; touching boxes overlap. An edge-by-edge
  // axis of parallel edges has no direction and is skipped.
  unsigned char Intersect(const VekQoBox& other) const;
  // The crossing of the line nearest to the origin, and the frame at it
  // (hit point; the face's U, V and U x V). 0 from inside the box, for a zero
  // direction or a miss; the outputs are written only on 1.
  unsigned char Intersect(const VekMathPoint& origin, const VekMathVector& direction, VekMathPoint& hit,
                          VekMathTransformation& frame) const;

protected:
  HRESULT Absorb(const VekMathPoint& p, const VekMathTransformation& toLocal);
  HRESULT Substract(const VekMathPoint& p, const VekMathTransformation& toLocal);
  VekMathPoint ClosestCorner(const VekMathPoint& p) const;
  VekMathOBBBase CreateBB() const;
  VekMathTransformation TransfoToLocalRef() const;
  VekMathTransformation TransfoToWorldRef() const;

private:
  VekMathPoint _c;
  VekMathVector _u, _v, _w;
};
