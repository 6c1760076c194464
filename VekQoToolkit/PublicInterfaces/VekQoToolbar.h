#pragma once
// A free-standing toolbar in the scene: its buttons in rows of at most seven,
// 2.0 apart, from the top-left corner (a grid layout named "GridLayout").
// No position behaviour and no selection behaviour: the buttons keep theirs
// (a spatial button is woken by the hand's contact). Making one writes
// "VekQoToolbar::InitLayout()\n" on the standard output.
#include "VekQoAbstractToolbar.h"
#include "VekQoManipulatorGridGroupLayout.h"

class VekQoToolbar : public VekQoAbstractToolbar {
  VekDeclareClass;
  VekQoToolbar(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoToolbar() override;

protected:
  HRESULT InitLayout() override;
  // The grid's own setters, without laying out again; E_FAIL without layout.
  HRESULT SetDirection(const VekQoManipulatorGridGroupLayout::Direction& direction);
  HRESULT SetNbMaxOfElementsInDirection(const int& count);
  HRESULT SetSpacing(const double& spacing);
};
