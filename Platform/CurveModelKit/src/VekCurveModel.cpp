/*
 * Makes curves for a geometry container and evaluates them. The factory turns points into one of
 * two private classes, one passing through its points and one steered by control points, and lists
 * each curve it hands out. Both creation functions record their values first, then raise a pending
 * test error, and only then look at the points. The factory's reference to a curve is given up by
 * Remove or, for those left, by the factory's destructor.
 */
#include <cmath>
#include <new>

#include "VekCrvEvalCommand.h"
#include "VekError.h"
#include "VekGeoFactory.h"

VekImplementClass(VekCurve, VekBaseUnknown)
VekImplementClass(VekGeoFactory, VekBaseUnknown)

namespace {

struct P3 {
  double x, y, z;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(double k, P3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Distance(P3 a, P3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }
VekMathPoint ToPoint(P3 p) { return VekMathPoint(p.x, p.y, p.z); }

// A Catmull-Rom spline through the points: each segment between two points is
// the cubic with the tangents (next - previous) / 2, the points beyond the ends
// mirrored, so the curve passes through every point with a continuous tangent.
class VekThroughPointsCurve : public VekCurve {
public:
  // The base class is initialised before _points, so size() is read before the vector is moved
  // from. At least two points are needed, since evaluation works on a segment between neighbours.
  explicit VekThroughPointsCurve(std::vector<P3> points)
      : VekCurve(VekCrvLimits(0.0, static_cast<double>(points.size() - 1))), _points(std::move(points)) {}

  VekMathPoint Evaluate(double parameter) const override {
    const int last = static_cast<int>(_points.size()) - 1;
    const double t = Clamp(parameter);
    int k = static_cast<int>(std::floor(t));
    // At the end parameter no segment starts, so the last one is used with u = 1. With 4 points, t
    // = 3 gives k = 2 and u = 1, which is the last point.
    if (k >= last) k = last - 1;
    const double u = t - k;
    const P3 p1 = _points[k], p2 = _points[k + 1];
    // For two points at x = 0 and 1 the mirrored ones lie at -1 and 2. The square and cube terms
    // then vanish, leaving a straight line: u = 0.5 gives 0.5.
    const P3 p0 = k > 0 ? _points[k - 1] : 2.0 * p1 - p2;
    const P3 p3 = k + 2 <= last ? _points[k + 2] : 2.0 * p2 - p1;
    const P3 r = 0.5 * (2.0 * p1 + u * (p2 - p0) + (u * u) * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) +
                        (u * u * u) * (3.0 * p1 - p0 - 3.0 * p2 + p3));
    return ToPoint(r);
  }

private:
  std::vector<P3> _points;
};

// A clamped spline evaluated by de Boor's algorithm.
class VekSplineCurve : public VekCurve {
public:
  VekSplineCurve(int degree, std::vector<double> knots, std::vector<P3> controls)
      : VekCurve(VekCrvLimits(0.0, 1.0)), _degree(degree), _knots(std::move(knots)), _controls(std::move(controls)) {}

