/*
 * Supplies the general toolbar's grid by passing its layout calls to the shared functions of
 * VekQoToolbarParts. The grid starts with spacing 2.0 and a count of 7, and the setters later
 * change that grid in place.
 */
#include "VekQoToolbar.h"

#include <cstdio>

#include "VekQoClassMacros.h"
#include "VekQoToolbarParts.h"

VekQoImplementClass(VekQoToolbar, 1, VekQoAbstractToolbar, "VekNull")

VekQoToolbar::VekQoToolbar(const VekUnicodeString& name, VekCommandMode mode) : VekQoAbstractToolbar(name, mode) {
  Init();
}

VekQoToolbar::~VekQoToolbar() = default;

HRESULT VekQoToolbar::InitLayout() {
  std::fputs("VekQoToolbar::InitLayout()\n", stdout);
  return VekQoToolbarParts::InstallGrid(this, 2.0, 7);
}

// Needs a grid layout on the toolbar and gives E_FAIL without one, as do the two setters below.
HRESULT VekQoToolbar::SetDirection(const VekQoManipulatorGridGroupLayout::Direction& direction) {
  return VekQoToolbarParts::SetGridDirection(this, direction);
}
HRESULT VekQoToolbar::SetNbMaxOfElementsInDirection(const int& count) {
  return VekQoToolbarParts::SetGridCountInDirection(this, count);
}
HRESULT VekQoToolbar::SetSpacing(const double& spacing) {
  return VekQoToolbarParts::SetGridSpacing(this, spacing);
}
