#pragma once
// A button drawn at a physical button of a hand controller (menu, grip,
// trigger), inside the controller toolbar. That very button wakes it (a
// button activation behaviour named "AnalogActivationBehavior"; on a pad
// button the thumb's place decides) and presses it: Selected (4) on the
// press, Normal (2) on the release, in every control state, Disabled
// included. The presses are watched by two recognizers named after the
// button, "_AnalogButton_internalPress" and "_AnalogButton_internalRelease",
// which run while it is activated.
//
// The look, written before the first drawing: the icon only, centred, at the
// child's own size, opaque in Normal, Normal focused and Selected; no title,
// no background.
#include "VekQoAbstractButton.h"

class VekNotification;

class VekQoControllerButton : public VekQoAbstractButton {
  VekDeclareClass;
  VekQoControllerButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                        VekCommandMode mode);
  ~VekQoControllerButton() override;

  unsigned int HandID() const { return _hand; }
  unsigned int ButtonID() const { return _button; }

  // Own virtual operations, in this order.
  // Stores both. The activation behaviour is made for `button` when the
  // button has none, and made anew when it listens to another button, so
  // that only the new one wakes it. E_FAIL for button 0xFFFFFFFF (the
  // behaviour is there, no recognizer is made); else the press and release
  // recognizers made anew, S_OK.
  virtual HRESULT SetInteractorID(const unsigned int& hand, const unsigned int& button);

protected:
  virtual void PressCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data);

  HRESULT DescribeUI() override;
  VekQoIconWithLabel* CreateIconWithLabel(const VekUnicodeString& name) override;

private:
  unsigned int _hand = 0xFFFFFFFFu;
  unsigned int _button = 0xFFFFFFFFu;
};