  VekMathPoint Evaluate(double parameter) const override {
    const double t = Clamp(parameter);
    // For degree 2 and 4 control points the knots are 0 0 0 0.5 1 1 1. The search starts at k = 2;
    // t = 0.5 moves it to 3, and t = 1 stops there too because of the n - 1 bound.
    const int n = static_cast<int>(_controls.size());
    // The knot span [k, k + 1) holding t; the last span holds t = 1.
    int k = _degree;
    while (k < n - 1 && t >= _knots[k + 1]) ++k;
    std::vector<P3> d(_controls.begin() + (k - _degree), _controls.begin() + k + 1);
    for (int r = 1; r <= _degree; ++r) {
      // Runs downwards because d[j] needs d[j - 1] from the previous round; upwards it would read
      // a value already replaced.
      for (int j = _degree; j >= r; --j) {
        const int i = j + k - _degree;
        const double span = _knots[i + _degree - r + 1] - _knots[i];
        const double a = span > 0.0 ? (t - _knots[i]) / span : 0.0;
        d[j] = (1.0 - a) * d[j - 1] + a * d[j];
      }
    }
    return ToPoint(d[_degree]);
  }

private:
  int _degree;
  std::vector<double> _knots;
  std::vector<P3> _controls;
};

std::exception_ptr& PendingError() {
  static std::exception_ptr error;
  return error;
}

void RaisePendingError() {
  if (std::exception_ptr error = PendingError()) {
    // Cleared before the throw, so the error strikes one creation only; the local copy keeps it
    // alive.
    PendingError() = nullptr;
    std::rethrow_exception(error);
  }
}

}  // namespace

std::vector<double> VekKnotVector::GetKnots(int controlPointCount) const {
  std::vector<double> knots;
  if (controlPointCount < _degree + 1) return knots;
  // 4 control points of degree 2 give 2 spans, so one inner knot at 0.5 between three zeros and
  // three ones.
  const int spans = controlPointCount - _degree;
  for (int i = 0; i <= _degree; ++i) knots.push_back(0.0);
  for (int i = 1; i < spans; ++i) knots.push_back(static_cast<double>(i) / spans);
  for (int i = 0; i <= _degree; ++i) knots.push_back(1.0);
  return knots;
}

VekCurveFactory::~VekCurveFactory() {
  for (VekCurve* curve : _curves) curve->Release();
}

void VekCurveFactory::RaiseOnNextCreation(std::exception_ptr error) { PendingError() = error; }

VekCurve* VekCurveFactory::Keep(VekCurve* curve) {
  // A failed allocation arrives as null and is passed on without being listed, so the list holds
  // no null pointers.
  if (curve) _curves.push_back(curve);
  return curve;
}

VekCurve* VekCurveFactory::CreateCurve(const VekMathSetOfPointsND& points, int value1, int value2, int value3,
                                       const void*) {
  _lastValues = {value1, value2, value3};
  RaisePendingError();
  if (points.GetDimension() != 3 || points.GetNumberOfPoints() < 2) return nullptr;
  std::vector<P3> kept;
  for (int i = 0; i < points.GetNumberOfPoints(); ++i) {
    const double* c = points.GetPoint(i);
    const P3 p{c[0], c[1], c[2]};
    // Measured from the last point kept, not the last one read: with tolerance 1, x = 0, 0.6, 1.2
    // keeps 0 and 1.2. A final point too close is dropped as well.
    if (kept.empty() || Distance(kept.back(), p) >= _tolerance) kept.push_back(p);
  }
  if (kept.size() < 2) throw VekError("VekCurveFactory: the points lie within the tolerance of each other");
  return Keep(new (std::nothrow) VekThroughPointsCurve(std::move(kept)));
}

VekCurve* VekCurveFactory::CreateCurve(const VekKnotVector& knots, const VekMathSetOfPoints& controlPoints,
                                       int value1, int value2, const void*) {
  _lastValues = {value1, value2};
  RaisePendingError();
  std::vector<double> values = knots.GetKnots(controlPoints.GetNumberOfPoints());
  if (values.empty()) return nullptr;
  std::vector<P3> controls;
  for (int i = 0; i < controlPoints.GetNumberOfPoints(); ++i) {
    const VekMathPoint p = controlPoints.GetPoint(i);
    controls.push_back({p.GetX(), p.GetY(), p.GetZ()});
  }
  return Keep(new (std::nothrow) VekSplineCurve(knots.GetDegree(), std::move(values), std::move(controls)));
}

// Pointers are only compared until a match is found, so a null, foreign or already removed curve
// gives E_FAIL without being touched.
HRESULT VekCurveFactory::Remove(VekCurve* curve) {
  for (auto it = _curves.begin(); it != _curves.end(); ++it) {
    if (*it != curve) continue;
    _curves.erase(it);
    curve->Release();
    return S_OK;
  }
  return E_FAIL;
}

VekGeoFactory* VekCreateWudContainer(double tolerance) { return new (std::nothrow) VekGeoFactory(tolerance); }

void VekCloseWudContainer(VekGeoFactory* container) {
  if (container) container->Release();
}
