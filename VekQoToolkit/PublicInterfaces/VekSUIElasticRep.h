#pragma once
// An elastic band: a cylinder between two points with a sphere at each end,
// each part with its own colour and radius. The spheres hang in one child,
// the cylinder in another that exists only while the cylinder is visible.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"

class VekRepWeakRef;

class VekSUIElasticRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUIElasticRep(const VekMathPoint& first, const VekMathPoint& second);
  ~VekSUIElasticRep() override;

  HRESULT Update();
  HRESULT SetPoint1(const VekMathPoint& point, unsigned char update);
  HRESULT SetPoint2(const VekMathPoint& point, unsigned char update);
  HRESULT SetSphereColor1(int r, int g, int b, int a, unsigned char update);
  HRESULT SetSphereColor2(int r, int g, int b, int a, unsigned char update);
  HRESULT SetCylinderColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetSphereRadius1(float radius, unsigned char update);
  HRESULT SetSphereRadius2(float radius, unsigned char update);
  HRESULT SetCylinderRadius(float radius, unsigned char update);
  // The sphere flag covers both spheres.
  HRESULT SetSphereVisibility(unsigned char visible, unsigned char update);
  HRESULT SetCylinderVisibility(unsigned char visible, unsigned char update);
  HRESULT SetZBufferBehavior(unsigned char flag, unsigned char update);

private:
  HRESULT Create();

  int _sphereColour1[4] = {255, 255, 255, 100};
  int _sphereColour2[4] = {255, 255, 255, 100};
  int _cylinderColour[4] = {255, 255, 255, 100};
  VekMathPoint _first;
  VekMathPoint _second;
  float _sphereRadius1 = 5.0f;
  float _sphereRadius2 = 5.0f;
  float _cylinderRadius = 5.0f;
  unsigned char _cylinderVisible = 1;
  unsigned char _spheresVisible = 1;
  unsigned char _depth = 0;
  VekRepWeakRef* _spheresChild = nullptr;
  VekRepWeakRef* _cylinderChild = nullptr;
};
