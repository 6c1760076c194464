#pragma once
// The colour chooser of the immersive mode: a colour wheel ("ColorWheelManip",
// radius 50, thickness 10, mirrored in Y), a ring of six swatches
// ("RecentlyUsedRadialManipulator") showing the most recently used colours,
// which the preferences keep between uses of the application, and two
// optional current-colour views. Every colour change, from the wheel or a
// swatch, reaches the father as the same notification object; the father
// decides when a colour counts as used (AddRecentlyUsedColor).
//
// The ring shows the colours most recent first, on its children in the order
// they became children: a colour already there moves to the front, a new one
// enters at the front and, with all six swatches in use, the oldest goes.
// Swatches not yet in use wait as spares (made, laid out, deactivated and
// hidden); each becomes a child of the ring the first time a colour needs it.
#include "VekListPtrVekQoManipulator.h"
#include "VekQoManipulator.h"
#include "VekRawCollint.h"

class VekPixelImage;
class VekQoColorItemManip;
class VekQoColorWheelManip;
class VekQoRepManipulator;

class VekQoColorPaletteManip : public VekQoManipulator {
  VekDeclareClass;
  // Builds the wheel and the ring and loads the colours kept in the preferences.
  VekQoColorPaletteManip(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoColorPaletteManip() override;

  // The fixed box from (-73, -12, -77), 150 long in X.
  VekQoBox GetMinimumAreaBox() override;
  HRESULT DisplayDebugPosition() override;
  // No box of its own; the activation area 1.5 times as wide, 3 times as tall.
  VekQoGeometricalArea* CreateGeometricalArea() override;

  // The wheel takes the colour and the current-colour views show it: E_FAIL
  // without a wheel, S_FALSE without a current-colour view, else S_OK.
  virtual HRESULT SetColor(const int& r, const int& g, const int& b);
  // The wheel's colour: E_FAIL, the outputs untouched, without a wheel.
  virtual HRESULT GetColor(int& r, int& g, int& b);

protected:
  // E_FAIL without a ring, or when no swatch could take the colour (the swatch
  // stays a spare); the preferences are written when `save` is set.
  virtual HRESULT AddRecentlyUsedColor(const int& r, const int& g, const int& b, const bool& save);

public:
  // The wheel's colour, saved; E_FAIL without a wheel.
  virtual HRESULT AddRecentlyUsedColor();

protected:
  // Building steps; S_OK at once for a part that exists.
  virtual HRESULT CreateColorWheelManip();
  virtual HRESULT CreateRecentlyUsedColorsManip();
  // A flat band above the wheel ("CurrentColorManip", rep "CurrentColorRep").
  virtual HRESULT CreateCurrentColorManip();
  // A swatch beside the ring ("CurrentColorItemManip"); E_FAIL without both pictures.
  virtual HRESULT CreateCurrentColorItemManip();

  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

private:
  friend class VekQoColorPaletteManipTestPeer;  // unit tests reach the building steps and the lists

  // A new swatch in `out` (the one it held released), its father the palette,
  // heard by ColorChangeCB.
  HRESULT CreateColorItemManip(const VekUnicodeString& name, VekPixelImage* mask, VekPixelImage* border,
                               VekQoManipulator*& out);
  HRESULT SetMRUColorsFromPreferences();
  HRESULT UpdateCurrentColorView(const int& r, const int& g, const int& b);
  HRESULT SetCurrentColorShaderName(const VekUnicodeString& name);
  HRESULT UpdateContactBehaviorOffsetTransfo();
  void ColorChangeCB(VekCommand* sender, VekNotification* notification, void* data);
  void ColorWheelChangeCB(VekCommand* sender, VekNotification* notification, void* data);
  // Both swatch pictures, or false (none kept) when one is missing.
  bool LoadSwatchPictures(VekPixelImage*& mask, VekPixelImage*& border);

  VekQoColorWheelManip* _pWheel = nullptr;
  VekQoManipulator* _pRing = nullptr;
  VekQoRepManipulator* _pCurrentColorView = nullptr;
  VekQoColorItemManip* _pCurrentColorItem = nullptr;
  float _wheelRadius = 50.0f;
  float _wheelThickness = 10.0f;
  float _itemSize = 12.0f;
  VekRawCollint _red, _green, _blue;
  int _capacity = 6;
  VekListPtrVekQoManipulator _spares;
};
