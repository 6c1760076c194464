#pragma once
// A thin white ribbon facing the viewer along a smooth curve: through a list
// of points, or a beam that leaves a start point along a direction and bends
// towards an end point.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekListValVekMathPoint.h"
#include "VekMathVector.h"

class VekGeoFactory;
class VekRepWeakRef;

class Vek3DSUICurveRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  // The ribbon through the points, sampled on a smooth curve.
  explicit Vek3DSUICurveRep(const VekListValVekMathPoint& points);
  // No ribbon until beam points are given.
  Vek3DSUICurveRep();
  ~Vek3DSUICurveRep() override;

  // The points last set: the given ones, or a beam's samples.
  VekListValVekMathPoint& GetListVertices() { return _vertices; }
  // A straight ribbon from start to end when both directions are equal and
  // the end lies within 0.001 of the start line; else 51 samples of a cubic
  // that leaves the start along its direction and bends towards the end. A
  // curve that cannot be made leaves the ribbon as it was.
  void SetBeamPoints(const VekMathPoint& start, const VekMathVector& startDirection, const VekMathPoint& end,
                     const VekMathVector& endDirection);

private:
  void SetListVertices(const VekListValVekMathPoint& points);
  // The ribbon along the samples (the control points are not used); fewer
  // than two samples change nothing.
  HRESULT Create(const VekListValVekMathPoint& samples, const VekListValVekMathPoint& controls);
  HRESULT Clean();

  VekListValVekMathPoint _vertices;
  VekRepWeakRef* _child = nullptr;
  VekGeoFactory* _container = nullptr;
};
