#pragma once
// The spatial push button: it floats in the scene and is pressed with a
// tracked hand. The hand touching the button activates it (a contact
// activation behaviour named "PaletteActivationBehavior" follows the hand:
// a level-1 haptic pulse, then the focused bit), and a controller button of
// that hand presses it (normal and highlighted, 18) and releases it (selected
// 4, then normal 2), every change with its control events. The controller
// button is watched by four recognizers named after the button,
// "_QoButton_internalClick", "_QoButton_internalHold",
// "_QoButton_internalPress" and "_QoButton_internalRelease", in that order;
// they run only while the button is activated.
//
// Looks by style (written once, before the first drawing), as (title height,
// content size in Normal, child layout): 1 (12, 64, horizontal), 2 (12, 64,
// vertical), 3 (12, 64, icon on top), 4 (6, 12, horizontal), 5 (4, 24,
// vertical); any other style writes nothing. The title is white (alpha 225 at
// rest, 255 focused, highlighted or selected focused) in Normal, Normal
// focused, Normal highlighted, Selected and Selected focused; the background
// is dark at rest, grey focused, blue highlighted and selected. A state with
// the disabled bit finds none of these entries: a disabled button shows only
// what is set for its disabled states.
#include "VekQoAbstractButton.h"

class VekNotification;

class VekQoButton : public VekQoAbstractButton {
  VekDeclareClass;
  enum QoButtonStyle : int {
    NoStyle = 0,
    HorizontalStyle = 1,
    VerticalStyle = 2,
    IconOnTopStyle = 3,
    SmallHorizontalStyle = 4,
    SmallVerticalStyle = 5
  };

  VekQoButton(const VekUnicodeString& name, const unsigned int& hand, const unsigned int& button,
              const QoButtonStyle& style);
  ~VekQoButton() override;

  unsigned int HandID() const { return _hand; }
  unsigned int ButtonID() const { return _button; }
  // The contact behaviour follows `hand` (made when the button has none); the
  // recognizers watch `button`, made anew. E_FAIL for button 0xFFFFFFFF: the
  // behaviour is there, but no recognizer.
  virtual HRESULT SetInteractorID(const unsigned int& hand, const unsigned int& button);

  // The child's own (see VekQoIconWithLabel); E_FAIL before the child exists.
  HRESULT SetMinWidth(const double& width);
  HRESULT SetMinDim(const double& width, const double& height);

protected:
  // The recognizers' Recognized notifications; click and hold do nothing here.
  virtual void ClickCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void HoldCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PressCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data);

  // A level-1 haptic pulse on the hand (its answer ignored), then the focus.
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DescribeUI() override;
  VekQoIconWithLabel* CreateIconWithLabel(const VekUnicodeString& name) override;

  QoButtonStyle Style() const { return _style; }
  // Stored; a look already written is not redone.
  HRESULT SetStyle(const QoButtonStyle& style);

private:
  QoButtonStyle _style;
  unsigned int _hand = 0xFFFFFFFFu;
  unsigned int _button = 0xFFFFFFFFu;
};
