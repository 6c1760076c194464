/*
 * Collects stateless geometry helpers for tracked poses, given as transformations, along with
 * planes, axes and oriented boxes. Many helpers first reduce a pose to its position through Point
 * and then work on points and vectors. The overloads with four poses compare a previous pair, t1
 * and t2, with a current pair, t3 and t4, as in a two-handed gesture. Products apply the right
 * factor first. Helpers that return an HRESULT can report failure, while several others fall back
 * to the identity.
 */
#include "VekQoMathServices.h"

#include "VekFrmEditor.h"
#include "VekImmersiveServices.h"
#include "VekMath3x3Matrix.h"
#include "VekQoClassMacros.h"
#include "VekTolerance.h"

VekQoImplementClass(VekQoMathServices, 1, VekBaseUnknown, "VekNull")

namespace {
const VekMathPoint kOrigin;

// The inverse, or the identity that stands in for it.
VekMathTransformation InverseOf(const VekMathTransformation& t) {
  VekMathTransformation inverse;
  t.ComputeInverse(inverse);
  return inverse;
}
}  // namespace

// Takes only the translation part, so the rotation and scale of `t` have no effect.
VekMathPoint VekQoMathServices::Point(const VekMathTransformation& t) { return kOrigin + t.GetVector(); }

VekMathPoint VekQoMathServices::MiddlePoint(const VekMathPoint& p, const VekMathPoint& q) {
  // Goes half of the difference from p: between 2 and 6 this is 2 + 4 * 0.5 = 4.
  return p + (q - p) * 0.5;
}

VekMathPoint VekQoMathServices::MiddlePoint(const VekMathTransformation& t1, const VekMathTransformation& t2) {
  return MiddlePoint(Point(t2), Point(t1));
}

float VekQoMathServices::LenghtBetween(const VekMathTransformation& t1, const VekMathTransformation& t2) {
  return static_cast<float>((Point(t1) - Point(t2)).Norm());
}

VekMathTransformation VekQoMathServices::ComputeTransformation(const VekMathTransformation& t1,
                                                               const VekMathTransformation& t2) {
  // Yields the move that carries t1 to t2, since the result times t1 is t2. For translations of 2
  // and 5 along x it is a translation of 3. When t1 has no inverse, the identity takes its place
  // and the result is t2 itself.
  return t2 * InverseOf(t1);
}

VekMathTransformation VekQoMathServices::ComputeTransformation(VekMathAxis& from, VekMathAxis& to) {
  VekMathTransformation toWorld, fromWorld;
  toWorld.SetFromOIJKToAxis(to);
  fromWorld.SetFromAxisToOIJK(from);  // the identity when `from` spans nothing
  // The right factor leads from the `from` axis to the reference axis, and the left one from there
  // to `to`.
  return toWorld * fromWorld;
}

VekMathTransformation VekQoMathServices::ComputeTranslationTransformation(const VekMathTransformation& t1,
                                                                          const VekMathTransformation& t2) {
  // Uses the difference of positions only, so a change of orientation between the poses is
  // ignored.
  return VekMathTransformation(t2.GetVector() - t1.GetVector());
}

HRESULT VekQoMathServices::IntersectionWithGround(const VekMathTransformation& t, const VekMathPlane& plane,
                                                  VekMathPoint& point) {
  // The ray starts at the pose's position and follows the picking direction turned by the pose.
  VekMathLine ray(Point(t), t * VekImmersiveServices::GetStylusPickingDirection());
  double w = 0.0;
  // Demands a single hit in front of the start. Writing !(w > 0.0) instead of w <= 0.0 also
  // rejects a NaN. On failure `point` is not touched.
  if (plane.Intersect(ray, VekGetDefaultTolerance().EpsgForLengthTest(), w) != 1 || !(w > 0.0)) return E_FAIL;
  point = ray.EvalPoint(w);
  return S_OK;
}

HRESULT VekQoMathServices::DistanceFromHeadToIntersectionWithGround(const VekMathTransformation& tracker,
                                                                    const VekMathTransformation& head,
                                                                    const VekMathPlane& plane,
                                                                    VekMathPoint& point, double& distance) {
  VekMathPoint hit;
  if (IntersectionWithGround(tracker, plane, hit) != S_OK) return E_FAIL;
  // Measured within the plane, from the foot of the head. With the head 2 above (0, 0, 0) and a
  // hit at (3, 4, 0), the distance is 5, whatever the head's height.
  distance = (hit - plane.Project(Point(head))).Norm();
  point = hit;
  return S_OK;
}

