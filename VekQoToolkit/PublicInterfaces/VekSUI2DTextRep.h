#pragma once
// A one-line text label in the rep's own plane, with an optional background
// panel with rounded corners. It measures its text, lays the label out
// around it (margins from the width of the letter "a", a horizontal and a
// vertical anchoring) and keeps the label's box, from which callers size
// their widgets.
#include "Vek3DFinalBagRep.h"
#include "VekHResult.h"
#include "VekMathPoint2Df.h"
#include "VekUnicodeString.h"

class Vek2DGeometricTextGP;
class VekRepWeakRef;

// Horizontal: 0 ends the label at the anchor, any other value (1) starts it
// there. Vertical: 3 centres it on the anchor, any other value (2) does not move it.
typedef int VekSUITextPosition;

class VekSUI2DTextRep : public Vek3DFinalBagRep {
  VekDeclareClass;
  VekSUI2DTextRep(const VekUnicodeString& primaryText, const VekUnicodeString& secondaryText,
                  VekSUITextPosition horizontalPosition);
  ~VekSUI2DTextRep() override;

  // E_FAIL, nothing changed, for the current text.
  HRESULT SetPrimaryText(const VekUnicodeString& text, const unsigned char& update);
  HRESULT SetSecondaryText(const VekUnicodeString& text, const unsigned char& update);
  void SetPrimaryTextColor(int r, int g, int b, int a, const unsigned char& update);
  void SetBackgroundColor(int r, int g, int b, int a, const unsigned char& update);
  // Only a height above 0 that differs from the current one is taken.
  void SetPrimaryTextHeight(const float& height, const unsigned char& update);
  // These three take only a value that differs from the current one.
  void SetTextPosition(VekSUITextPosition position, const unsigned char& update);
  void SetTextVerticalPosition(VekSUITextPosition position, const unsigned char& update);
  void SetDisplayBackground(unsigned char display, const unsigned char& update);
  // Written into the text's depth bits at the next rebuild.
  void SetType(int type) { _type = type; }
  HRESULT Update();

  VekUnicodeString PrimaryText() const { return _primaryText; }
  VekUnicodeString SecondaryText() const { return _secondaryText; }
  float PrimaryTextheight() const { return _textHeight; }
  unsigned char DisplayBackground() const { return _displayBackground; }
  // The label box of the last build, eight floats: the corners (x, y)
  // bottom-left, bottom-right, top-right, top-left. Nothing for null.
  void BoundingBox(float* box) const;
  float Width() const { return _box[2] - _box[0]; }
  float Height() const { return _box[7] - _box[1]; }
  // Half the box height as y: the middle only for a box whose bottom is at 0.
  VekMathPoint2Df LeftMiddlePoint() const { return VekMathPoint2Df(_box[0], Height() / 2.0f); }
  VekMathPoint2Df RightMiddlePoint() const { return VekMathPoint2Df(_box[2], (_box[5] - _box[3]) / 2.0f); }

private:
  HRESULT Create();
  HRESULT Clean();
  void SetBoundingBox(const float* box);
  // A text primitive of the label's attributes anchored there; null when it
  // cannot be allocated.
  Vek2DGeometricTextGP* MakeText(const VekUnicodeString& text, float anchorX, float anchorY) const;
  // From the primitive's box; -1.0 for null.
  static float TextWidth(const Vek2DGeometricTextGP* text);
  static float TextHeight(const Vek2DGeometricTextGP* text);

  VekRepWeakRef* _textRep = nullptr;
  VekRepWeakRef* _backgroundRep = nullptr;
  float _box[8] = {};
  VekUnicodeString _primaryText;
  VekUnicodeString _secondaryText;
  VekSUITextPosition _horizontalPosition;
  VekSUITextPosition _verticalPosition = 2;
  int _type = 1;
  unsigned char _displayBackground = 1;
  int _textColour[4] = {255, 255, 255, 255};
  int _backgroundColour[4] = {0, 0, 0, 127};
  float _textHeight = 6.0f;
};
