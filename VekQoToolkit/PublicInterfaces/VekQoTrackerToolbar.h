#pragma once
// A toolbar on a hand's tracker with its buttons in one row, side by side (a
// grid layout named "GridLayout" without spacing or row limit). It is always
// made in command mode 3.
#include "VekQoAbstractTrackerToolbar.h"
#include "VekQoManipulatorGridGroupLayout.h"

class VekQoTrackerToolbar : public VekQoAbstractTrackerToolbar {
  VekDeclareClass;
  VekQoTrackerToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoTrackerToolbar() override;

protected:
  HRESULT InitLayout() override;
  // The grid's own setters, without laying out again; E_FAIL without layout.
  HRESULT SetDirection(const VekQoManipulatorGridGroupLayout::Direction& direction);
  HRESULT SetNbMaxOfElementsInDirection(const int& count);
  HRESULT SetSpacing(const double& spacing);
};
