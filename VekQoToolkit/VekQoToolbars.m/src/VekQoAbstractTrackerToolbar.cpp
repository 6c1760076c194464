/*
 * Hangs a toolbar beside a hand: InitBehaviors anchors it to the tracker of _hand at a fixed
 * offset, and its feedback text goes to the side of that hand. No layout is made here, so
 * InitLayout gives E_NOTIMPL until a subclass supplies one.
 */
#include "VekQoAbstractTrackerToolbar.h"

#include "VekMathConstants.h"
#include "VekMathLine.h"
#include "VekQoAbstractButton.h"
#include "VekQoClassMacros.h"
#include "VekQoToolbarParts.h"

VekQoImplementClass(VekQoAbstractTrackerToolbar, 1, VekQoAbstractToolbar, "VekNull")

VekQoAbstractTrackerToolbar::VekQoAbstractTrackerToolbar(const VekUnicodeString& name, const unsigned int& hand,
                                                         VekCommandMode mode)
    : VekQoAbstractToolbar(name, mode), _hand(hand) {}

VekQoAbstractTrackerToolbar::~VekQoAbstractTrackerToolbar() = default;

HRESULT VekQoAbstractTrackerToolbar::SetHandID(const unsigned int& hand) {
  _hand = hand;
  return S_OK;
}

HRESULT VekQoAbstractTrackerToolbar::InitBehaviors() {
  // Beside the hand, facing up: turned back a quarter turn about X first, then moved.
  const VekMathTransformation turn(-VekPI / 2.0, VekMathLine(VekMathPoint(), VekMathVector(1.0, 0.0, 0.0)));
  // The right factor acts first. The toolbar's own +Z becomes the tracker's +Y, and its origin
  // lands at (40, 15, 0), unturned by the rotation.
  const VekMathTransformation offset = VekMathTransformation(VekMathVector(40.0, 15.0, 0.0)) * turn;
  VekQoToolbarParts::AnchorToTracker(this, "RoughTrackerBehavior", _hand, offset);
  return S_OK;
}

HRESULT VekQoAbstractTrackerToolbar::InitLayout() { return E_NOTIMPL; }
HRESULT VekQoAbstractTrackerToolbar::InitChildsSelectionBehavior() { return S_OK; }

unsigned char VekQoAbstractTrackerToolbar::ShouldAddItemInternal(VekQoAbstractButton* button) {
  return button && button->IsAKindOf("VekQoAbstractButton") ? 1 : 0;
}

HRESULT VekQoAbstractTrackerToolbar::SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected) {
  return SetFeedbackTextBesideHand(text, selected, _hand);
}
