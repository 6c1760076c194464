#pragma once
// An oriented rectangle: corner C and edges U, V, the points C + sU + tV for
// s, t in [0, 1]. Its frame: origin C, the edges normalised and the unit
// normal; an edge of length 0 takes a completed direction as in VekQoBox.
#include "VekBaseUnknown.h"
#include "VekListVal.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class VekQoFace : public VekBaseUnknown {
public:
  VekQoFace() = default;
  VekQoFace(const VekQoFace& other);
  VekQoFace(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v);
  ~VekQoFace() override = default;

  VekQoFace& operator=(const VekQoFace& other);
  // Nine coordinates within the default tolerance, relative to this face's.
  bool operator==(const VekQoFace& other) const;
  bool operator!=(const VekQoFace& other) const { return !(*this == other); }

  VekMathPoint Corner() const { return _c; }
  VekMathVector U() const { return _u; }
  VekMathVector V() const { return _v; }
  HRESULT Get(VekMathPoint& corner, VekMathVector& u, VekMathVector& v) const;
  HRESULT Set(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v);
  // (0, 0, |U|, |V|).
  HRESULT Get(double& xmin, double& ymin, double& xmax, double& ymax) const;
  HRESULT Set(const double& xmin, const double& ymin, const double& xmax, const double& ymax);
  // Appends C, C+U, C+U+V, C+V.
  HRESULT Get(VekListVal<VekMathPoint>& corners) const;

  VekMathPoint Center() const;
  double Distance(const VekMathPoint& p) const;
  double DistanceToCenter(const VekMathPoint& p) const;
  // Grows in the face's plane; the out-of-plane coordinate is ignored.
  HRESULT Absorb(const VekMathPoint& p);
  // A face without any extent (both edges zero) becomes a copy of the other.
  HRESULT Absorb(const VekQoFace& other);
  HRESULT Substract(const VekMathPoint& p);
  HRESULT Substract(const VekQoFace& other);
  HRESULT ScaleFromCenter(const double& su, const double& sv);
  HRESULT ScaleU(const double& s);
  HRESULT ScaleV(const double& s);

  HRESULT Apply(const VekMathTransformation& t);
  // Carries the canonical frame onto (C; U, V, unit normal).
  VekMathTransformation Position() const;
  HRESULT SetPosition(const VekMathTransformation& t);
  unsigned char IsEmpty() const;
  // In the face's rectangle, the out-of-plane coordinate exactly 0.
  unsigned char IsContaining(const VekMathPoint& p) const;
  // U x V, not normalised.
  VekMathVector Normal() const { return _u.Cross(_v); }
  double UDim() const { return _u.Norm(); }
  double VDim() const { return _v.Norm(); }

  // The line's crossing of the face, wherever it lies along the line (behind
  // the origin too); the outputs are written only on 1.
  unsigned char Intersect(const VekMathPoint& origin, const VekMathVector& direction, VekMathPoint& hit,
                          VekMathVector& normal) const;

protected:
  HRESULT Absorb(const VekMathPoint& p, const VekMathTransformation& toLocal);
  HRESULT Substract(const VekMathPoint& p, const VekMathTransformation& toLocal);
  VekMathPoint ClosestCorner(const VekMathPoint& p) const;
  VekMathTransformation TransfoToLocalRef() const;
  VekMathTransformation TransfoToWorldRef() const;

private:
  VekMathPoint _c;
  VekMathVector _u, _v;
};
