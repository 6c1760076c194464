/*
 * Declares the abstract callbacks by which selecting or preselecting a child manipulator, and the
 * end of preselection, reach the implementing object.
 */
#pragma once
// What a children-selection behaviour asks of its manipulator.
#include "VekBaseUnknown.h"
#include "VekVar.h"

class VekQoManipulator;
extern const IID IID_VekIQoChildsSelectionBehaviorDelegate;

class VekIQoChildsSelectionBehaviorDelegate : public VekBaseUnknown {
  VekDeclareClass;
  virtual HRESULT SelectDelegation(VekQoManipulator* child) = 0;
  virtual HRESULT PreSelectDelegation(VekQoManipulator* child) = 0;
  // Passes no child, so an implementer that needs the preselected one must remember it from
  // PreSelectDelegation.
  virtual HRESULT PreSelectionEndedDelegation() = 0;
};
VekDeclareHandler(VekIQoChildsSelectionBehaviorDelegate);
