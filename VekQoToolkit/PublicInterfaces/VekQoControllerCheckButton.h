#pragma once
// A controller button that toggles: the press highlights it, each release
// toggles the selection once.
#include "VekQoControllerButton.h"

class VekQoControllerCheckButton : public VekQoControllerButton {
  VekDeclareClass;
  VekQoControllerCheckButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                             VekCommandMode mode);
  ~VekQoControllerCheckButton() override;

  // E_FAIL when already in that check state; else Select with `notify`.
  virtual HRESULT SetCheckState(const unsigned char& checked, const unsigned char& notify);
  virtual HRESULT GetCheckState(unsigned char& checked) const;

protected:
  void PressCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;
};
