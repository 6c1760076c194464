#pragma once
// A point of the plane in floats (positions and sizes of 2-D widgets); default the origin.
class VekMathPoint2Df {
public:
  VekMathPoint2Df() = default;
  VekMathPoint2Df(float x, float y) : _x(x), _y(y) {}

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  void SetCoord(float x, float y) {
    _x = x;
    _y = y;
  }

  friend bool operator==(const VekMathPoint2Df& a, const VekMathPoint2Df& b) { return a._x == b._x && a._y == b._y; }
  friend bool operator!=(const VekMathPoint2Df& a, const VekMathPoint2Df& b) { return !(a == b); }

private:
  float _x = 0.0f, _y = 0.0f;
};
