/*
 * Draws a line of text with an optional rounded background behind it, as two separate children.
 * Create first measures the text at the origin, derives margins and shifts from that, publishes
 * the resulting box and only then makes the primitives at their final places. The setters go
 * through the shared Store helpers with Create as the callback, and several leave early when the
 * value is unchanged. Since Create starts with Clean, each build replaces both children.
 */
#include "VekSUI2DTextRep.h"

#include <new>

#include "Vek2DGeometricTextGP.h"
#include "Vek3DCustomRep.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIGeometryBuilder.h"
#include "VekSUIRepPattern.h"
#include "VekSurfacicRep.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUI2DTextRep, 1, Vek3DFinalBagRep, "VekNull")

namespace {
// The text primitives' mode: anchored at their left.
constexpr int kTextMode = 0x20000;
constexpr float kTextValues[16] = {0, 0, -10000, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0};
// The background lies behind the text.
constexpr float kBackgroundZ = -1.0f;
// Any value but 0 selects the builder's rounded shape; 0 would select its single plain rectangle.
constexpr float kBackgroundStyle = 1.0f;

// Corners run from lower left to lower right, upper right and upper left, as the signs of the
// margins in Create show.
struct Box {
  float c[8] = {};  // x0 y0 x1 y1 x2 y2 x3 y3
};
Box BoxOf(const Vek2DGeometricTextGP* text) {
  Box box;
  // Without a text the box stays all zero.
  if (text) text->GetBoundingBox(box.c);
  return box;
}
}  // namespace

VekSUI2DTextRep::VekSUI2DTextRep(const VekUnicodeString& primaryText, const VekUnicodeString& secondaryText,
                                 VekSUITextPosition horizontalPosition)
    : _primaryText(primaryText), _secondaryText(secondaryText), _horizontalPosition(horizontalPosition) {
  Create();
}

VekSUI2DTextRep::~VekSUI2DTextRep() { Clean(); }

HRESULT VekSUI2DTextRep::Clean() {
  DropChild(_textRep);
  DropChild(_backgroundRep);
  return S_OK;
}

HRESULT VekSUI2DTextRep::SetPrimaryText(const VekUnicodeString& text, const unsigned char& update) {
  // An unchanged text answers E_FAIL and builds nothing, even with update set, so callers cannot
  // take that code as a drawing error.
  if (text == _primaryText) return E_FAIL;
  return Store(_primaryText, text, update, [this] { return Create(); });
}

