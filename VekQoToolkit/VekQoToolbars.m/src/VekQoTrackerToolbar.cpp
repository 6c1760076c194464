/*
 * Gives the hand-held toolbar the same grid handling as the general one, with spacing 0.0 and a
 * count of -1 at the start. The constructor leaves its mode argument unnamed and hands 3 to the
 * base class, so the mode a caller passes has no effect here.
 */
#include "VekQoTrackerToolbar.h"

#include "VekQoClassMacros.h"
#include "VekQoToolbarParts.h"

VekQoImplementClass(VekQoTrackerToolbar, 1, VekQoAbstractTrackerToolbar, "VekNull")

VekQoTrackerToolbar::VekQoTrackerToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode)
    : VekQoAbstractTrackerToolbar(name, hand, 3) {
  Init();
}

VekQoTrackerToolbar::~VekQoTrackerToolbar() = default;

HRESULT VekQoTrackerToolbar::InitLayout() { return VekQoToolbarParts::InstallGrid(this, 0.0, -1); }

HRESULT VekQoTrackerToolbar::SetDirection(const VekQoManipulatorGridGroupLayout::Direction& direction) {
  return VekQoToolbarParts::SetGridDirection(this, direction);
}
HRESULT VekQoTrackerToolbar::SetNbMaxOfElementsInDirection(const int& count) {
  return VekQoToolbarParts::SetGridCountInDirection(this, count);
}
HRESULT VekQoTrackerToolbar::SetSpacing(const double& spacing) {
  return VekQoToolbarParts::SetGridSpacing(this, spacing);
}
