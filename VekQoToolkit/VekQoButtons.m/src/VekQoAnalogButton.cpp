/*
 * Draws a controller's analog pad button as a lone icon and turns press and release of the
 * physical button into the Selected and Normal states. Setting the interactor wires two
 * recognizers to PressCB and ReleaseCB; the state they set makes the base class redraw the icon.
 * FitAnalogSize replaces the fixed icon size by one taken from the pad of the given hand.
 */
#include "VekQoAnalogButton.h"

#include "VekIVTrackerUIServices.h"
#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoIconWithLabel.h"

VekQoImplementClass(VekQoAnalogButton, 1, VekQoAbstractButton, "VekNull")

namespace {
constexpr int kUnfitted = 11;
}  // namespace

VekQoAnalogButton::VekQoAnalogButton(const VekUnicodeString& name, const unsigned int& hand,
                                     const unsigned int& button, VekCommandMode mode)
    : VekQoAbstractButton(name, mode), _hand(hand), _button(button) {
  // Named with its class because a constructor does not reach the override of a derived class. A
  // class with its own wiring starts from the other constructor, which wires nothing, and sets the
  // interactor itself.
  VekQoAnalogButton::OnInteractorIDChangedCB(hand, button);
}

VekQoAnalogButton::VekQoAnalogButton(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoAbstractButton(name, mode) {}

VekQoAnalogButton::~VekQoAnalogButton() { RemoveAndDestroyAllGestureRecognizers(); }

HRESULT VekQoAnalogButton::SetInteractorID(const unsigned int& hand, const unsigned int& button) {
  _hand = hand;
  _button = button;
  return OnInteractorIDChangedCB(hand, button);
}

HRESULT VekQoAnalogButton::OnInteractorIDChangedCB(const unsigned int&, const unsigned int& button) {
  if (button == 0xFFFFFFFFu) return E_FAIL;
  VekQoButtonParts::WirePressAndRelease(this, button, static_cast<VekCommandMethod>(&VekQoAnalogButton::PressCB),
                                        static_cast<VekCommandMethod>(&VekQoAnalogButton::ReleaseCB));
  return S_OK;
}

// Only the pure Disabled state stops the pad.
void VekQoAnalogButton::PressCB(VekCommand*, VekNotification*, void*) {
  if (GetControlState() != 1) SetControlState(4, 1);
}

void VekQoAnalogButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  if (GetControlState() != 1) SetControlState(2, 1);
}

HRESULT VekQoAnalogButton::FitAnalogSize(const unsigned char& fit) {
  if (fit == _fitted) return S_FALSE;
  int w = kUnfitted, h = kUnfitted;
  HRESULT result = S_OK;
  if (fit == 1) {
    VekMathTransformation pad;
    float width = 0.0f, height = 0.0f;
    result = VekIVTrackerUIServices::AnalogInfo(_hand, pad, width, height);
    if (SUCCEEDED(result)) {
      // Leaves a tenth of each side free and cuts off the fraction: a pad of 45 by 35 gives 40 by
      // 31. When the pad cannot be read, both stay at kUnfitted.
      w = static_cast<int>(width - 0.1f * width);
      h = static_cast<int>(height - 0.1f * height);
    }
  }
  // Recorded only once the pad's size is applied: a fit asked before the
  // device is there is asked again later.
  if (SUCCEEDED(result)) _fitted = fit;
  // The default look is written at the first drawing, over any size written
  // before it: a button never drawn is drawn first.
  if (!IconWithLabel(0, 0)) UpdateUI();
  for (unsigned int s : {2u, 4u, 1u}) SetGraphicalContentSize(s, w, h, kUnfitted);
  UpdateUI();
  return result;
}

HRESULT VekQoAnalogButton::DescribeUI() {
  // UpdateIconWithLabel runs this before it makes the child, so CreateIconWithLabel already sees
  // the centred alignment.
  SetAlignment(CenteredAlignment);
  for (unsigned int s : {2u, 4u, 1u}) {
    SetTitleVisibility(s, 0);
    SetBackgroundVisibility(s, 0);
    SetGraphicalContentSize(s, kUnfitted, kUnfitted, kUnfitted);
  }
  // The drawing uses just the alpha, so the -1 components have no effect: state 2 is slightly
  // transparent, 10 and 4 are opaque.
  SetGraphicalContentColor(2, -1, -1, -1, 220);
  for (unsigned int s : {10u, 4u}) SetGraphicalContentColor(s, -1, -1, -1, 255);
  for (unsigned int s : {2u, 10u, 4u}) SetGraphicalContentVisibility(s, 1);
  SetGraphicalContentVisibility(1, 0);
  return S_OK;
}

VekQoIconWithLabel* VekQoAnalogButton::CreateIconWithLabel(const VekUnicodeString& name) {
  return VekQoButtonParts::IconOnlyChild(name, Alignment() == CenteredAlignment);
}
