#pragma once
// A colour swatch of the colour chooser: a cushion-shaped square (a dome
// over a square grid) painted by the shader "VekQoColorChooserShader" with the
// swatch colour, a colour-mask and a border texture and a rotation angle.
// Not exported: other code knows it by its class name "VekQoColorItemRep".
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPlane.h"

class Vek3DFaceGP;
class VekGraphicMaterial;
class VekPixelImage;

class VekQoColorItemRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  // Builds at once; a null image gives no texture parameter.
  VekQoColorItemRep(VekPixelImage* colorMask, VekPixelImage* border, float size, int r, int g, int b);

  // The shader's "Color" (type 2) becomes (r, g, b) / 255 with alpha 1; no rebuild.
  void SetColor(const int& r, const int& g, const int& b);
  // The shader's "Angle" (type 1); no rebuild.
  void SetAngle(const float& angle);

private:
  // The swatch face over the plane (origin O, first direction U, normal N):
  // a grid of side `side` in U and N rising along U x N to `height` at its
  // centre, `density` cells per unit; null when the side holds no cell.
  static Vek3DFaceGP* CreateFace(const VekMathPlane& plane, float side, float height, float density);
  HRESULT Create(VekPixelImage* colorMask, VekPixelImage* border);
  // The rep's own graphic material, null without one.
  VekGraphicMaterial* Material() const;
  // Sets the first shader parameter of that name and type; nothing without one.
  void SetParameter(const char* name, int type, const float* values);

  float _size;
  int _red;
  int _green;
  int _blue;
};
