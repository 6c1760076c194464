/*
 * Holds a position in single precision as a plain value, with accessors and comparison but no
 * arithmetic and no conversion from the double types.
 */
#pragma once
// A point of three floats (the scene graph's precision); default the origin.
class VekMathPointf {
public:
  VekMathPointf() = default;
  VekMathPointf(float x, float y, float z) : _x(x), _y(y), _z(z) {}

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  float GetZ() const { return _z; }
  void GetCoord(float& x, float& y, float& z) const {
    x = _x;
    y = _y;
    z = _z;
  }
  void SetCoord(float x, float y, float z) {
    _x = x;
    _y = y;
    _z = z;
  }

  // Exact float comparison: 0.1f widened to double and narrowed back still matches, a recomputed
  // value may not.
  friend bool operator==(const VekMathPointf& a, const VekMathPointf& b) {
    return a._x == b._x && a._y == b._y && a._z == b._z;
  }
  friend bool operator!=(const VekMathPointf& a, const VekMathPointf& b) { return !(a == b); }

private:
  float _x = 0.0f, _y = 0.0f, _z = 0.0f;
};
