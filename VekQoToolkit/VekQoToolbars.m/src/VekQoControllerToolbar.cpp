/*
 * Puts buttons over the physical buttons of one controller. The toolbar is anchored to the tracker
 * of _hand with no offset, and WillAddItemInternal gives a button the place that the tracker
 * services report for its ButtonID, just before the base class adds it.
 */
#include "VekQoControllerToolbar.h"

#include "VekIVTrackerUIServices.h"
#include "VekQoClassMacros.h"
#include "VekQoControllerButton.h"
#include "VekQoToolbarParts.h"

VekQoImplementClass(VekQoControllerToolbar, 1, VekQoAbstractToolbar, "VekNull")

VekQoControllerToolbar::VekQoControllerToolbar(const VekUnicodeString& name, const unsigned int& hand,
                                               VekCommandMode mode)
    : VekQoAbstractToolbar(name, mode), _hand(hand) {
  // Run once _hand is set, as InitBehaviors reads it.
  Init();
}

VekQoControllerToolbar::~VekQoControllerToolbar() = default;

HRESULT VekQoControllerToolbar::InitBehaviors() {
  VekQoToolbarParts::AnchorToTracker(this, "RoughAnalogBehavior", _hand, VekMathTransformation());
  return S_OK;
}

unsigned char VekQoControllerToolbar::ShouldAddItemInternal(VekQoAbstractButton* button) {
  if (!button || !button->IsAKindOf("VekQoControllerButton")) return 0;
  // A button made for the other hand would be placed on the wrong controller, so it is refused.
  return static_cast<VekQoControllerButton*>(button)->HandID() == _hand ? 1 : 0;
}

HRESULT VekQoControllerToolbar::WillAddItemInternal(VekQoAbstractButton* button) {
  if (!button || !button->IsAKindOf("VekQoControllerButton")) return S_OK;
  VekMathTransformation place;
  float width = 0.0f, height = 0.0f;
  // In the toolbar's frame once added, which sits on the tracker.
  if (SUCCEEDED(VekIVTrackerUIServices::ButtonInfo(static_cast<VekQoControllerButton*>(button)->ButtonID(), place,
                                                   width, height)))
    button->SetPositionInFatherRef(place, 0);
  return S_OK;
}
