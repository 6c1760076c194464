#pragma once
// A button drawn on a controller's analog pad (touch pad or thumbstick),
// inside an analog toolbar: the toolbar's selection behaviour wakes the
// button under the thumb (no haptic pulse, only the focused bit) and the
// pad's press button presses it. Selected (4) while the pad is pressed,
// Normal (2) after; a button exactly Disabled (1) ignores both, while one
// with other bits beside the disabled one reacts. The pad button is watched
// by two recognizers named after the button, "_AnalogButton_internalPress"
// and "_AnalogButton_internalRelease"; they run only while it is activated.
//
// The look, written before the first drawing: the icon only, centred, no
// title and no background; the icon 11 x 11 x 11, drawn with transparency
// 1 - 220/255 in Normal, opaque when focused or Selected, hidden in Disabled.
// FitAnalogSize makes it cover nine tenths of the pad.
#include "VekQoAbstractButton.h"

class VekNotification;

class VekQoAnalogButton : public VekQoAbstractButton {
  VekDeclareClass;
  // `button` is the hand's pad button (VekImmersiveServices::AnalogButton).
  VekQoAnalogButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                    VekCommandMode mode);
  ~VekQoAnalogButton() override;

  unsigned int HandID() const { return _hand; }
  unsigned int ButtonID() const { return _button; }

  // 1: the icon takes nine tenths of the hand's pad (as the tracker UI
  // services measure it), whole units, depth 11; any other value: 11 x 11 x
  // 11. Written for Normal, Selected and Disabled, then redrawn. S_FALSE,
  // nothing done, when already so. A fit asked while the pad cannot be
  // measured (no device handle) draws 11 x 11 x 11, answers E_FAIL and is
  // not recorded, so that the next fit tries again.
  HRESULT FitAnalogSize(const unsigned char& fit);

protected:
  // Hand and button unset (0xFFFFFFFF), no recognizer: for subclasses that
  // wire their own.
  VekQoAnalogButton(const VekUnicodeString& name, VekCommandMode mode);

  // Stores both, then the recognizers through OnInteractorIDChangedCB.
  HRESULT SetInteractorID(const unsigned int& hand, const unsigned int& button);

  // Own virtual operations, in this order.
  // The press and release recognizers made anew on `button`; E_FAIL, none
  // made, for 0xFFFFFFFF.
  virtual HRESULT OnInteractorIDChangedCB(const unsigned int& hand, const unsigned int& button);
  virtual void PressCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data);

  HRESULT DescribeUI() override;
  VekQoIconWithLabel* CreateIconWithLabel(const VekUnicodeString& name) override;

private:
  unsigned int _hand = 0xFFFFFFFFu;
  unsigned int _button = 0xFFFFFFFFu;
  // The fit last applied.
  unsigned char _fitted = 0;
};
