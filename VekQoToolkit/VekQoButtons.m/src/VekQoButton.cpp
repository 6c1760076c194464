/*
 * Turns one button of one hand into a labelled control: SetInteractorID gives it contact
 * activation for the hand and four gesture recognizers for the button, which lead to the
 * callbacks. A press highlights, a release flashes selected and falls back to normal, and
 * activation asks for a short haptic pulse before the base does its part. Control states are sums
 * of bits, 2 normal, 4 selected, 16 highlighted, so 18 is 2 + 16. The style picks the child's
 * layout in CreateIconWithLabel and the sizes and colours in DescribeUI.
 */
#include "VekQoButton.h"

#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoHapticFeedback.h"
#include "VekQoIconWithLabel.h"

VekQoImplementClass(VekQoButton, 1, VekQoAbstractButton, "VekNull")

VekQoButton::VekQoButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
                         const QoButtonStyle& style)
    : VekQoAbstractButton(name, 3), _style(style) {
  // The result is dropped: with 0xFFFFFFFF as button the object still exists, with its contact
  // activation but no recognizers wired.
  VekQoButton::SetInteractorID(hand, button);
}

VekQoButton::~VekQoButton() { RemoveAndDestroyAllGestureRecognizers(); }

// Stores the style and touches nothing already built; CreateIconWithLabel and DescribeUI read it
// when they next run.
HRESULT VekQoButton::SetStyle(const QoButtonStyle& style) {
  _style = style;
  return S_OK;
}

// Both ids are kept and the activation is set up before the button is checked, so an E_FAIL for
// 0xFFFFFFFF still leaves the hand changed.
HRESULT VekQoButton::SetInteractorID(const unsigned int& hand, const unsigned int& button) {
  _hand = hand;
  _button = button;
  if (VekQoActivationBehavior* current = ActivationBehavior()) {
    // The cast below needs this kind test; an activation behaviour of another kind stays in place
    // as it is.
    if (current->IsAKindOf("VekQoContactActivationBehavior"))
      static_cast<VekQoContactActivationBehavior*>(current)->SetAtomicID(hand);
  } else if (auto* contact = new (std::nothrow) VekQoContactActivationBehavior("PaletteActivationBehavior")) {
    contact->SetAtomicID(hand);
    SetActivationBehavior(contact);
    // Gives up the creation reference, so the local pointer must not be used past this point.
    contact->Release();
  }
  if (button == 0xFFFFFFFFu) return E_FAIL;
  using VekQoButtonParts::Wire;
  Wire<VekIVButtonClickGestureRecognizer>(this, "_QoButton_internalClick", button,
                                          static_cast<VekCommandMethod>(&VekQoButton::ClickCB));
  Wire<VekIVButtonHoldGestureRecognizer>(this, "_QoButton_internalHold", button,
                                         static_cast<VekCommandMethod>(&VekQoButton::HoldCB));
  Wire<VekIVButtonPressGestureRecognizer>(this, "_QoButton_internalPress", button,
                                          static_cast<VekCommandMethod>(&VekQoButton::PressCB));
  Wire<VekIVButtonReleaseGestureRecognizer>(this, "_QoButton_internalRelease", button,
                                            static_cast<VekCommandMethod>(&VekQoButton::ReleaseCB));
  return S_OK;
}

// Click and hold are wired but do nothing on a plain button.
void VekQoButton::ClickCB(VekCommand*, VekNotification*, void*) {}
void VekQoButton::HoldCB(VekCommand*, VekNotification*, void*) {}

// Exactly normal and highlighted: the focus goes while the button is held.
void VekQoButton::PressCB(VekCommand*, VekNotification*, void*) { SetControlState(18, 1); }

// A selected flash that ends normal, with the hand still on the button.
void VekQoButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  // The order matters: swapped, the two calls would leave the button selected.
  SetControlState(4, 1);
  SetControlState(2, 1);
}

HRESULT VekQoButton::ActivateInternal(int mode, unsigned char& notify) {
  // A hand without an OpenVR device gets no pulse; the button works all the same.
  VekQoHapticFeedback::LaunchControllerFeedback(_hand, VekQoHapticFeedback_Short);
  return VekQoAbstractButton::ActivateInternal(mode, notify);
}

// The size goes straight to the icon-and-label child and is not stored here, hence E_FAIL when
// there is no child.
HRESULT VekQoButton::SetMinWidth(const double& width) {
  VekQoIconWithLabel* child = IconWithLabel(0, 0);
  return child ? child->SetMinWidth(width) : E_FAIL;
}

HRESULT VekQoButton::SetMinDim(const double& width, const double& height) {
  VekQoIconWithLabel* child = IconWithLabel(0, 0);
  return child ? child->SetMinDim(width, height) : E_FAIL;
}

// Styles not named in the switch get the horizontal layout. Style and alignment are read once, at
// creation; a failed allocation returns null.
VekQoIconWithLabel* VekQoButton::CreateIconWithLabel(const VekUnicodeString& name) {
  VekQoIconWithLabel::UIStyle layout = VekQoIconWithLabel::Horizontal;
  switch (_style) {
    case VerticalStyle:
    case SmallVerticalStyle: layout = VekQoIconWithLabel::Vertical; break;
    case IconOnTopStyle: layout = VekQoIconWithLabel::IconOnTop; break;
    default: break;
  }
  auto* child = new (std::nothrow) VekQoIconWithLabel(layout, name, 3);
  if (child)
    child->SetAlignment(Alignment() == CenteredAlignment ? VekQoIconWithLabel::Centered : VekQoIconWithLabel::TopLeft,
                        1);
  return child;
}

HRESULT VekQoButton::DescribeUI() {
  if (_style < HorizontalStyle || _style > SmallVerticalStyle) return S_OK;  // only what is set explicitly
  const bool small = _style == SmallHorizontalStyle || _style == SmallVerticalStyle;
  // Title heights: 6 for the small horizontal style, 4 for the small vertical one, 12 for the
  // rest.
  SetTitleHeight(_style == SmallHorizontalStyle ? 6.0f : _style == SmallVerticalStyle ? 4.0f : 12.0f);
  SetAlignment(TopLeftAlignment);

  for (unsigned int s : {2u, 4u}) SetTitleColor(s, 255, 255, 255, 225);
  for (unsigned int s : {10u, 18u, 12u}) SetTitleColor(s, 255, 255, 255, 255);
  for (unsigned int s : {2u, 10u, 18u, 4u}) SetTitleVisibility(s, 1);

  SetBackgroundColor(2, 10, 10, 10, 255);
  if (small)
    SetBackgroundColor(10, 60, 60, 60, 255);
  else
    SetBackgroundColor(10, 50, 50, 50, 255);
  for (unsigned int s : {18u, 12u}) SetBackgroundColor(s, 39, 168, 255, 255);
  SetBackgroundColor(4, 0, 139, 234, 255);
  for (unsigned int s : {2u, 10u, 18u, 4u, 12u}) SetBackgroundVisibility(s, 1);

  // SmallVerticalStyle, for example, passes 24, 24, 24 below, and IconOnTopStyle 64, 64, 10.
  const int side = _style == SmallHorizontalStyle ? 12 : _style == SmallVerticalStyle ? 24 : 64;
  SetGraphicalContentSize(2, side, side, small ? side : 10);
  for (unsigned int s : {2u, 4u}) {
    SetGraphicalContentColor(s, -1, -1, -1, 255);
    SetGraphicalContentVisibility(s, 1);
  }
  SetGraphicalContentViewMode(2, 8);
  return S_OK;
}
