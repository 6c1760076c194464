/*
 * Builds and adjusts the parts that toolbars share: an anchor tying a toolbar to a tracked hand,
 * and a grid layout. InstallGrid has to run before the grid setters. They keep no pointer of their
 * own but ask the toolbar for its layout on each call.
 */
#include "VekQoToolbarParts.h"

#include <new>

#include "VekQoPositionAnchorToTrackerBehavior.h"

namespace VekQoToolbarParts {

HRESULT AnchorToTracker(VekQoManipulator* toolbar, const char* name, unsigned int hand,
                        const VekMathTransformation& offset) {
  // The nothrow form yields null when memory runs out, so the failure becomes E_FAIL and the
  // toolbar keeps its former behavior.
  auto* anchor = new (std::nothrow) VekQoPositionAnchorToTrackerBehavior(name);
  if (!anchor) return E_FAIL;
  anchor->SetAtomicID(hand);
  anchor->SetOffsetTransfoInLocalRef(offset);
  toolbar->SetPositionBehavior(anchor);
  anchor->Release();
  return S_OK;
}

HRESULT InstallGrid(VekQoManipulator* toolbar, double spacing, int perRow) {
  auto* grid = new (std::nothrow) VekQoManipulatorGridGroupLayout("GridLayout");
  if (!grid) return E_FAIL;
  grid->SetDirection(VekQoManipulatorGridGroupLayout::FillRows);
  grid->SetStartCorner(VekQoManipulatorGridGroupLayout::TopLeft);
  grid->SetSpacing(spacing);
  grid->SetBoundsConstraintType(VekQoManipulatorGridGroupLayout::NoConstraint, -1.0, -1.0);
  grid->SetNbMaxOfElementsInDirection(perRow);
  toolbar->SetManipulatorLayout(grid);
  // Drops the reference obtained from new; from here the grid lives by the toolbar's reference.
  grid->Release();
  return S_OK;
}

namespace {
VekQoManipulatorGridGroupLayout* Grid(VekQoManipulator* toolbar) {
  VekQoManipulatorLayout* layout = toolbar->ManipulatorLayout();
  // The kind is checked before the cast because static_cast checks nothing at run time. Without a
  // layout, or with another kind, the setters get null and return E_FAIL.
  return layout && layout->IsAKindOf("VekQoManipulatorGridGroupLayout")
             ? static_cast<VekQoManipulatorGridGroupLayout*>(layout)
             : nullptr;
}
}  // namespace

HRESULT SetGridDirection(VekQoManipulator* toolbar, VekQoManipulatorGridGroupLayout::Direction direction) {
  VekQoManipulatorGridGroupLayout* grid = Grid(toolbar);
  return grid ? grid->SetDirection(direction) : E_FAIL;
}
HRESULT SetGridCountInDirection(VekQoManipulator* toolbar, int count) {
  VekQoManipulatorGridGroupLayout* grid = Grid(toolbar);
  return grid ? grid->SetNbMaxOfElementsInDirection(count) : E_FAIL;
}
HRESULT SetGridSpacing(VekQoManipulator* toolbar, double spacing) {
  VekQoManipulatorGridGroupLayout* grid = Grid(toolbar);
  return grid ? grid->SetSpacing(spacing) : E_FAIL;
}

}  // namespace VekQoToolbarParts
