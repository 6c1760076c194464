#pragma once
// A viewer of the 3-D scene.
#include "VekViewer.h"

class Vek3DViewer : public VekViewer {
  VekDeclareClass;
  Vek3DViewer() = default;
  ~Vek3DViewer() override = default;

  // The size of the graphic it draws, in pixels (800 x 600 until set), and the
  // millimetres one pixel stands for (0.25 until set): what its viewpoint's
  // projections are given.
  void GetGraphicSize(float size[2]) const {
    size[0] = _size[0];
    size[1] = _size[1];
  }
  void SetGraphicSize(float width, float height) {
    _size[0] = width;
    _size[1] = height;
  }
  float GetMMBySupportUnit() const { return _mmPerUnit; }
  void SetMMBySupportUnit(float mm) { _mmPerUnit = mm; }

private:
  float _size[2] = {800.0f, 600.0f};
  float _mmPerUnit = 0.25f;
};
