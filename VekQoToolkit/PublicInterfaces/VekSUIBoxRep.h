/*
 * Keeps its own copy of the box and one colour for the faces, apart from the child through which
 * they are drawn.
 */
#pragma once
// A box drawn as its six faces.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekQoBox.h"

class VekRepWeakRef;

class VekSUIBoxRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  explicit VekSUIBoxRep(const VekQoBox& box);
  // The default box.
  VekSUIBoxRep();
  ~VekSUIBoxRep() override;

  HRESULT Update();
  HRESULT SetColor(int r, int g, int b, int a, unsigned char update);
  HRESULT SetData(const VekQoBox& box, unsigned char update);

private:
  HRESULT Create();

  // Red, green, blue, alpha: white and translucent until SetColor replaces it.
  int _colour[4] = {255, 255, 255, 100};
  VekQoBox _box;
  VekRepWeakRef* _child = nullptr;
};
