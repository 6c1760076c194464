#pragma once
// A push button that toggles: each press toggles the selection once, whether
// the release comes within the hold time (the click recognizer reports first,
// the release recognizer then finds nothing to do) or after it. The
// highlighted bit stays from the press until the button sleeps. Activation and
// deactivation notify nobody and send no control events (the bit events
// still go out). The state without the disabled bit is remembered across a
// pure Disabled state and put back when the button goes to sleep.
#include "VekQoButton.h"

class VekQoCheckButton : public VekQoButton {
  VekDeclareClass;
  VekQoCheckButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                   const QoButtonStyle& style);
  ~VekQoCheckButton() override;

  // E_FAIL when the button already is in that check state; else Select.
  virtual HRESULT SetCheckState(const unsigned char& checked, const unsigned char& notify);
  virtual HRESULT GetCheckState(unsigned char& checked) const;

protected:
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  HRESULT DidSetControlStateInternal(const unsigned int& oldState, const unsigned int& newState) override;
  void ClickCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void PressCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  // Normal (2) or Selected (4), or the last state as it was when it had neither.
  unsigned int _savedState = 2;
  // 1 between a press and the release that toggles.
  unsigned char _pressed = 0;
};
