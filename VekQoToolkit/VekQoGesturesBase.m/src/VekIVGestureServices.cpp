/*
 * Turns the poses or points of two hands, before and after a move, into the transformation that
 * the move stands for. Many operations pass straight to VekQoMathServices, so a change there shows
 * here too. The four-point ones compute here, with p1 and p2 as the two points before the move and
 * p3 and p4 as the same two after it. GetFullTransformation and GetAirGrabTransformation combine
 * the single turning, scaling and translating steps. Nothing here keeps state between calls.
 */
#include "VekIVGestureServices.h"

#include "VekQoClassMacros.h"
#include "VekQoMathServices.h"

VekQoImplementClass(VekIVGestureServices, 1, VekBaseUnknown, "VekNull")

namespace {
using Math = VekQoMathServices;
const VekMathVector kVertical(0.0, 0.0, 1.0);

// The direction from q to p seen from above, as a unit vector; zero when one
// point is straight above the other.
VekMathVector HorizontalDirection(const VekMathPoint& p, const VekMathPoint& q) {
  VekMathVector d = p - q;
  // Dropping z before normalizing gives a direction of full length however steep the line is: (3,
  // 4, 12) becomes (3, 4, 0) and then (0.6, 0.8, 0). Normalizing first would leave a vector
  // shorter than one.
  d.SetZ(0.0);
  d.Normalize();
  return d;
}
}  // namespace

// The operations both classes offer behave the same: one implementation.
VekMathPoint VekIVGestureServices::Point(const VekMathTransformation& t) { return Math::Point(t); }
VekMathPoint VekIVGestureServices::MiddlePoint(const VekMathPoint& p, const VekMathPoint& q) {
  return Math::MiddlePoint(p, q);
}
VekMathPoint VekIVGestureServices::MiddlePoint(const VekMathTransformation& t1, const VekMathTransformation& t2) {
  return Math::MiddlePoint(t1, t2);
}
float VekIVGestureServices::LenghtBetween(const VekMathTransformation& t1, const VekMathTransformation& t2) {
  return Math::LenghtBetween(t1, t2);
}
VekMathTransformation VekIVGestureServices::ComputeTransformation(const VekMathTransformation& t1,
                                                                  const VekMathTransformation& t2) {
  return Math::ComputeTransformation(t1, t2);
}
VekMathTransformation VekIVGestureServices::ComputeTransformation(const VekMathAxis& from, const VekMathAxis& to) {
  // The local copies give the call axes it may change, while the caller's stay as they were.
  VekMathAxis f = from, t = to;
  return Math::ComputeTransformation(f, t);
}
VekMathTransformation VekIVGestureServices::ComputeTranslationTransformation(const VekMathTransformation& t1,
                                                                             const VekMathTransformation& t2) {
  return Math::ComputeTranslationTransformation(t1, t2);
}
HRESULT VekIVGestureServices::IntersectionWithGround(const VekMathTransformation& t, const VekMathPlane& plane,
                                                     VekMathPoint& point) {
  return Math::IntersectionWithGround(t, plane, point);
}
HRESULT VekIVGestureServices::DistanceFromHeadToIntersectionWithGround(const VekMathTransformation& tracker,
                                                                       const VekMathTransformation& head,
                                                                       const VekMathPlane& plane,
                                                                       VekMathPoint& point, double& distance) {
  return Math::DistanceFromHeadToIntersectionWithGround(tracker, head, plane, point, distance);
}
void VekIVGestureServices::Rotation(VekMathLine& line, double& angle, const VekMathTransformation& t1,
                                    const VekMathTransformation& t2, const VekMathTransformation& t3,
                                    const VekMathTransformation& t4) {
  Math::Rotation(line, angle, t1, t2, t3, t4);
}
VekMathTransformation VekIVGestureServices::Rotation(const VekMathTransformation& t1,
                                                     const VekMathTransformation& t2,
                                                     const VekMathTransformation& t3,
                                                     const VekMathTransformation& t4) {
  return Math::Rotation(t1, t2, t3, t4);
}
VekMathTransformation VekIVGestureServices::Precession(const VekMathTransformation& t1,
                                                       const VekMathTransformation& t2,
                                                       const VekMathTransformation& t3,
                                                       const VekMathTransformation& t4) {
  return Math::Precession(t1, t2, t3, t4);
}
void VekIVGestureServices::Translation(VekMathVector& v, const VekMathTransformation& t1,
                                       const VekMathTransformation& t2, const VekMathTransformation& t3,
                                       const VekMathTransformation& t4) {
  Math::Translation(v, t1, t2, t3, t4);
}
VekMathAxis VekIVGestureServices::Axis(const VekMathTransformation& t) { return t * VekMathAxis(); }

