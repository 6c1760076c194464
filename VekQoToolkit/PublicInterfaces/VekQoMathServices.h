#pragma once
// Vector and transformation arithmetic shared by gestures, geometry, widgets
// and navigation: points, axes and directions of a transformation, composition
// in a reference frame, the isometric, rotation, scaling and translation parts
// of a transformation, oriented boxes, the editor's model frame and a ray cast
// from a tracker to a ground plane. Stateless; everything is static except
// ComputeIsomTransformation.
//
// Products compose as matrices (in A * B, B applies first). Where an inverse is
// needed and the transformation has none, the identity stands in for it unless
// the operation answers E_FAIL. HRESULT operations write their outputs only on
// success. Two-hand operations take t1, t2 (previous poses of the first and
// second hand) and t3, t4 (their current poses).
#include "Vek4x4Matrix.h"
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekMathAxis.h"
#include "VekMathLine.h"
#include "VekMathOBBBase.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class VekQoMathServices : public VekBaseUnknown {
  VekDeclareClass;
  VekQoMathServices() = default;
  ~VekQoMathServices() override = default;

  // The origin of t.
  static VekMathPoint Point(const VekMathTransformation& t);
  static VekMathPoint MiddlePoint(const VekMathPoint& p, const VekMathPoint& q);
  static VekMathPoint MiddlePoint(const VekMathTransformation& t1, const VekMathTransformation& t2);
  // Distance between the origins, as a float.
  static float LenghtBetween(const VekMathTransformation& t1, const VekMathTransformation& t2);

  // t2 * inverse(t1): carries t1 onto t2.
  static VekMathTransformation ComputeTransformation(const VekMathTransformation& t1,
                                                     const VekMathTransformation& t2);
  // Carries the axis system `from` onto `to`, directions as given.
  static VekMathTransformation ComputeTransformation(VekMathAxis& from, VekMathAxis& to);
  // The translation by origin(t2) - origin(t1).
  static VekMathTransformation ComputeTranslationTransformation(const VekMathTransformation& t1,
                                                                const VekMathTransformation& t2);

  // The ray from t's origin along M(t) applied to the current viewer's stylus
  // picking direction, met with the plane: S_OK for one point ahead of the
  // origin, else E_FAIL.
  static HRESULT IntersectionWithGround(const VekMathTransformation& t, const VekMathPlane& plane,
                                        VekMathPoint& point);
  // The tracker's ray point on the plane and its distance to the head's
  // position projected on the plane.
  static HRESULT DistanceFromHeadToIntersectionWithGround(const VekMathTransformation& tracker,
                                                          const VekMathTransformation& head,
                                                          const VekMathPlane& plane, VekMathPoint& point,
                                                          double& distance);

  // The turn of the lever from the hands' midpoint to the first hand: axis
  // through the middle of the two midpoints, unsigned angle. Both outputs are
  // left alone when the levers are parallel or one of them is null.
  static void Rotation(VekMathLine& line, double& angle, const VekMathTransformation& t1,
                       const VekMathTransformation& t2, const VekMathTransformation& t3,
                       const VekMathTransformation& t4);
  // That turn as a transformation; the identity for parallel levers.
  static VekMathTransformation Rotation(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                        const VekMathTransformation& t3, const VekMathTransformation& t4);
  // The part of that turn about the vertical (its first Euler angle), about
  // the vertical line through the turn's axis origin.
  static VekMathTransformation Precession(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                          const VekMathTransformation& t3, const VekMathTransformation& t4);
  // The displacement of the point midway between the hands.
  static void Translation(VekMathVector& v, const VekMathTransformation& t1, const VekMathTransformation& t2,
                          const VekMathTransformation& t3, const VekMathTransformation& t4);

  // The canonical axis system moved by t, and its three directions.
  static VekMathAxis Axis(const VekMathTransformation& t);
  static VekMathVector AxisU(const VekMathTransformation& t);
  static VekMathVector AxisV(const VekMathTransformation& t);
  static VekMathVector AxisW(const VekMathTransformation& t);

  // Parts of t: its translation alone; its matrix with unit columns (identity
  // when a column is zero); the diagonal of its column lengths.
  static VekMathTransformation Translation(const VekMathTransformation& t);
  static VekMathTransformation Rotation(const VekMathTransformation& t);
  static VekMathTransformation Scaling(const VekMathTransformation& t);
  // t when it is an isometry, else t with its matrix made one (t when that fails).
  static VekMathTransformation Isom(const VekMathTransformation& t);
  // r * t * inverse(r), and inverse(r) * t * r.
  static VekMathTransformation TransfoToRef(const VekMathTransformation& t, const VekMathTransformation& r);
  static VekMathTransformation TransfoInRef2FromRef2InRef1(const VekMathTransformation& t,
                                                           const VekMathTransformation& r);

  // The current editor's model frame (local to global), its inverse, and as a
  // scene-graph matrix. E_FAIL without a current editor; the inverse also
  // answers E_FAIL (and the identity) when the model frame has none.
  static HRESULT GetlocalToGlobalTransfo(VekMathTransformation& out);
  static HRESULT GetGlobalToLocalTransfo(VekMathTransformation& out);
  static HRESULT GetlocalToGlobalMatrix(Vek4x4Matrix& out);

  // The oriented box of the rectangular box with a corner and three edges, and back.
  static VekMathOBBBase Box(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v,
                            const VekMathVector& w);
  static HRESULT BoxData(const VekMathOBBBase& box, VekMathPoint& corner, VekMathVector& u, VekMathVector& v,
                         VekMathVector& w);
  // The box with its corner moved by t; its edges are kept.
  static VekMathOBBBase ApplyTo(const VekMathOBBBase& box, const VekMathTransformation& t);

  // out = Isom(t2 * inverse(t1)), S_OK, also when the repair fails; E_FAIL,
  // out untouched, when t1 cannot be inverted.
  HRESULT ComputeIsomTransformation(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                    VekMathTransformation& out);
};
