#pragma once
// Preselects the child nearest to the thumb on a hand's analog pad while the
// thumb moves, ends the preselection when it leaves, and selects that child
// when the pad is pressed.
#include "VekQoChildsSelectionBehavior.h"

class VekQoAnalogClosestChildsSelectionBehavior : public VekQoChildsSelectionBehavior {
  VekDeclareClass;
  VekQoAnalogClosestChildsSelectionBehavior(const VekUnicodeString& name, unsigned int hand);
  ~VekQoAnalogClosestChildsSelectionBehavior() override;

  unsigned int HandAtomicID() const { return _handAtomicID; }

protected:
  // The recognizers are made anew on the new hand (at once when active).
  HRESULT SetHandAtomicID(unsigned int hand);
  HRESULT ActivateInternal() override;
  HRESULT DesactivateInternal() override;
  // The child nearest to the current pad point; null when it cannot be read.
  VekQoManipulator* GetClosestManip();

  VekIVButtonGestureRecognizer* CreateButtonGestureRecognizer() override;
  VekIVAnalogPadGestureRecognizer* CreateAnalogGestureRecognizer() override;
  void ButtonOnPress(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void AnalogEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

private:
  unsigned int _handAtomicID;
};
