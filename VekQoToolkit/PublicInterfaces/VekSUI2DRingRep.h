#pragma once
// A flat annulus of 20 segments given by its centre, normal, inner and outer
// radius; the two radii are not compared.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekRepWeakRef;

class VekSUI2DRingRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUI2DRingRep(const VekMathPoint& origin, const VekMathVector& normal, const double& innerRadius,
                  const double& outerRadius);
  ~VekSUI2DRingRep() override;

  HRESULT Update();
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetOrigin(const VekMathPoint& origin, unsigned char update);
  HRESULT SetNormal(const VekMathVector& normal, unsigned char update);
  HRESULT SetInnerRadius(float radius, unsigned char update);
  HRESULT SetOuterRadius(float radius, unsigned char update);
  // Hidden, the ring keeps an empty child.
  HRESULT SetVisibility(unsigned char visible, unsigned char update);
  HRESULT SetZBufferBehavior(unsigned char flag, unsigned char update);

private:
  HRESULT Create();

  int _colour[4] = {255, 255, 255, 100};
  VekMathPoint _origin;
  VekMathVector _normal;
  double _innerRadius;
  double _outerRadius;
  unsigned char _visible = 1;
  unsigned char _depth = 1;
  VekRepWeakRef* _child = nullptr;
};
