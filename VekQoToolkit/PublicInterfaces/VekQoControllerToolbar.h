#pragma once
// The toolbar of a hand controller's physical buttons: it sits on the hand's
// tracker (a position behaviour named "RoughAnalogBehavior", no offset) and
// puts each controller button it takes at its physical button, in its own
// frame. It takes controller buttons of its hand only; it has no layout and
// no selection behaviour (each button is woken by its own button). Making
// one writes "VekQoAbstractToolbar::InitLayout()\n" on the standard output.
#include "VekQoAbstractToolbar.h"

class VekQoControllerToolbar : public VekQoAbstractToolbar {
  VekDeclareClass;
  VekQoControllerToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoControllerToolbar() override;

  unsigned int HandID() const { return _hand; }

protected:
  HRESULT InitBehaviors() override;
  unsigned char ShouldAddItemInternal(VekQoAbstractButton* button) override;
  // Places the button at its physical button (where the tracker UI services
  // say it is; left where it is when they cannot say); S_OK.
  HRESULT WillAddItemInternal(VekQoAbstractButton* button) override;

private:
  unsigned int _hand;
};
