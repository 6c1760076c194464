#pragma once
// A graphic primitive of the 3-D widgets that shows a 2-D layer (held with one
// reference) in the scene.
#include "VekBaseUnknown.h"
#include "VekVidLayLayer.h"

class VekV3DGPEmbeddedVid : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekV3DGPEmbeddedVid(VekVidLayLayer* layer);
  ~VekV3DGPEmbeddedVid() override;
  VekVidLayLayer* GetLayer() const { return _layer; }

private:
  VekVidLayLayer* _layer;
};
