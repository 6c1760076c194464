#pragma once
// The curve factory of a geometry container: it makes curves, holds them and
// removes them. Curves are handed out borrowed; the factory releases each one
// at its Remove or when the container is closed.
#include <exception>
#include <vector>

#include "VekCurve.h"
#include "VekKnotVector.h"
#include "VekMathSetOfPoints.h"
#include "VekMathSetOfPointsND.h"

class VekCurveFactory {
public:
  explicit VekCurveFactory(double tolerance) : _tolerance(tolerance) {}
  ~VekCurveFactory();
  VekCurveFactory(const VekCurveFactory&) = delete;
  VekCurveFactory& operator=(const VekCurveFactory&) = delete;

  // A smooth curve through the 3-D points, passing through each of them in
  // order (points closer than the tolerance to the previous one are skipped),
  // parameters from 0 at the first point to one per point further. The three
  // values and the data are recorded, not interpreted. Null for a set of
  // another dimension or of fewer than two points; raises a VekError when the
  // points all lie within the tolerance of each other.
  VekCurve* CreateCurve(const VekMathSetOfPointsND& points, int value1, int value2, int value3,
                        const void* data = nullptr);
  // The spline of the knot vector's degree over the control points, from the
  // first control point to the last, parameters 0 to 1 (a Bezier curve for
  // degree + 1 points). The two values and the data are recorded, not
  // interpreted. Null for fewer than degree + 1 control points.
  VekCurve* CreateCurve(const VekKnotVector& knots, const VekMathSetOfPoints& controlPoints, int value1, int value2,
                        const void* data = nullptr);
  // Releases a curve of this factory: S_OK, E_FAIL for any other.
  HRESULT Remove(VekCurve* curve);

  // Curves made and not removed.
  int GetCurveCount() const { return static_cast<int>(_curves.size()); }
  // The values of the last creation, in order.
  const std::vector<int>& GetLastCreationValues() const { return _lastValues; }

  // For tests: the next curve creation of any factory raises this error
  // instead (a null pointer clears it).
  static void RaiseOnNextCreation(std::exception_ptr error);

private:
  VekCurve* Keep(VekCurve* curve);
  double _tolerance;
  std::vector<VekCurve*> _curves;
  std::vector<int> _lastValues;
};
