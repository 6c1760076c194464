/*
 * Keeps a text with its attributes and estimates the text's box from the anchor, height and
 * character count, without measuring glyphs; the font is ignored.
 */
#include "Vek2DGeometricTextGP.h"

VekImplementClass(Vek2DGeometricTextGP, VekGraphicPrimitive)

Vek2DGeometricTextGP::Vek2DGeometricTextGP(const VekUnicodeString& text, const VekFont*,
                                           const Vek2DTextGPAttributes& attributes)
    : _text(text), _attributes(attributes) {}

void Vek2DGeometricTextGP::GetBoundingBox(float box[8]) const {
  const float x0 = _attributes.anchor[0], y0 = _attributes.anchor[1];
  const float x1 = x0 + AdvanceRatio * _attributes.height * static_cast<float>(_text.GetLengthInChar());
  const float y1 = y0 + _attributes.height;
  // Corners as x, y pairs, going round the box from the anchor.
  const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  for (int i = 0; i < 8; ++i) box[i] = corners[i];
}