HRESULT VekSUI2DTextRep::SetSecondaryText(const VekUnicodeString& text, const unsigned char& update) {
  if (text == _secondaryText) return E_FAIL;
  return Store(_secondaryText, text, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetPrimaryTextColor(int r, int g, int b, int a, const unsigned char& update) {
  StoreColor(_textColour, r, g, b, a, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetBackgroundColor(int r, int g, int b, int a, const unsigned char& update) {
  StoreColor(_backgroundColour, r, g, b, a, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetPrimaryTextHeight(const float& height, const unsigned char& update) {
  // Written as a negation so that a NaN is refused along with zero and negative heights.
  if (!(height > 0.0f) || height == _textHeight) return;
  Store(_textHeight, height, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetTextPosition(VekSUITextPosition position, const unsigned char& update) {
  if (position == _horizontalPosition) return;
  Store(_horizontalPosition, position, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetTextVerticalPosition(VekSUITextPosition position, const unsigned char& update) {
  if (position == _verticalPosition) return;
  Store(_verticalPosition, position, update, [this] { return Create(); });
}

void VekSUI2DTextRep::SetDisplayBackground(unsigned char display, const unsigned char& update) {
  if (display == _displayBackground) return;
  Store(_displayBackground, display, update, [this] { return Create(); });
}

HRESULT VekSUI2DTextRep::Update() { return Create(); }

void VekSUI2DTextRep::BoundingBox(float* box) const {
  if (!box) return;
  // The caller must supply room for eight floats.
  for (int i = 0; i < 8; ++i) box[i] = _box[i];
}

void VekSUI2DTextRep::SetBoundingBox(const float* box) {
  if (!box) return;
  for (int i = 0; i < 8; ++i) _box[i] = box[i];
}

// Serves both the throwaway texts used for measuring, which Create releases itself, and the one
// that is drawn. The result may be null.
Vek2DGeometricTextGP* VekSUI2DTextRep::MakeText(const VekUnicodeString& text, float anchorX, float anchorY) const {
  Vek2DTextGPAttributes attributes;
  attributes.anchor[0] = anchorX;
  attributes.anchor[1] = anchorY;
  attributes.height = _textHeight;
  attributes.mode = kTextMode;
  for (int i = 0; i < 16; ++i) attributes.values[i] = kTextValues[i];
  return new (std::nothrow) Vek2DGeometricTextGP(text, nullptr, attributes);
}

float VekSUI2DTextRep::TextWidth(const Vek2DGeometricTextGP* text) {
  // -1 marks a missing text, as distinct from one with no width.
  if (!text) return -1.0f;
  const Box b = BoxOf(text);
  return b.c[2] - b.c[0];
}

float VekSUI2DTextRep::TextHeight(const Vek2DGeometricTextGP* text) {
  if (!text) return -1.0f;
  const Box b = BoxOf(text);
  return b.c[7] - b.c[1];
}

HRESULT VekSUI2DTextRep::Create() {
  Clean();
  // Measure the text at the origin.
  Vek2DGeometricTextGP* measure = MakeText(_primaryText, 0.0f, 0.0f);
  const Box b = BoxOf(measure);
  const float w = TextWidth(measure), h = TextHeight(measure);
  if (measure) measure->Release();
  // Margins from the width of "a": three of them left and right, one below and above.
  float a = 0.0f;
  if (_displayBackground) {
    Vek2DGeometricTextGP* letter = MakeText(VekUnicodeString("a"), 0.0f, 0.0f);
    // A missing letter counts as no margin; TextWidth alone would answer -1 and shrink the label.
    a = letter ? TextWidth(letter) : 0.0f;
    if (letter) letter->Release();
  }
  // For a text 40 wide and an "a" 2 wide, m is 6 and the total width 52. Position 0 shifts by -52,
  // so a box measured from x = 0 runs from -52 to 0 and ends at the anchor; other positions start
  // there.
  const float m = 3.0f * a;
  const float totalWidth = w + 2.0f * m, totalHeight = h + 2.0f * a;
  const float dx = _horizontalPosition == 0 ? -totalWidth : 0.0f;
  const float dy = _verticalPosition == 3 ? -totalHeight / 2.0f : 0.0f;
  const float box[8] = {b.c[0] + dx,          b.c[1] + dy - a, b.c[2] + 2.0f * m + dx, b.c[3] + dy - a,
                        b.c[4] + 2.0f * m + dx, b.c[5] + dy + a, b.c[6] + dx,          b.c[7] + dy + a};
  SetBoundingBox(box);

  HRESULT result = E_FAIL;
  const Vek3DBoundingSphere bounds = BoundingSphere(VekMathPoint(), w);
  if (Vek3DCustomRep* text = Vek3DCustomRep::CreateRep()) {
    // The text begins after the left margin: in the example above at 0 + 6 - 52 = -46, so it ends
    // at -6 with 6 left on the right.
    if (Vek2DGeometricTextGP* primitive = MakeText(_primaryText, b.c[0] + m + dx, b.c[1] + dy + h / 2.0f)) {
      // The text's depth bits carry its type; it is never made transparent.
      const std::uint32_t typeBits = _type >= 0 && _type <= 3 ? DepthMode(_type) : 0u;
      text->AddPrimitive(primitive, MakeAttributeSet(_textColour[0], _textColour[1], _textColour[2],
                                                     _textColour[3], ShadedBit | typeBits));
    }
    text->SetBoundingElement(bounds);
    // One attached child is enough for S_OK, whether text or background.
    if (SUCCEEDED(AttachChild(*this, text, _textRep))) result = S_OK;
  }
  if (_displayBackground) {
    if (VekSurfacicRep* background = VekSurfacicRep::CreateRep()) {
      // The builder wants the upper left corner and works right and down from it. The added h / 2
      // is the same as in the text's anchor, so both move together.
      const float corner[3] = {b.c[6] + dx, b.c[7] + dy + a + h / 2.0f, kBackgroundZ};
      VekListPtrVekBaseUnknown* faces = nullptr;
      VekSUIGeometryBuilder::CreateLabelBackground(faces, corner, &totalWidth, &totalHeight, &kBackgroundStyle);
      if (faces) {
        const int* c = _backgroundColour;
        VekGraphicAttributeSet set = MakeAttributeSet(c[0], c[1], c[2], c[3], 0);
        if (ApplyTransparency(set, c[3])) background->SetTransparentMode(1);
        // Clears 0x10 and sets 0x20 and 0x01, whatever the calls above left in those bits, so it
        // must come last.
        set.SetFlagWord((set.GetFlagWord() & ~0x10u) | 0x21u);
        // The list counts from 1. Only the list is deleted afterwards; its faces have been handed
        // to the background.
        for (int i = 1; i <= faces->Size(); ++i) AddFace(*background, (*faces)[i], set);
        delete faces;
      }
      background->SetBoundingElement(bounds);
      if (SUCCEEDED(AttachChild(*this, background, _backgroundRep))) result = S_OK;
    }
  }
  SetBoundingElement(bounds);
  return result;
}
