/*
 * Turns the controller button into a toggle: a press highlights and a release flips the selection,
 * which is itself the check state, so no separate flag is kept.
 */
#include "VekQoControllerCheckButton.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoControllerCheckButton, 1, VekQoControllerButton, "VekNull")

VekQoControllerCheckButton::VekQoControllerCheckButton(const VekUnicodeString& name, const unsigned int& hand,
                                                       const unsigned int& button, VekCommandMode mode)
    : VekQoControllerButton(name, hand, button, mode) {}

VekQoControllerCheckButton::~VekQoControllerCheckButton() { RemoveAndDestroyAllGestureRecognizers(); }

void VekQoControllerCheckButton::PressCB(VekCommand*, VekNotification*, void*) { Highlight(1, 1); }

// No earlier press is asked for: each release that arrives flips the selection.
void VekQoControllerCheckButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  Select(IsSelected() ? 0 : 1, 1);
}

// Returns E_FAIL when the state is already the one asked for, so a caller can tell that nothing
// changed.
HRESULT VekQoControllerCheckButton::SetCheckState(const unsigned char& checked, const unsigned char& notify) {
  if (IsSelected() == checked) return E_FAIL;
  return Select(checked, notify);
}

HRESULT VekQoControllerCheckButton::GetCheckState(unsigned char& checked) const {
  checked = IsSelected();
  return S_OK;
}
