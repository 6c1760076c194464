#pragma once
// Navigation feedback: a sphere at the origin, a flat tail from the origin
// down to a tail length below it, and the tip model ("controller_move_arrow.kvx")
// at the tail's base.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"

class VekRepWeakRef;

class VekSUINavigationArrowRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUINavigationArrowRep(const VekMathPoint& origin, float tailLength, float sphereRadius);
  ~VekSUINavigationArrowRep() override;

  // Every rebuild answers E_FAIL while the tip is hidden (sphere and tail are
  // still drawn).
  HRESULT Update();
  HRESULT SetOrigin(const VekMathPoint& origin, unsigned char update);
  HRESULT SetSphereColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetTailColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetTipColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetSphereRadius(float radius, unsigned char update);
  HRESULT SetTailLength(float length, unsigned char update);
  HRESULT SetSphereVisibility(unsigned char visible, unsigned char update);
  HRESULT SetTailVisibility(unsigned char visible, unsigned char update);
  HRESULT SetTipVisibility(unsigned char visible, unsigned char update);

private:
  HRESULT Create();
  // The basic material in the tip colour (transparency 1 - alpha / 255).
  void ApplyTipMaterial(Vek3DRep& tip) const;

  int _sphereColour[4] = {255, 255, 255, 100};
  int _tailColour[4] = {255, 255, 255, 100};
  int _tipColour[4] = {255, 255, 255, 100};
  VekMathPoint _origin;
  float _sphereRadius;
  float _tailLength;
  unsigned char _sphereVisible = 1;
  unsigned char _tailVisible = 1;
  unsigned char _tipVisible = 1;
  VekRepWeakRef* _body = nullptr;
  VekRepWeakRef* _tip = nullptr;
};
