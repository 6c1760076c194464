#pragma once
// Side-attach placement: an attachment point with a horizontal and a vertical
// attachment kind (0 none until set), and the extents (width and height, in
// percent of the layout; 0 until set).
#include "VekMathPoint2Df.h"
#include "VekVidLayConstraints.h"

class VekVidLaySideAttachConstraints : public VekVidLayConstraints {
public:
  VekVidLayConstraints* Clone() const override { return new VekVidLaySideAttachConstraints(*this); }

  void SetAttachment(int horizontalKind, int verticalKind, const VekMathPoint2Df& position) {
    _horizontal = horizontalKind;
    _vertical = verticalKind;
    _position = position;
  }
  int GetHorizontalKind() const { return _horizontal; }
  int GetVerticalKind() const { return _vertical; }
  const VekMathPoint2Df& GetAttachPosition() const { return _position; }
  void SetExtents(double width, double height) {
    _width = width;
    _height = height;
  }
  double GetWidthExtent() const { return _width; }
  double GetHeightExtent() const { return _height; }

private:
  int _horizontal = 0, _vertical = 0;
  VekMathPoint2Df _position;
  double _width = 0.0, _height = 0.0;
};
