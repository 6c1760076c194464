#pragma once
// A rep's bounding element: centre, radius, a second size and state bits.
// The default sphere is empty (state bit 0x01); merging with an empty sphere
// takes the other one, two spheres merge into the smallest sphere holding both.
#include "VekMathPointf.h"

class Vek3DBoundingSphere {
public:
  static constexpr int EmptyState = 0x01;

  Vek3DBoundingSphere() = default;
  Vek3DBoundingSphere(float x, float y, float z, float radius, float second)
      : _centre{x, y, z}, _radius(radius), _second(second), _state(0) {}
  Vek3DBoundingSphere(const VekMathPointf& centre, float radius, float second)
      : Vek3DBoundingSphere(centre.GetX(), centre.GetY(), centre.GetZ(), radius, second) {}

  VekMathPointf GetCenter() const { return VekMathPointf(_centre[0], _centre[1], _centre[2]); }
  void GetCenter(float& x, float& y, float& z) const {
    x = _centre[0];
    y = _centre[1];
    z = _centre[2];
  }
  float GetRadius() const { return _radius; }
  float GetSecondSize() const { return _second; }
  int GetState() const { return _state; }
  void SetState(int state) { _state = state; }
  int IsEmpty() const { return (_state & EmptyState) ? 1 : 0; }

  // Grows this sphere to hold the other; the second size becomes the larger.
  void Merge(const Vek3DBoundingSphere& other);

  bool operator==(const Vek3DBoundingSphere&) const = default;

private:
  float _centre[3] = {0.0f, 0.0f, 0.0f};
  float _radius = 0.0f;
  float _second = 0.0f;
  int _state = EmptyState;
};
