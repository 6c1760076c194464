#pragma once
// What the toolbars share in setting themselves up: the position behaviour
// that keeps them on a tracker, and the grid that lays out the free and the
// tracker toolbars.
#include "VekMathTransformation.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorGridGroupLayout.h"

namespace VekQoToolbarParts {

// A position behaviour of that name keeping the toolbar at `offset` in the
// frame of the tracker `hand`, installed (the toolbar keeps the only
// reference); S_OK, E_FAIL when it cannot be made.
HRESULT AnchorToTracker(VekQoManipulator* toolbar, const char* name, unsigned int hand,
                        const VekMathTransformation& offset);

// A grid layout named "GridLayout", installed: rows along X from the top-left
// corner, unbounded, `spacing` apart, at most `perRow` a row (-1: one row).
// E_FAIL when it cannot be made.
HRESULT InstallGrid(VekQoManipulator* toolbar, double spacing, int perRow);
// The grid's own setters, without laying out again; E_FAIL when the toolbar
// has no grid layout.
HRESULT SetGridDirection(VekQoManipulator* toolbar, VekQoManipulatorGridGroupLayout::Direction direction);
HRESULT SetGridCountInDirection(VekQoManipulator* toolbar, int count);
HRESULT SetGridSpacing(VekQoManipulator* toolbar, double spacing);

}  // namespace VekQoToolbarParts
