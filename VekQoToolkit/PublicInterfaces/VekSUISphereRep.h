#pragma once
// A sphere of the immersive scene, tessellated in 13 meridian strips.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"

class VekRepWeakRef;

class VekSUISphereRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUISphereRep(const VekMathPoint& centre, float radius);
  // At the origin, radius 5.
  VekSUISphereRep();
  ~VekSUISphereRep() override;

  HRESULT Update();
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update);
  // A radius not above 0 stores neither value: E_FAIL.
  HRESULT SetData(const VekMathPoint& centre, float radius, unsigned char update);
  HRESULT SetRadius(float radius, unsigned char update);
  HRESULT SetZBufferBehavior(unsigned char flag, unsigned char update);

private:
  HRESULT Create();

  int _colour[4] = {255, 255, 255, 100};
  VekMathPoint _centre;
  float _radius = 5.0f;
  VekRepWeakRef* _child = nullptr;
  unsigned char _depth = 1;
};
