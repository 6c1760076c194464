#pragma once
// Check buttons lined up along X, 1 apart (a directional layout named after
// the group), of which exactly one is checked: when a check button of the
// group becomes normal or selected with its control events (a press and
// release), the group checks it and unchecks every other check button,
// silently. The last pressed button stays checked. The group listens through
// weak references, so a group that is gone is never called.
#include "VekQoManipulator.h"
#include "VekSYPEventArgs.h"

class VekQoCheckButton;

class VekQoRadioGroupManipulator : public VekQoManipulator {
  VekDeclareClass;
  VekQoRadioGroupManipulator(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoRadioGroupManipulator() override;

  // E_FAIL for null. Listens to the button's "ControlNormalEvent" and
  // "ControlSelectedEvent", then adds it as a child: Add's result.
  virtual HRESULT AddRadioButton(VekQoCheckButton* button);

protected:
  // E_FAIL when the button is not a child; else every child check button is
  // checked when it is that button and unchecked otherwise, without notifying.
  virtual HRESULT UpdateRadioButtons(VekQoCheckButton* button);

private:
  void Init();
  void OnOptionActivated(VekBaseUnknown* sender, VekSYPEventArgs* args);
  // The same as OnOptionActivated; nothing subscribes it.
  void OnOptionDeactivated(VekBaseUnknown* sender, VekSYPEventArgs* args);
};
