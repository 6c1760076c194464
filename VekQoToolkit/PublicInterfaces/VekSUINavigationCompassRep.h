#pragma once
// Navigation feedback: one arrow-head model ("fleche_tete_cyan.kvx") at an
// origin, scaled by 4 and turned about the vertical toward a direction turned
// by an angle about the world Z axis.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"

class VekRepWeakRef;

class VekSUINavigationCompassRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUINavigationCompassRep(const VekMathPoint& origin, const VekMathVector& direction, float angle);
  ~VekSUINavigationCompassRep() override;

  // Every rebuild answers E_FAIL while the compass is hidden.
  HRESULT Update();
  HRESULT SetOrigin(const VekMathPoint& origin, unsigned char update);
  // A direction of length 0 is refused: E_FAIL, nothing stored or rebuilt.
  HRESULT SetDirection(const VekMathVector& direction, unsigned char update);
  HRESULT SetAngle(float angle, unsigned char update);
  HRESULT SetVisibility(unsigned char visible, unsigned char update);

private:
  HRESULT Create();

  VekMathPoint _origin;
  VekMathVector _direction;
  float _angle;
  unsigned char _visible = 1;
  VekRepWeakRef* _head = nullptr;
};
