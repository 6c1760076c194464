#pragma once
// The samples of a gesture made visible: one small sphere at the position of
// every sample of a gesture data set.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekIVGestureDataSet.h"

class VekRepWeakRef;

class VekIVGestureDataSetRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  explicit VekIVGestureDataSetRep(const VekIVGestureDataSet& data);
  ~VekIVGestureDataSetRep() override;

  HRESULT SetData(const VekIVGestureDataSet& data, unsigned char update);
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update);
  // Only a radius above 0: E_FAIL otherwise, nothing stored.
  HRESULT SetRadius(float radius, unsigned char update);
  HRESULT Update();

private:
  HRESULT Create();

  VekIVGestureDataSet _data;
  int _colour[4] = {255, 255, 255, 100};
  float _radius = 5.0f;
  VekRepWeakRef* _child = nullptr;
};