void VekQoMathServices::Rotation(VekMathLine& line, double& angle, const VekMathTransformation& t1,
                                 const VekMathTransformation& t2, const VekMathTransformation& t3,
                                 const VekMathTransformation& t4) {
  VekMathPoint m12 = MiddlePoint(t1, t2), m34 = MiddlePoint(t3, t4);
  // Half segments from each pair's midpoint to its first pose. Moving both poses of a pair
  // together leaves them unchanged, so only the turn counts.
  VekMathVector previous = Point(t1) - m12, current = Point(t3) - m34;
  VekMathVector n = previous.Cross(current);
  // Parallel or opposite segments, or a pair at one spot, give no normal to turn about. `line` and
  // `angle` then keep the caller's values, so they must be initialized before the call.
  if (!(n.Norm() > 0.0) || n.Normalize() != S_OK) return;
  angle = previous.GetAngleTo(current);
  // The axis runs midway between the two midpoints. For segments (1, 0, 0) and (0, 1, 0) the
  // normal is (0, 0, 1), a quarter turn about z.
  line = VekMathLine(MiddlePoint(m12, m34), n);
}

VekMathTransformation VekQoMathServices::Rotation(const VekMathTransformation& t1, const VekMathTransformation& t2,
                                                  const VekMathTransformation& t3, const VekMathTransformation& t4) {
  VekMathLine line;
  // Starts at 0 so that the early return in the overload above yields no rotation.
  double angle = 0.0;
  Rotation(line, angle, t1, t2, t3, t4);
  return VekMathTransformation(angle, line);
}

VekMathTransformation VekQoMathServices::Precession(const VekMathTransformation& t1,
                                                    const VekMathTransformation& t2,
                                                    const VekMathTransformation& t3,
                                                    const VekMathTransformation& t4) {
  VekMathLine line;
  double angle = 0.0;
  Rotation(line, angle, t1, t2, t3, t4);
  double aboutZ = 0.0, aboutY = 0.0, aboutX = 0.0;
  if (VekMathTransformation(angle, line).GetEulerAngles(aboutZ, aboutY, aboutX) != S_OK)
    return VekMathTransformation();
  // Keeps only the first of the three Euler angles and applies it about the z direction through
  // the same origin, so tilt is dropped.
  return VekMathTransformation(aboutZ, VekMathLine(line.GetOrigin(), VekMathVector(0.0, 0.0, 1.0)));
}

void VekQoMathServices::Translation(VekMathVector& v, const VekMathTransformation& t1,
                                    const VekMathTransformation& t2, const VekMathTransformation& t3,
                                    const VekMathTransformation& t4) {
  // The shift of the midpoint: poses that move apart evenly give a zero vector.
  v = MiddlePoint(t3, t4) - MiddlePoint(t1, t2);
}

VekMathAxis VekQoMathServices::Axis(const VekMathTransformation& t) { return t.ApplyToAxis(VekMathAxis()); }
VekMathVector VekQoMathServices::AxisU(const VekMathTransformation& t) { return Axis(t).GetFirstDirection(); }
VekMathVector VekQoMathServices::AxisV(const VekMathTransformation& t) { return Axis(t).GetSecondDirection(); }
VekMathVector VekQoMathServices::AxisW(const VekMathTransformation& t) { return Axis(t).GetThirdDirection(); }

VekMathTransformation VekQoMathServices::Translation(const VekMathTransformation& t) {
  return VekMathTransformation(t.GetVector());
}

VekMathTransformation VekQoMathServices::Rotation(const VekMathTransformation& t) {
  VekMath3x3Matrix m;
  t.GetMatrix(m);
  VekMathTransformation rotation;
  for (int c = 0; c < 3; ++c) {
    VekMathVector column = m.GetColumn(c);
    double length = column.Norm();
    // A column without length has no direction to keep, so the result is the identity and the
    // division below cannot be by zero.
    if (!(length > 0.0)) return VekMathTransformation();
    // Removes the scale per column: (0, 2, 0) becomes (0, 1, 0). Columns are not made
    // perpendicular, so a shear remains. The translation of `t` is not carried over.
    m.SetColumn(c, column * (1.0 / length));
  }
  rotation.SetMatrix(m);
  return rotation;
}

VekMathTransformation VekQoMathServices::Scaling(const VekMathTransformation& t) {
  VekMath3x3Matrix m, diagonal;
  t.GetMatrix(m);
  // The scale along an axis is the length of its column, so (0, 2, 0) gives 2. Lengths have no
  // sign, so a mirroring does not show up.
  for (int c = 0; c < 3; ++c) diagonal(c, c) = m.GetColumn(c).Norm();
  VekMathTransformation scaling;
  scaling.SetMatrix(diagonal);
  return scaling;
}

