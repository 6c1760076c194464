/*
 * Makes the pad button a check box: a press highlights it, the release flips its selection, and
 * SetCheckState sets the same selection from code.
 */
#include "VekQoAnalogCheckButton.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoAnalogCheckButton, 1, VekQoAnalogButton, "VekNull")

VekQoAnalogCheckButton::VekQoAnalogCheckButton(const VekUnicodeString& name, const unsigned int& hand,
                                               const unsigned int& button, VekCommandMode mode)
    : VekQoAnalogButton(name, hand, button, mode) {}

VekQoAnalogCheckButton::~VekQoAnalogCheckButton() { RemoveAndDestroyAllGestureRecognizers(); }

void VekQoAnalogCheckButton::PressCB(VekCommand*, VekNotification*, void*) { Highlight(1, 1); }

void VekQoAnalogCheckButton::ReleaseCB(VekCommand*, VekNotification*, void*) { Select(IsSelected() ? 0 : 1, 1); }

// The second argument is ignored. Asking for the state the button already has changes nothing and
// returns E_FAIL, so that result need not mean trouble.
HRESULT VekQoAnalogCheckButton::SetCheckState(const unsigned char& checked, const unsigned char&) {
  if (IsSelected() == checked) return E_FAIL;
  return Select(checked, 1);
}

HRESULT VekQoAnalogCheckButton::GetCheckState(unsigned char& checked) const {
  checked = IsSelected();
  return S_OK;
}
