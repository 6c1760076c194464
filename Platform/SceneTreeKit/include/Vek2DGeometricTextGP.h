#pragma once
// A line of text drawn flat in the plane of its rep, with fixed metrics so
// that layouts measured from it are the same on every machine: each code
// point advances 0.6 x height, and the box reaches from the anchor right by
// the advances and up by the height. Only the default font exists.
#include "VekGraphicPrimitive.h"
#include "VekUnicodeString.h"

class VekFont;

// The attributes a text primitive is made with, in the platform's order: the
// anchor, the height, the mode and sixteen further values, which the stand-in
// records and does not interpret (neither is the mode).
struct Vek2DTextGPAttributes {
  float anchor[2] = {0.0f, 0.0f};
  float height = 1.0f;
  int mode = 0;
  float values[16] = {};
};

class Vek2DGeometricTextGP : public VekGraphicPrimitive {
  VekDeclareClass;
  static constexpr float AdvanceRatio = 0.6f;

  // The font is not kept: null is the default font, and the only one.
  Vek2DGeometricTextGP(const VekUnicodeString& text, const VekFont* font, const Vek2DTextGPAttributes& attributes);
  ~Vek2DGeometricTextGP() override = default;

  const VekUnicodeString& GetText() const { return _text; }
  const Vek2DTextGPAttributes& GetAttributes() const { return _attributes; }
  // The four corners (x, y): bottom-left, bottom-right, top-right, top-left.
  void GetBoundingBox(float box[8]) const;

private:
  VekUnicodeString _text;
  Vek2DTextGPAttributes _attributes;
};
