#pragma once
// A toolbar that follows a hand's tracker: a position behaviour named
// "RoughTrackerBehavior" keeps it at (40, 15, 0) in the tracker's frame,
// turned a quarter turn back about X. It takes any button; its feedback text
// stands beside the hand (see SetFeedbackTextBesideHand). Subclasses give
// the layout.
#include "VekQoAbstractToolbar.h"

class VekQoAbstractTrackerToolbar : public VekQoAbstractToolbar {
  VekDeclareClass;
  VekQoAbstractTrackerToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoAbstractTrackerToolbar() override;

  unsigned int HandID() const { return _hand; }

protected:
  // Stored; S_OK. A position behaviour made already follows its own hand.
  HRESULT SetHandID(const unsigned int& hand);

  HRESULT InitBehaviors() override;
  // E_NOTIMPL: the subclasses give the layout.
  HRESULT InitLayout() override;
  HRESULT InitChildsSelectionBehavior() override;
  unsigned char ShouldAddItemInternal(VekQoAbstractButton* button) override;
  HRESULT SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected) override;

private:
  unsigned int _hand;
};
