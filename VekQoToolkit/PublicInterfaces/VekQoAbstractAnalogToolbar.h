#pragma once
// A toolbar of analog-pad buttons on a hand controller's pad. It follows the
// pad (a position behaviour named "RoughAnalogBehavior" keeps it at the
// pad's place in the tracker's frame, the identity when the pad cannot be
// measured), and a selection behaviour named after it followed by
// "_ChildsSelectionBehavior" wakes the button nearest to the thumb and
// selects it when the pad is pressed; the buttons added lose their own
// activation behaviours. It takes analog-pad buttons only. Its feedback text
// stands beside the pad (see SetFeedbackTextBesideHand). Subclasses give the
// layout.
//
// Its own buttons are plain analog buttons: the check and header forms make
// nothing (such buttons are made by the owner and added with AddItem).
#include "VekQoAbstractToolbar.h"
#include "VekQoCrossManipulatorLayout.h"

class VekQoAbstractAnalogToolbar : public VekQoAbstractToolbar {
  VekDeclareClass;
  VekQoAbstractAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoAbstractAnalogToolbar() override;

  unsigned int HandID() const { return _hand; }

  // Own virtual operations, in this order.
  // E_FAIL, nothing, here: positions are the cross toolbar's.
  virtual HRESULT SetPosition(const QoPosition& position, const VekUnicodeString& name);
  // AddButton(name, resourceFile), then the button takes the position (a
  // refused position is not noticed); null when the add failed.
  virtual VekQoUIControl* AddButton(const QoPosition& position, const VekUnicodeString& name,
                                    const VekString& resourceFile);
  // Null: AddCheckButton(name, resourceFile) makes nothing here.
  virtual VekQoUIControl* AddCheckButton(const QoPosition& position, const VekUnicodeString& name,
                                         const VekString& resourceFile);
  // Null, nothing.
  virtual VekQoUIControl* AddHeaderButton(const QoPosition& position, const VekUnicodeString& name,
                                          const VekUnicodeString& headerId);
  // E_FAIL, nothing, here.
  virtual HRESULT AddItemInternal(const QoPosition& position, VekQoAbstractButton* button);

  // An analog button of this hand and its pad button, drawn from the catalog
  // `resourceFile`, added; the toolbar keeps the only reference. The button,
  // or null when the toolbar refused it (it is then gone).
  VekQoUIControl* AddButton(const VekUnicodeString& name, const VekString& resourceFile) override;
  // Null, nothing.
  VekQoUIControl* AddCheckButton(const VekUnicodeString& name, const VekString& resourceFile) override;
  VekQoUIControl* AddHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId) override;

  using VekQoAbstractToolbar::AddItemInternal;
  using VekQoManipulator::SetPosition;

protected:
  // Stored; S_OK. The behaviours made already keep their hand.
  HRESULT SetHandID(const unsigned int& hand);

  HRESULT InitBehaviors() override;
  // E_NOTIMPL: the subclasses give the layout.
  HRESULT InitLayout() override;
  HRESULT InitChildsSelectionBehavior() override;
  unsigned char ShouldAddItemInternal(VekQoAbstractButton* button) override;
  HRESULT SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected) override;

  // The layout's radius: half the larger side of the pad, 0 when it cannot be measured.
  double PadRadius() const;

private:
  unsigned int _hand;
};