// Finds the p for which p * t1 = t2. The output is written on success alone, so after E_FAIL the
// caller still has its old value.
HRESULT VekIVGestureServices::ComputeIsomTransformation(const VekMathTransformation& t1,
                                                        const VekMathTransformation& t2,
                                                        VekMathTransformation& out) {
  VekMathTransformation inverse;
  if (t1.ComputeInverse(inverse) != S_OK) return E_FAIL;
  VekMathTransformation p = t2 * inverse;
  // An isometry keeps lengths, so scale or shear left in p has to go. The correction is tried when
  // p is no isometry yet, and its failure fails the call.
  if (!p.IsIsometry() && p.MakeIsometry() != S_OK) return E_FAIL;
  out = p;
  return S_OK;
}

VekMathTransformation VekIVGestureServices::GetTranslationTransformation(const VekMathPoint& p1,
                                                                         const VekMathPoint& p2,
                                                                         const VekMathPoint& p3,
                                                                         const VekMathPoint& p4, VekMathVector& v) {
  // The mean of the two hand moves equals the move of their midpoint. If the first point moves by
  // (2, 0, 0) and the second stays, v is (1, 0, 0); opposite moves of equal size give zero.
  v = ((p3 - p1) + (p4 - p2)) * 0.5;
  return VekMathTransformation(v);
}

VekMathTransformation VekIVGestureServices::GetScalingTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                                     const VekMathPoint& p3, const VekMathPoint& p4,
                                                                     double& scale) {
  double previous = (p1 - p2).Norm(), current = (p3 - p4).Norm();
  scale = 1.0;
  // The product is zero when either pair of points coincides, and the negated test also catches
  // NaN. The scale then stays 1 and the result is the identity, which avoids a division by zero.
  if (!(current * previous > 0.0) || previous == current) return VekMathTransformation();
  scale = current / previous;
  // The midpoint before the move is the fixed point. Distances of 2 before and 3 after give a
  // scale of 1.5.
  return VekMathTransformation(MiddlePoint(p1, p2), scale);
}

VekMathTransformation VekIVGestureServices::GetPrecessionTransformation(const VekMathPoint& p1,
                                                                        const VekMathPoint& p2,
                                                                        const VekMathPoint& p3,
                                                                        const VekMathPoint& p4, double& angle) {
  // Hands one above the other have no horizontal direction: the zero vector
  // gives angle 0 (never NaN), so the move is no turn.
  angle = HorizontalDirection(p1, p2).GetAngleTo(HorizontalDirection(p3, p4), kVertical);
  // The vertical axis passes through the midpoint before the move, so that midpoint stays put and
  // heights do not change.
  return VekMathTransformation(angle, VekMathLine(MiddlePoint(p1, p2), kVertical));
}

VekMathTransformation VekIVGestureServices::GetRotationTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                                      const VekMathPoint& p3, const VekMathPoint& p4,
                                                                      double& angle) {
  VekMathVector previous = p1 - p2, current = p3 - p4;
  VekMathVector n = previous.Cross(current);
  angle = 0.0;
  // Directions that are parallel, exactly opposite or zero have no cross product to turn about;
  // the angle stays 0 and the result is the identity.
  if (!(n.Norm() > 0.0)) return VekMathTransformation();
  // The same n serves the angle and the axis, so the two agree: from (1, 0, 0) to (0, 1, 0), n is
  // (0, 0, 1) and the angle is a quarter turn about it.
  angle = previous.GetAngleTo(current, n);
  return VekMathTransformation(angle, VekMathLine(MiddlePoint(p1, p2), n));
}

VekMathTransformation VekIVGestureServices::GetFullTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                                  const VekMathPoint& p3, const VekMathPoint& p4) {
  double angle = 0.0, scale = 1.0;
  VekMathVector v;
  VekMathTransformation r = GetRotationTransformation(p1, p2, p3, p4, angle);
  VekMathTransformation s = GetScalingTransformation(p1, p2, p3, p4, scale);
  VekMathTransformation t = GetTranslationTransformation(p1, p2, p3, p4, v);
  // The product acts from right to left: turn, then scale, both about the midpoint before the
  // move, then shift. The first two leave that midpoint in place, so the shift carries it onto the
  // midpoint after the move. Shifting first would take the points away from that centre.
  return t * s * r;
}

VekMathTransformation VekIVGestureServices::GetAirGrabTransformation(const VekMathPoint& p1, const VekMathPoint& p2,
                                                                     const VekMathPoint& p3, const VekMathPoint& p4) {
  double angle = 0.0, scale = 1.0;
  VekMathVector v;
  VekMathTransformation p = GetPrecessionTransformation(p1, p2, p3, p4, angle);
  VekMathTransformation s = GetScalingTransformation(p1, p2, p3, p4, scale);
  VekMathTransformation t = GetTranslationTransformation(p1, p2, p3, p4, v);
  VekMathTransformation inverse;
  (t * s * p).ComputeInverse(inverse);  // the identity when there is none
  // The result undoes the hand motion: hands that both move by (1, 0, 0) give a shift of (-1, 0,
  // 0).
  return inverse;
}
