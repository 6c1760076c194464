/*
 * Lays children out in a grid and draws a thin box behind them. The constructor installs the grid
 * layout from the group's fields and creates the box; later the setters go to the layout first and
 * update the field only on success. When the geometrical area changes, the box is refitted to it.
 * The box belongs to the rep displayer under a fixed key, and BoxRep finds it there or creates it.
 */
#include "VekQoGridGroupManipulator.h"

#include "VekIVRepDisplayer.h"
#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekSUIBoxRep.h"

VekQoImplementClass(VekQoGridGroupManipulator, 1, VekQoManipulator, "VekNull")

namespace {
const VekUnicodeString kBackgroundKey("background");
// The slab behind the layout plane.
const VekMathVector kDepth(0, 0, -5);
}  // namespace

VekQoGridGroupManipulator::VekQoGridGroupManipulator(const VekUnicodeString& name) : VekQoManipulator(name, 3) {
  Sleep(1, 1);
  if (VekQoManipulatorGridGroupLayout* layout = CreateManipulatorLayout()) {
    SetManipulatorLayout(layout);
    // The group holds its own reference once the layout is set, so the creation reference is
    // dropped.
    layout->Release();
  }
  // Comes last because it creates the box, which is sized from the group's area.
  SetDisplayBackground(1);
}

VekQoGridGroupManipulator::~VekQoGridGroupManipulator() = default;

// The caller owns the layout returned. The constructor calls this, so the values used are the
// initial ones of the fields.
VekQoManipulatorGridGroupLayout* VekQoGridGroupManipulator::CreateManipulatorLayout() {
  auto* layout = new (std::nothrow) VekQoManipulatorGridGroupLayout(Name());
  if (!layout) return nullptr;
  layout->SetDirection(_direction);
  layout->SetStartCorner(_startCorner);
  layout->SetSpacing(_spacing);
  layout->SetBoundsConstraintType(_boundsConstraintType, -1.0, -1.0);
  layout->SetNbMaxOfElementsInDirection(-1);
  return layout;
}

// The layout can be removed or replaced by one of another class. The class check guards the cast,
// and null makes the setters fail.
VekQoManipulatorGridGroupLayout* VekQoGridGroupManipulator::GridLayout() {
  VekQoManipulatorLayout* layout = ManipulatorLayout();
  return layout && layout->IsAKindOf("VekQoManipulatorGridGroupLayout")
             ? static_cast<VekQoManipulatorGridGroupLayout*>(layout)
             : nullptr;
}

namespace {
// The layout's setter; the field takes the value given only when the layout took it.
template <class T, class Set>
HRESULT Pass(VekQoManipulatorGridGroupLayout* layout, T& field, const T& value, Set set) {
  if (!layout) return E_FAIL;
  const HRESULT hr = set(*layout);
  // The field records the value as given, not what the layout made of it. With a maximum of 0 the
  // field becomes 0 although the layout itself reports -1.
  if (SUCCEEDED(hr)) field = value;
  return hr;
}
}  // namespace

HRESULT VekQoGridGroupManipulator::SetDirection(Direction d) {
  return Pass(GridLayout(), _direction, d, [&](VekQoManipulatorGridGroupLayout& l) { return l.SetDirection(d); });
}
HRESULT VekQoGridGroupManipulator::SetSpacing(double s) {
  return Pass(GridLayout(), _spacing, s, [&](VekQoManipulatorGridGroupLayout& l) { return l.SetSpacing(s); });
}
HRESULT VekQoGridGroupManipulator::SetNbMaxOfElementsInDirection(int n) {
  return Pass(GridLayout(), _nbMaxOfElementsInDirection, n,
              [&](VekQoManipulatorGridGroupLayout& l) { return l.SetNbMaxOfElementsInDirection(n); });
}
HRESULT VekQoGridGroupManipulator::SetBoundsConstraintType(BoundsConstraintType type, double width,
                                                           double height) {
  // Only the type is kept in a field; width and height are passed on to the layout and not
  // remembered here.
  return Pass(GridLayout(), _boundsConstraintType, type,
              [&](VekQoManipulatorGridGroupLayout& l) { return l.SetBoundsConstraintType(type, width, height); });
}

// ---- background ------------------------------------------------------------------

VekSUIBoxRep* VekQoGridGroupManipulator::BoxRep() {
  VekIVRepDisplayer* displayer = RepDisplayer();
  if (!displayer) return nullptr;
  // A rep of another class under the key yields null rather than being replaced.
  if (Vek3DBagRep* found = displayer->Rep(kBackgroundKey))
    return found->IsAKindOf("VekSUIBoxRep") ? static_cast<VekSUIBoxRep*>(found) : nullptr;
  auto* rep = new (std::nothrow)
      VekSUIBoxRep(VekQoBox(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), kDepth));
  if (!rep) return nullptr;
  // The result is not needed: without an area the rep keeps the unit square it was built with.
  UpdateBackgroundRep(rep);
  // On success the displayer keeps the creation reference and callers get a borrowed pointer; on
  // failure it is released here.
  if (FAILED(displayer->AddRep(kBackgroundKey, rep))) {
    rep->Release();
    return nullptr;
  }
  displayer->SetRepVisibility(kBackgroundKey, 1);
  return rep;
}

HRESULT VekQoGridGroupManipulator::UpdateBackgroundRep(VekSUIBoxRep* rep) {
  VekQoGeometricalArea* area = rep ? GeometricalArea(1) : nullptr;
  if (!area) return E_FAIL;
  const VekQoBox box = area->LayoutingBoundingBox();
  // Corner and the two in-plane sides come from the area, while its third side is replaced by the
  // fixed depth. An area 50 by 20 gives a box of 50 by 20 by 5, reaching from the corner plane
  // towards negative Z.
  return rep->SetData(VekQoBox(box.Corner(), box.U(), box.V(), kDepth), 1);
}

HRESULT VekQoGridGroupManipulator::UpdateBackground() { return UpdateBackgroundRep(BoxRep()); }

void VekQoGridGroupManipulator::DidUpdateGeomAreaInternal(VekQoGeometricalArea*) { UpdateBackground(); }

void VekQoGridGroupManipulator::SetDisplayBackground(unsigned char flag) {
  VekIVRepDisplayer* displayer = RepDisplayer();
  // BoxRep may create the box here and show it at once, so the flag is applied afterwards.
  if (!displayer || !BoxRep()) return;
  displayer->SetRepVisibility(kBackgroundKey, flag);
}

void VekQoGridGroupManipulator::SetBackgroundColor(int r, int g, int b, int a, unsigned char update) {
  if (VekSUIBoxRep* rep = BoxRep()) rep->SetColor(r, g, b, a, update);
}
