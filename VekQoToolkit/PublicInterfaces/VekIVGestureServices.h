#pragma once
// Two-hand gesture mathematics: from the previous (p1, p2) and current (p3, p4)
// positions of the first and second hand, the translation, scaling, precession
// (turn about the vertical, world Z), rotation and their products used by air
// grab. Also the two-hand and ground operations that VekQoMathServices offers,
// with the same behaviour. Stateless; all static. Nothing here allocates.
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekMathAxis.h"
#include "VekMathLine.h"
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"

class VekIVGestureServices : public VekBaseUnknown {
  VekDeclareClass;
  VekIVGestureServices() = default;
  ~VekIVGestureServices() override = default;

  // As in VekQoMathServices.
  static VekMathPoint Point(const VekMathTransformation& t);
  static VekMathPoint MiddlePoint(const VekMathPoint& p, const VekMathPoint& q);
  static VekMathPoint MiddlePoint(const VekMathTransformation& t1, const VekMathTransformation& t2);
  static float LenghtBetween(const VekMathTransformation& t1, const VekMathTransformation& t2);
  static VekMathTransformation ComputeTransformation(const VekMathTransformation& t1,
                                                     const VekMathTransformation& t2);
  static VekMathTransformation ComputeTransformation(const VekMathAxis& from, const VekMathAxis& to);
  static VekMathTransformation ComputeTranslationTransformation(const VekMathTransformation& t1,
                                                                const VekMathTransformation& t2);
  static HRESULT IntersectionWithGround(const VekMathTransformation& t, const VekMathPlane& plane,
                                        VekMathPoint& point);
  static HRESULT DistanceFromHeadToIntersectionWithGround(const VekMathTransformation& tracker,
                                                          const VekMathTransformation& head,
                                                          const VekMathPlane& plane, VekMathPoint& point,
                                                          double& distance);
  static void Rotation(VekMathLine& line, double& angle, const VekMathTransformation& t1,
                       const VekMathTransformation& t2, const VekMathTransformation& t3,
                       const VekMathTransformation& t4);
  static VekMathTransformation Rotation(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                        const VekMathTransformation& t3, const VekMathTransformation& t4);
  static VekMathTransformation Precession(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                          const VekMathTransformation& t3, const VekMathTransformation& t4);
  static void Translation(VekMathVector& v, const VekMathTransformation& t1, const VekMathTransformation& t2,
                          const VekMathTransformation& t3, const VekMathTransformation& t4);
  static VekMathAxis Axis(const VekMathTransformation& t);

  // p = t2 * inverse(t1), with its matrix made an isometry when it is not one:
  // S_OK and out = p; E_FAIL, out untouched, when t1 cannot be inverted or the
  // repair fails.
  static HRESULT ComputeIsomTransformation(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                           VekMathTransformation& out);

  // The translation by the mean displacement of the two hands, also given in `v`.
  static VekMathTransformation GetTranslationTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                            const VekMathPoint& p3, const VekMathPoint& p4,
                                                            VekMathVector& v);
  // Scaling by |p3 p4| / |p1 p2| about the previous midpoint; the identity and
  // 1.0 when a distance is 0 or both are equal.
  static VekMathTransformation GetScalingTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                        const VekMathPoint& p3, const VekMathPoint& p4,
                                                        double& scale);
  // The turn of the hand-to-hand direction about the vertical, seen from above
  // (signed), about the vertical line through the previous midpoint. Vertical
  // motion is ignored; hands one above the other give angle 0 and the identity.
  static VekMathTransformation GetPrecessionTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                           const VekMathPoint& p3, const VekMathPoint& p4,
                                                           double& angle);
  // The turn of the hand-to-hand vector about its own normal through the
  // previous midpoint; the identity and 0.0 when the vectors are parallel.
  static VekMathTransformation GetRotationTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                         const VekMathPoint& p3, const VekMathPoint& p4,
                                                         double& angle);
  // Translation * Scaling * Rotation.
  static VekMathTransformation GetFullTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                     const VekMathPoint& p3, const VekMathPoint& p4);
  // inverse(Translation * Scaling * Precession): the scene moves opposite to
  // the hands; the identity when the product cannot be inverted.
  static VekMathTransformation GetAirGrabTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                        const VekMathPoint& p3, const VekMathPoint& p4);
};