VekMathTransformation VekQoMathServices::Isom(const VekMathTransformation& t) {
  if (t.IsIsometry()) return t;
  // Repairs a copy, so that `t` can be returned unchanged when the repair fails.
  VekMathTransformation repaired = t;
  return repaired.MakeIsometry() == S_OK ? repaired : t;
}

VekMathTransformation VekQoMathServices::TransfoToRef(const VekMathTransformation& t,
                                                      const VekMathTransformation& r) {
  // With r a scale by 2 and t a shift by 3, a point is halved, shifted by 3 and doubled, which
  // makes a shift by 6.
  return r * t * InverseOf(r);
}

VekMathTransformation VekQoMathServices::TransfoInRef2FromRef2InRef1(const VekMathTransformation& t,
                                                                     const VekMathTransformation& r) {
  // The reverse of TransfoToRef when r has an inverse: the shift by 6 under the same r becomes a
  // shift by 3 again.
  return InverseOf(r) * t * r;
}

HRESULT VekQoMathServices::GetlocalToGlobalTransfo(VekMathTransformation& out) {
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  // Without a current editor there is no model matrix, and `out` stays as it was.
  if (!editor) return E_FAIL;
  out = editor->GetModelMatrix();
  return S_OK;
}

HRESULT VekQoMathServices::GetGlobalToLocalTransfo(VekMathTransformation& out) {
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  if (!editor) return E_FAIL;
  return editor->GetModelMatrix().ComputeInverse(out);
}

HRESULT VekQoMathServices::GetlocalToGlobalMatrix(Vek4x4Matrix& out) {
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  if (!editor) return E_FAIL;
  // Twelve coefficients fill four rows of three: row r takes c[3r] to c[3r + 2], so row 3 takes
  // c[9], c[10] and c[11]. Values are narrowed to float.
  double c[12];
  editor->GetModelMatrix().GetCoef(c);
  VekMathVectorf rows[4];
  for (int r = 0; r < 4; ++r)
    rows[r].SetCoord(static_cast<float>(c[3 * r]), static_cast<float>(c[3 * r + 1]), static_cast<float>(c[3 * r + 2]));
  out = Vek4x4Matrix(rows[0], rows[1], rows[2], rows[3]);
  return S_OK;
}

VekMathOBBBase VekQoMathServices::Box(const VekMathPoint& corner, const VekMathVector& u, const VekMathVector& v,
                                      const VekMathVector& w) {
  // A zero edge keeps its zero axis (Normalize leaves it) and so a zero extent.
  VekMathVector nu = u, nv = v, nw = w;
  nu.Normalize();
  nv.Normalize();
  nw.Normalize();
  // Half of the box diagonal, which leads from the corner to the center. Edges of 2, 4 and 6 along
  // x, y and z give (1, 2, 3), and its projections on the axes are the half extents.
  VekMathVector h = (u + v + w) * 0.5;
  return VekMathOBBBase(nu, nv, nw, VekMathVector(h.Dot(nu), h.Dot(nv), h.Dot(nw)), corner + h);
}

HRESULT VekQoMathServices::BoxData(const VekMathOBBBase& box, VekMathPoint& corner, VekMathVector& u,
                                   VekMathVector& v, VekMathVector& w) {
  VekMathVector a1, a2, a3;
  box.GetAxes(a1, a2, a3);
  const VekMathVector& e = box.GetHalfExtents();
  // The inverse of Box: the full diagonal is rebuilt from the half extents, and its projection on
  // each axis gives that edge. A half extent of 1 thus returns an edge of length 2.
  VekMathVector diagonal = (a1 * e.GetX() + a2 * e.GetY() + a3 * e.GetZ()) * 2.0;
  u = a1 * diagonal.Dot(a1);
  v = a2 * diagonal.Dot(a2);
  w = a3 * diagonal.Dot(a3);
  corner = box.GetCenter() - (u + v + w) * 0.5;
  return S_OK;
}

VekMathOBBBase VekQoMathServices::ApplyTo(const VekMathOBBBase& box, const VekMathTransformation& t) {
  VekMathPoint corner;
  VekMathVector u, v, w;
  BoxData(box, corner, u, v, w);
  return Box(t * corner, u, v, w);
}

HRESULT VekQoMathServices::ComputeIsomTransformation(const VekMathTransformation& t1,
                                                     const VekMathTransformation& t2,
                                                     VekMathTransformation& out) {
  VekMathTransformation inverse;
  // Reports a t1 without an inverse, where ComputeTransformation would go on with the identity.
  if (t1.ComputeInverse(inverse) != S_OK) return E_FAIL;
  out = Isom(t2 * inverse);
  return S_OK;
}
