/*
 * Draws a curve as a white ribbon that faces the viewer. Points given to SetListVertices, or a
 * beam given to SetBeamPoints, become a temporary curve in the rep's own container; Sample turns
 * that into a polyline, and Create turns the polyline into the single child rep. A straight beam
 * skips the modeller and goes to Create as two points. Create replaces the child only when it has
 * at least two samples, so a failed curve leaves the earlier drawing in place.
 */
#include "Vek3DSUICurveRep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VekCrvEvalCommand.h"
#include "VekError.h"
#include "VekGeoFactory.h"
#include "VekMathLine.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"
#include "VekXHContext.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(Vek3DSUICurveRep, 1, Vek3DFinalBagRep, "VekNull")

namespace {

constexpr int kSteps = 50;
constexpr float kRibbonWidth = 3.5f;

// Runs one curve creation in the modeller's error context and samples the
// curve it gives at 51 even steps of its limits, then removes it. A modeller
// error ends the attempt with no samples; any other error goes on.
template <class Make>
bool Sample(VekCurveFactory& factory, Make make, VekListValVekMathPoint& samples) {
  try {
    VekXHContext context;
    VekCurve* curve = make();
    if (!curve) return false;
    VekCrvLimits limits;
    curve->GetLimits(limits);
    const VekCrvEvalCommand eval(curve);
    for (int i = 0; i <= kSteps; ++i) {
      // The product is formed first and in double, so no integer division occurs: limits 0 to 2
      // give 1.0 at i = 25 and the upper limit at i = 50.
      const double t = limits.GetLow() + (limits.GetHigh() - limits.GetLow()) * i / kSteps;
      VekMathPoint p;
      eval.EvalPoint(t, p);
      samples.Append(p);
    }
    factory.Remove(curve);
    return true;
  } catch (const VekError&) {
    // An error halfway through the loop leaves some points behind; they are dropped so that the
    // caller can't draw part of a curve.
    samples.RemoveAll();
    return false;
  }
}

// Equal component by component within the default tolerance, relative to
// the first vector's components.
bool SameDirection(const VekMathVector& a, const VekMathVector& b) {
  const VekTolerance& tolerance = VekGetDefaultTolerance();
  const double ca[3] = {a.GetX(), a.GetY(), a.GetZ()}, cb[3] = {b.GetX(), b.GetY(), b.GetZ()};
  // The vectors are compared as given, not normalised, so (1, 0, 0) and (2, 0, 0) differ although
  // they are parallel. The negated less-than makes a NaN component count as different.
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(ca[i] - cb[i]) < (std::fabs(ca[i]) + tolerance.EpsgForLengthTest()) * tolerance.EpsForAngleTest()))
      return false;
  return true;
}

}  // namespace

Vek3DSUICurveRep::Vek3DSUICurveRep(const VekListValVekMathPoint& points)
    : _container(VekCreateWudContainer(0.001)) {
  SetListVertices(points);
}

Vek3DSUICurveRep::Vek3DSUICurveRep() : _container(VekCreateWudContainer(0.001)) {}

Vek3DSUICurveRep::~Vek3DSUICurveRep() {
  Clean();
  VekCloseWudContainer(_container);
}

HRESULT Vek3DSUICurveRep::Clean() {
  DropChild(_child);
  return S_OK;
}

void Vek3DSUICurveRep::SetListVertices(const VekListValVekMathPoint& points) {
  // With fewer than two points nothing changes: the earlier vertices and the drawing stay.
  if (points.Size() < 2) return;
  // Stored before the modeller is asked, so the vertices are the caller's points even when no
  // curve comes of them. SetBeamPoints stores the samples instead.
  _vertices = points;
  if (!_container) return;
  VekCurveFactory* factory = _container->GetCurveFactory();
  if (!factory) return;
  VekMathSetOfPointsND set(3);
  for (int i = 1; i <= points.Size(); ++i) {
    double c[3];
    points[i].GetCoord(c);
    set.AddPoint(c);
  }
  VekListValVekMathPoint samples;
  // The result can be ignored, because a failure leaves the samples empty and Create then returns
  // E_FAIL before it touches the child.
  Sample(*factory, [&] { return factory->CreateCurve(set, 0, 1, 2, nullptr); }, samples);
  Create(samples, VekListValVekMathPoint());
}

