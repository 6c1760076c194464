#pragma once
// Children stacked along a direction (a directional layout), a contact
// activation behaviour that wakes the stack while a hand is in its area, and a
// closest-child selection that, while the stack is activated, activates the
// child nearest to a point 40 units along the hand's -Z axis and puts the
// others to sleep (with the rubber band to it). All three are named after the
// stack and follow its activation hand. Putting the stack to sleep, or
// deactivating it, does the same to every child. A zero or non-finite
// direction lays nothing out.
#include "VekMathVector.h"
#include "VekQoManipulator.h"

class VekQoStackManipulator : public VekQoManipulator {
  VekDeclareClass;
  // Spacing 10, the primary hand, downwards: -J of the stack's pose, (0, -1, 0).
  explicit VekQoStackManipulator(const VekUnicodeString& name);
  // As given; the direction is normalised by the layout when it updates.
  VekQoStackManipulator(const VekUnicodeString& name, const double& spacing, const VekMathVector& dir,
                        const unsigned int& activationAtomicID);
  ~VekQoStackManipulator() override;

protected:
  // The parts, each with its creation reference for the caller.
  virtual VekQoActivationBehavior* CreateActivationBehavior();
  virtual VekQoManipulatorLayout* CreateManipulatorLayout();
  virtual VekQoChildsSelectionBehavior* CreateManipulatorSelectionBehavior();

  double Spacing() const { return _spacing; }
  VekMathVector Dir() const { return _dir; }
  unsigned int ActivationAtomicID() const { return _activationAtomicID; }

  // Hidden, then every child deactivated; S_OK.
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  // Every child put to sleep; S_OK.
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

private:
  void MakeParts();

  double _spacing = 10.0;
  VekMathVector _dir;
  unsigned int _activationAtomicID = 0xFFFFFFFFu;
};
