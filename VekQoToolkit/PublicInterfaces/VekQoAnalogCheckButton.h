#pragma once
// An analog-pad button that toggles: the pad's press highlights it, each
// release toggles the selection once (there is no pressed flag and no click
// recognizer, and neither looks at the disabled bit). Every toggle is
// announced, also one asked for with SetCheckState.
#include "VekQoAnalogButton.h"

class VekQoAnalogCheckButton : public VekQoAnalogButton {
  VekDeclareClass;
  VekQoAnalogCheckButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                         VekCommandMode mode);
  ~VekQoAnalogCheckButton() override;

  // E_FAIL when already in that check state; else the selection changes,
  // announced whatever `notify` says.
  virtual HRESULT SetCheckState(const unsigned char& checked, const unsigned char& notify);
  virtual HRESULT GetCheckState(unsigned char& checked) const;

protected:
  void PressCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;
};