void Vek3DSUICurveRep::SetBeamPoints(const VekMathPoint& start, const VekMathVector& startDirection,
                                     const VekMathPoint& end, const VekMathVector& endDirection) {
  const double distance = VekMathLine(start, startDirection).DistanceTo(end);
  // Straight means that both directions agree and the end lies within 0.001 of the line through
  // the start. Both are needed: an end off to the side with equal directions still takes the curve
  // below.
  if (SameDirection(startDirection, endDirection) && distance <= 0.001) {
    _vertices.RemoveAll();
    _vertices.Append(start);
    _vertices.Append(end);
    Create(_vertices, VekListValVekMathPoint());
    return;
  }
  if (!_container) return;
  VekMathVector v = startDirection;
  v.Normalize();
  // The direction is scaled to the distance from start to end, so the bend keeps its proportions:
  // for a beam 10 long the inner control points lie 1 and 2 along the start direction.
  v = v * (end - start).Norm();
  VekMathSetOfPoints controls(4);
  // This set counts its points from 0, unlike the lists, which count from 1.
  controls.SetPoint(start, 0);
  controls.SetPoint(start + v * 0.1, 1);
  controls.SetPoint(start + v * 0.2, 2);
  controls.SetPoint(end, 3);
  VekCurveFactory* factory = _container->GetCurveFactory();
  if (!factory) return;
  VekListValVekMathPoint samples;
  if (!Sample(*factory, [&] { return factory->CreateCurve(VekKnotVector(3), controls, 0, 1, nullptr); }, samples))
    return;
  _vertices = samples;
  Create(_vertices, VekListValVekMathPoint());
}

HRESULT Vek3DSUICurveRep::Create(const VekListValVekMathPoint& samples, const VekListValVekMathPoint&) {
  const int count = samples.Size();
  if (count < 2) return E_FAIL;
  std::vector<float> points;
  points.reserve(3 * static_cast<std::size_t>(count));
  double low[3], high[3];
  // One pass both flattens the points to x y z floats for the tessellator and grows the box in
  // double; the first point seeds low and high.
  for (int i = 1; i <= count; ++i) {
    double c[3];
    samples[i].GetCoord(c);
    for (int k = 0; k < 3; ++k) {
      points.push_back(static_cast<float>(c[k]));
      low[k] = i == 1 ? c[k] : std::min(low[k], c[k]);
      high[k] = i == 1 ? c[k] : std::max(high[k], c[k]);
    }
  }
  // From here on the old child is gone, so a failed CreateRep leaves the rep without a drawing.
  DropChild(_child);
  VekSurfacicRep* child = VekSurfacicRep::CreateRep();
  if (!child) return E_FAIL;
  VekListPtrVekBaseUnknown* ribbon = nullptr;
  VekSUIGeometryBuilder::CreateScreenRibbon(ribbon, points.data(), count, &kRibbonWidth);
  if (ribbon) {
    // Always white, alpha 50, depth mode 1, without the transparency bit.
    const VekGraphicAttributeSet set = MakeAttributeSet(255, 255, 255, 50, ShadedBit | DepthMode(1));
    for (int i = 1; i <= ribbon->Size(); ++i) AddFace(*child, (*ribbon)[i], set);
    // The tessellator leaves the list to its caller; deleting it here comes after the loop that
    // hands its faces to AddFace.
    delete ribbon;
  }
  // The sphere goes round the box of the samples: corners (0, 0, 0) and (2, 4, 4) give centre (1,
  // 2, 2), diagonal 6 and radius 3. The ribbon's width is not counted in.
  const VekMathPoint lowPoint(low), highPoint(high);
  const VekMathPoint centre(0.5 * (low[0] + high[0]), 0.5 * (low[1] + high[1]), 0.5 * (low[2] + high[2]));
  child->SetBoundingElement(BoundingSphere(centre, 0.5 * (highPoint - lowPoint).Norm()));
  return AttachChild(*this, child, _child);
}
