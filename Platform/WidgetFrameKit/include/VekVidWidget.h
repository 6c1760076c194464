#pragma once
// The base of every 2-D widget: a command of the tree, introspectable by the
// style engine, with a visibility (0 at construction), a dimension (width and
// height in pixels, (0, 0) until set) and a requested minimum dimension.
#include "VekMathPoint2Df.h"
#include "VekSYPIntrospectableAdapter.h"

class VekVidWidget : public VekSYPIntrospectableAdapter {
  VekDeclareClass;
  VekVidWidget();
  VekVidWidget(VekCommand* parent, const VekString& name);
  ~VekVidWidget() override;

  void SetVisibility(int visible) { _visible = visible ? 1 : 0; }
  int GetVisibility() const { return _visible; }
  const VekMathPoint2Df& GetDimension() const { return _dimension; }
  void SetDimension(const VekMathPoint2Df& dimension) { _dimension = dimension; }
  const VekMathPoint2Df& GetRequestedMinimumDimension() const { return _minimum; }
  void SetRequestedMinimumDimension(const VekMathPoint2Df& dimension) { _minimum = dimension; }

private:
  int _visible = 0;
  VekMathPoint2Df _dimension, _minimum;
};
