#pragma once
// A layer: the layout that stacks widget-control viewers (and other widgets)
// one over the other, each with default layer constraints.
#include "VekVidLayCollection.h"

class VekVidLayLayer : public VekVidLayCollection {
  VekDeclareClass;
  VekVidLayLayer();
  ~VekVidLayLayer() override;
};
