/*
 * Holds an origin and three direction vectors as plain values, with getters and setters that copy
 * or expose them unchanged. No call checks that the directions are independent, of unit length or
 * right-handed, so code that needs this must ensure it itself.
 */
#pragma once
// An axis system: an origin and three directions, kept as given (neither
// normalised nor made orthogonal). The default one is the canonical system
// (origin (0, 0, 0); I, J, K).
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekMathAxis {
public:
  VekMathAxis() = default;
  VekMathAxis(const VekMathPoint& origin, const VekMathVector& first, const VekMathVector& second,
              const VekMathVector& third)
      : _origin(origin), _first(first), _second(second), _third(third) {}

  // This and the direction getters return references into the axis: they show later changes made
  // by the setters and must not outlive it.
  const VekMathPoint& GetOrigin() const { return _origin; }
  const VekMathVector& GetFirstDirection() const { return _first; }
  const VekMathVector& GetSecondDirection() const { return _second; }
  const VekMathVector& GetThirdDirection() const { return _third; }
  void GetDirections(VekMathVector& first, VekMathVector& second, VekMathVector& third) const {
    first = _first;
    second = _second;
    third = _third;
  }
  void SetOrigin(const VekMathPoint& origin) { _origin = origin; }
  void SetFirstDirection(const VekMathVector& v) { _first = v; }
  void SetSecondDirection(const VekMathVector& v) { _second = v; }
  void SetThirdDirection(const VekMathVector& v) { _third = v; }
  void SetDirections(const VekMathVector& first, const VekMathVector& second, const VekMathVector& third) {
    _first = first;
    _second = second;
    _third = third;
  }

  // Compares the stored values, not the geometry: axes whose first directions are (1, 0, 0) and
  // (2, 0, 0) differ although both point along X.
  friend bool operator==(const VekMathAxis& a, const VekMathAxis& b) {
    return a._origin == b._origin && a._first == b._first && a._second == b._second && a._third == b._third;
  }
  friend bool operator!=(const VekMathAxis& a, const VekMathAxis& b) { return !(a == b); }

private:
  VekMathPoint _origin;
  // These defaults give I, J and K to the default constructor; the other constructor replaces all
  // three.
  VekMathVector _first{1.0, 0.0, 0.0};
  VekMathVector _second{0.0, 1.0, 0.0};
  VekMathVector _third{0.0, 0.0, 1.0};
};
