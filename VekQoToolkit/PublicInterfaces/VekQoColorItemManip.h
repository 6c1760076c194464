#pragma once
// A colour swatch of the colour chooser: a small textured disc (a colour-item
// rep registered under the swatch's own name) that the primary hand wakes by
// touch and clicks with its trigger. A click pulses the hand strongly and
// sends the swatch's colour change notification, filled with its colour, to
// the father command. Its shader's "Angle" is a full turn after a wake from
// sleep and 0 after falling asleep from activated.
#include "VekMathPoint.h"
#include "VekQoRepManipulator.h"

class VekIVButtonClickGestureRecognizer;
class VekPixelImage;
class VekQoColorChangeNotification;

class VekQoColorItemManip : public VekQoRepManipulator {
  VekDeclareClass;
  // The images may be null (the rep is then untextured); size is half the
  // swatch's edge. The colour is kept as given, not clamped.
  VekQoColorItemManip(const VekUnicodeString& name, VekPixelImage* colorMask, VekPixelImage* border,
                      const double& size, const int& r, const int& g, const int& b, VekCommandMode mode);
  ~VekQoColorItemManip() override;

  // The rep shows the colour when it is a colour-item rep; the colour is kept in every case.
  void SetColor(const int& r, const int& g, const int& b);
  void GetColor(int& r, int& g, int& b) const;
  // The one notification, filled with the swatch's colour now (status 0).
  VekQoColorChangeNotification* GetColorChangeNotification();

  // The cube of edge twice the size about the swatch's centre, its activation
  // area three times as tall.
  VekQoGeometricalArea* CreateGeometricalArea() override;

protected:
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  // "Angle" a full turn, a share of it (percent / 100) and 0; the argument of
  // StartAnimation is not used.
  void StartAnimation(const float& duration);
  void ManageAnimation(float percent);
  void StopAnimation();
  void OnTriggerClickEvent(VekCommand* sender, VekNotification* notification, void* data);

private:
  void SetAngle(float angle);
  void DestroyGestureRecognizer();

  VekQoColorChangeNotification* _pNotification = nullptr;
  VekIVButtonClickGestureRecognizer* _pClickRecognizer = nullptr;
  int _red, _green, _blue;
  double _size;
  VekMathPoint _centre;
};
