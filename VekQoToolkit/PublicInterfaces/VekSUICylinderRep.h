#pragma once
// A cylinder between two points; the platform's cylinder primitive draws it.
// Every argument is taken by const reference, the update flag included.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint.h"

class VekRepWeakRef;

class VekSUICylinderRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUICylinderRep(const VekMathPoint& first, const VekMathPoint& second, const float& radius);
  // Both points at the origin, radius 5.
  VekSUICylinderRep();
  ~VekSUICylinderRep() override;

  HRESULT Update();
  HRESULT SetColor(const int& r, const int& g, const int& b, const int& a, const unsigned char& update);
  HRESULT SetFirstPoint(const VekMathPoint& point, const unsigned char& update);
  HRESULT SetSecPoint(const VekMathPoint& point, const unsigned char& update);
  HRESULT SetRadius(const float& radius, const unsigned char& update);
  HRESULT SetZBufferBehavior(const unsigned char& flag, const unsigned char& update);
  // Rebuilds after each value it stores (a radius not above 0 is skipped
  // without error), then once more when `update` is set.
  HRESULT SetData(const VekMathPoint& first, const VekMathPoint& second, const float& radius,
                  const unsigned char& update);

private:
  HRESULT Create();

  VekRepWeakRef* _child = nullptr;
  int _colour[4] = {255, 255, 255, 100};
  VekMathPoint _first;
  VekMathPoint _second;
  float _radius = 5.0f;
  unsigned char _depth = 1;
};
