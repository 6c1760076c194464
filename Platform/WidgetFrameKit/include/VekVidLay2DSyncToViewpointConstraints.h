#pragma once
// Placement of a widget that follows the viewpoint: the anchor point in the
// 3-D scene, the connection point on the widget (pixels from its top-left
// corner) and a specified viewpoint (recorded, not held; null: the viewer's).
#include "VekMathPoint2Df.h"
#include "VekMathPointf.h"
#include "VekVidLayConstraints.h"

class Vek3DViewpoint;

class VekVidLay2DSyncToViewpointConstraints : public VekVidLayConstraints {
public:
  VekVidLayConstraints* Clone() const override { return new VekVidLay2DSyncToViewpointConstraints(*this); }

  void SetAnchorPoint(const VekMathPointf& anchor) { _anchor = anchor; }
  const VekMathPointf& GetAnchorPoint() const { return _anchor; }
  void SetConnectionPoint(const VekMathPoint2Df& connection) { _connection = connection; }
  const VekMathPoint2Df& GetConnectionPoint() const { return _connection; }
  void SetSpecifiedViewpoint(Vek3DViewpoint* viewpoint) { _viewpoint = viewpoint; }
  Vek3DViewpoint* GetSpecifiedViewpoint() const { return _viewpoint; }

private:
  VekMathPointf _anchor;
  VekMathPoint2Df _connection;
  Vek3DViewpoint* _viewpoint = nullptr;
};
