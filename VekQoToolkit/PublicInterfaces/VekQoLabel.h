#pragma once
// One line of text through a 2-D text rep ("TitleRepKey" in the manipulator's
// displayer, made on first need). The area spans from the origin to the
// right and downward over the measured text; it ignores the text positions.
// A non-zero trailing update flag rebuilds the rep and recomputes the area,
// except for the colours and the text positions.
#include "VekQoCrossManipulatorLayout.h"
#include "VekQoManipulator.h"

class VekSUI2DTextRep;

class VekQoLabel : public VekQoManipulator {
  VekDeclareClass;
  VekQoLabel(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoLabel() override;

  // E_FAIL without text rep; else the rebuild's result, the area recomputed.
  HRESULT Update() override;

  void SetTitle(const VekUnicodeString& text, const unsigned char& update);
  VekUnicodeString Title() const { return _title; }
  // Nothing when unchanged or not above 0.
  void SetTitleHeight(const float& height, const unsigned char& update);
  float TitleHeight() const { return _titleHeight; }
  void SetColor(int r, int g, int b, int a, const unsigned char& update);
  void SetBackgroundColor(int r, int g, int b, int a, const unsigned char& update);
  void SetDisplayBackground(unsigned char show, const unsigned char& update);
  unsigned char DisplayBackground();
  // 2 starts the text at the anchor, anything else ends it there.
  void SetTextHPosition(const QoPosition& position, const unsigned char& update);
  // 5 keeps the text unshifted, anything else centres it on the anchor.
  void SetTextVPosition(const QoPosition& position, const unsigned char& update);

protected:
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  // Made when missing; null without displayer.
  VekSUI2DTextRep* TextRep();
  HRESULT ComputeGeometricalArea(VekSUI2DTextRep* rep);

private:
  void AfterChange(VekSUI2DTextRep* rep, const unsigned char& update);

  VekUnicodeString _title;
  float _titleHeight = 12.0f;
};
