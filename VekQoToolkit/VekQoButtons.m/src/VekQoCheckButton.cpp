/*
 * Makes the button a toggle whose check state is its selection. A press highlights and sets
 * _pressed, the release that follows flips the selection, and a click runs both in turn.
 * _savedState follows the control state, so that SleepInternal can bring a disabled button back to
 * where it was.
 */
#include "VekQoCheckButton.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoCheckButton, 1, VekQoButton, "VekNull")

VekQoCheckButton::VekQoCheckButton(const VekUnicodeString& name, const unsigned int& hand,
                                   const unsigned int& button, const QoButtonStyle& style)
    : VekQoButton(name, hand, button, style) {}

VekQoCheckButton::~VekQoCheckButton() { RemoveAndDestroyAllGestureRecognizers(); }

HRESULT VekQoCheckButton::ActivateInternal(int mode, unsigned char& notify) {
  notify = 0;
  return VekQoButton::ActivateInternal(mode, notify);
}

// Goes straight to VekQoUIControl, past VekQoButton.
HRESULT VekQoCheckButton::DesactivateInternal(int mode, unsigned char& notify) {
  notify = 0;
  return VekQoUIControl::DesactivateInternal(mode, notify);
}

HRESULT VekQoCheckButton::SleepInternal(int mode, unsigned char& notify) {
  notify = 0;
  // Back from a pure Disabled state to what the button was before it.
  if (GetControlState() == 1 && _savedState != 1) SetControlState(_savedState, 0);
  return VekQoUIControl::SleepInternal(mode, notify);
}

HRESULT VekQoCheckButton::DidSetControlStateInternal(const unsigned int& oldState, const unsigned int& newState) {
  // Going from 12 to 1 keeps 12, whose bit 4 saves 4; going from 2 to 10 saves 2. Highlight and
  // focus bits are thus dropped.
  const unsigned int kept = newState == 1 ? oldState : newState;
  _savedState = (kept & 2) ? 2 : (kept & 4) ? 4 : kept;
  return VekQoButton::DidSetControlStateInternal(oldState, newState);
}

void VekQoCheckButton::PressCB(VekCommand*, VekNotification*, void*) {
  _pressed = 1;
  Highlight(1, 1);
}

void VekQoCheckButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  // A release without a press before it must not flip the selection.
  if (_pressed != 1) return;
  Select(IsSelected() ? 0 : 1, 1);
  _pressed = 0;
}

void VekQoCheckButton::ClickCB(VekCommand* sender, VekNotification* notification, void* data) {
  PressCB(sender, notification, data);
  ReleaseCB(sender, notification, data);
}

// Asking for the state the button already has is E_FAIL, and nothing is notified.
HRESULT VekQoCheckButton::SetCheckState(const unsigned char& checked, const unsigned char& notify) {
  if (IsSelected() == checked) return E_FAIL;
  return Select(checked, notify);
}

HRESULT VekQoCheckButton::GetCheckState(unsigned char& checked) const {
  checked = IsSelected();
  return S_OK;
}
