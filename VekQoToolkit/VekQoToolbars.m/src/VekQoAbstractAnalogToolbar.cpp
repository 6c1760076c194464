/*
 * Sets up a toolbar that sits on the analog pad of one hand: InitBehaviors ties it to the tracker
 * of _hand at the pad's place, and InitChildsSelectionBehavior gives it a selection behaviour for
 * that hand. Children must be VekQoAnalogButton; other kinds are refused before they are added.
 * Layout and places are left to subclasses, so InitLayout and SetPosition fail here. _hand has to
 * be right before Init runs, as the set-up reads it once.
 */
#include "VekQoAbstractAnalogToolbar.h"

#include <algorithm>

#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoAnalogButton.h"
#include "VekQoAnalogClosestChildsSelectionBehavior.h"
#include "VekQoClassMacros.h"
#include "VekQoToolbarParts.h"

VekQoImplementClass(VekQoAbstractAnalogToolbar, 1, VekQoAbstractToolbar, "VekNull")

VekQoAbstractAnalogToolbar::VekQoAbstractAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand,
                                                       VekCommandMode mode)
    : VekQoAbstractToolbar(name, mode), _hand(hand) {}

VekQoAbstractAnalogToolbar::~VekQoAbstractAnalogToolbar() = default;

HRESULT VekQoAbstractAnalogToolbar::SetHandID(const unsigned int& hand) {
  // Only the stored number changes: the anchor and the selection behaviour made by Init are not
  // made again, while PadRadius, AddButton and the feedback read the new hand at their next call.
  _hand = hand;
  return S_OK;
}

HRESULT VekQoAbstractAnalogToolbar::SetPosition(const QoPosition&, const VekUnicodeString&) { return E_FAIL; }

VekQoUIControl* VekQoAbstractAnalogToolbar::AddButton(const VekUnicodeString& name, const VekString& resourceFile) {
  auto* b = new (std::nothrow) VekQoAnalogButton(name, _hand, VekImmersiveServices::AnalogButton(_hand), 3);
  if (!b) return nullptr;
  b->SetGraphicalContent(resourceFile);
  // A refused button (name taken or add failed) loses its last reference at the Release, so
  // nullptr goes back; otherwise the caller gets a pointer it does not own.
  const HRESULT added = AddItemInternal(b);
  b->Release();  // the toolbar's child list keeps an added one
  return SUCCEEDED(added) ? b : nullptr;
}

VekQoUIControl* VekQoAbstractAnalogToolbar::AddCheckButton(const VekUnicodeString&, const VekString&) {
  return nullptr;
}

VekQoUIControl* VekQoAbstractAnalogToolbar::AddHeaderButton(const VekUnicodeString&, const VekUnicodeString&) {
  return nullptr;
}

VekQoUIControl* VekQoAbstractAnalogToolbar::AddButton(const QoPosition& position, const VekUnicodeString& name,
                                                      const VekString& resourceFile) {
  VekQoUIControl* b = AddButton(name, resourceFile);
  // Placed after the add, and the result is dropped: a button that finds no place is still added
  // and returned.
  if (b) SetPosition(position, name);
  return b;
}

VekQoUIControl* VekQoAbstractAnalogToolbar::AddCheckButton(const QoPosition& position, const VekUnicodeString& name,
                                                           const VekString& resourceFile) {
  VekQoUIControl* b = AddCheckButton(name, resourceFile);
  if (b) SetPosition(position, name);
  return b;
}

VekQoUIControl* VekQoAbstractAnalogToolbar::AddHeaderButton(const QoPosition&, const VekUnicodeString&,
                                                            const VekUnicodeString&) {
  return nullptr;
}

HRESULT VekQoAbstractAnalogToolbar::AddItemInternal(const QoPosition&, VekQoAbstractButton*) { return E_FAIL; }

double VekQoAbstractAnalogToolbar::PadRadius() const {
  VekMathTransformation pad;
  float width = 0.0f, height = 0.0f;
  if (FAILED(VekIVTrackerUIServices::AnalogInfo(_hand, pad, width, height))) return 0.0;
  // Half the longer side: a pad 40 by 30 gives 20.
  return std::max(width, height) * 0.5;
}

HRESULT VekQoAbstractAnalogToolbar::InitBehaviors() {
  VekMathTransformation pad;
  float width = 0.0f, height = 0.0f;
  // A failed call may have left pad half filled, so it is reset and the toolbar sits at the
  // tracker itself.
  if (FAILED(VekIVTrackerUIServices::AnalogInfo(_hand, pad, width, height))) pad = VekMathTransformation();
  VekQoToolbarParts::AnchorToTracker(this, "RoughAnalogBehavior", _hand, pad);
  return S_OK;
}

HRESULT VekQoAbstractAnalogToolbar::InitLayout() { return E_NOTIMPL; }

HRESULT VekQoAbstractAnalogToolbar::InitChildsSelectionBehavior() {
  auto* selection = new (std::nothrow)
      VekQoAnalogClosestChildsSelectionBehavior(Name() + VekUnicodeString("_ChildsSelectionBehavior"), _hand);
  if (!selection) return E_FAIL;
  SetManipulatorSelectionBehavior(selection);
  selection->Release();
  return S_OK;
}

unsigned char VekQoAbstractAnalogToolbar::ShouldAddItemInternal(VekQoAbstractButton* button) {
  return button && button->IsAKindOf("VekQoAnalogButton") ? 1 : 0;
}

HRESULT VekQoAbstractAnalogToolbar::SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected) {
  return SetFeedbackTextBesideHand(text, selected, _hand);
}
