#pragma once
// A translucent blue rectangle centred on an axis system's origin, spanning
// its first two directions by the two dimensions. Its colour is fixed.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathAxis.h"

class VekRepWeakRef;

class VekSUIPlaneRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUIPlaneRep(const VekMathAxis& location, const float& uDim, const float& vDim);
  ~VekSUIPlaneRep() override;

  // Stores and rebuilds at once; S_OK whatever the rebuild gives.
  HRESULT SetLocation(const VekMathAxis& location);
  HRESULT GetLocation(VekMathAxis& location) const;
  HRESULT GetUDim(float& uDim) const;
  HRESULT GetVDim(float& vDim) const;

private:
  HRESULT Create();

  VekRepWeakRef* _child = nullptr;
  VekMathAxis _location;
  float _uDim;
  float _vDim;
};
