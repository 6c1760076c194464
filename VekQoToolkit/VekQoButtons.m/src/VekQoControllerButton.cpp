/*
 * Binds a control to a button of the controller: while that button is down the control is
 * selected, and on release it is normal again. SetInteractorID keeps two things in step with the
 * button id, the activation behaviour and the press and release recognizers. What shows is an icon
 * alone, without title or background.
 */
#include "VekQoControllerButton.h"

#include "VekQoButtonActivationBehavior.h"
#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoIconWithLabel.h"

VekQoImplementClass(VekQoControllerButton, 1, VekQoAbstractButton, "VekNull")

VekQoControllerButton::VekQoControllerButton(const VekUnicodeString& name, const unsigned int& hand,
                                             const unsigned int& button, VekCommandMode mode)
    : VekQoAbstractButton(name, mode) {
  VekQoControllerButton::SetInteractorID(hand, button);
}

VekQoControllerButton::~VekQoControllerButton() { RemoveAndDestroyAllGestureRecognizers(); }

HRESULT VekQoControllerButton::SetInteractorID(const unsigned int& hand, const unsigned int& button) {
  _hand = hand;
  _button = button;
  // A behaviour left on another button would let that one wake the button.
  VekQoActivationBehavior* current = ActivationBehavior();
  // The kind test must come before the cast. Moving from button 3 to button 5, for example, finds
  // a behaviour for 3 and replaces it; a behaviour of another kind is left alone.
  const bool stale = current && current->IsAKindOf("VekQoButtonActivationBehavior") &&
                     static_cast<VekQoButtonActivationBehavior*>(current)->GetButtonAtomicID() != button;
  if (!current || stale) {
    if (auto* behaviour = new (std::nothrow) VekQoButtonActivationBehavior("AnalogActivationBehavior", button)) {
      SetActivationBehavior(behaviour);
      // The creation reference ends here, whatever SetActivationBehavior returned.
      behaviour->Release();
    }
  }
  // Comes after the ids and the behaviour are updated, so a failure here means that no recognizers
  // were wired by this call, not that nothing changed.
  if (button == 0xFFFFFFFFu) return E_FAIL;
  VekQoButtonParts::WirePressAndRelease(this, button,
                                        static_cast<VekCommandMethod>(&VekQoControllerButton::PressCB),
                                        static_cast<VekCommandMethod>(&VekQoControllerButton::ReleaseCB));
  return S_OK;
}

// Whatever the control state, Disabled included.
void VekQoControllerButton::PressCB(VekCommand*, VekNotification*, void*) { SetControlState(4, 1); }
void VekQoControllerButton::ReleaseCB(VekCommand*, VekNotification*, void*) { SetControlState(2, 1); }

HRESULT VekQoControllerButton::DescribeUI() {
  SetAlignment(CenteredAlignment);
  for (unsigned int s : {2u, 4u}) {
    SetTitleVisibility(s, 0);
    SetBackgroundVisibility(s, 0);
  }
  for (unsigned int s : {2u, 10u, 4u}) {
    SetGraphicalContentColor(s, -1, -1, -1, 255);
    SetGraphicalContentVisibility(s, 1);
  }
  return S_OK;
}

// The child takes the alignment the button has at this moment; a later change does not pass
// through here.
VekQoIconWithLabel* VekQoControllerButton::CreateIconWithLabel(const VekUnicodeString& name) {
  return VekQoButtonParts::IconOnlyChild(name, Alignment() == CenteredAlignment);
}
