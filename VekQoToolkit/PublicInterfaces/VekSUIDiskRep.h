#pragma once
// A filled disk given by its centre, normal and radius.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekRepWeakRef;

class VekSUIDiskRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUIDiskRep(const VekMathPoint& origin, const VekMathVector& normal, const double& radius);
  ~VekSUIDiskRep() override;

  HRESULT Update();
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetOrigin(const VekMathPoint& origin, unsigned char update);
  HRESULT SetNormal(const VekMathVector& normal, unsigned char update);
  HRESULT SetRadius(float radius, unsigned char update);
  // Hidden, the disk keeps an empty child.
  HRESULT SetVisibility(unsigned char visible, unsigned char update);
  HRESULT SetZBufferBehavior(unsigned char flag, unsigned char update);

private:
  HRESULT Create();

  int _colour[4] = {255, 255, 255, 100};
  VekMathPoint _origin;
  VekMathVector _normal;
  double _radius;
  unsigned char _visible = 1;
  // The depth test starts on, as in the ring and the sphere.
  unsigned char _depth = 1;
  VekRepWeakRef* _child = nullptr;
};
