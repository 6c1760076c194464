/*
 * Arranges analog buttons in a cross on the pad, with five places of which the fifth is the
 * centre. Places are kept by name in the cross layout: a position leads through the layout to a
 * name and from there to the child. A button alone at the centre is fitted with FitAnalogSize(1),
 * and one added through AddItem at another place sets the centre back with 0. The overloads taking
 * LayoutPosition print a notice and pass on to those taking QoPosition.
 */
#include "VekQoCrossAnalogToolbar.h"

#include <cstdio>

#include "VekQoAnalogButton.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoCrossAnalogToolbar, 1, VekQoAbstractAnalogToolbar, "VekNull")

namespace {
void Deprecated(const char* operation) {
  std::printf(" VekQoCrossAnalogToolbar::%s DEPRECATED DO NOT USE \n", operation);
}
VekQoAnalogButton* AsAnalog(VekQoAbstractButton* b) {
  return b && b->IsAKindOf("VekQoAnalogButton") ? static_cast<VekQoAnalogButton*>(b) : nullptr;
}
}  // namespace

VekQoCrossAnalogToolbar::VekQoCrossAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand,
                                                 VekCommandMode mode)
    : VekQoAbstractAnalogToolbar(name, hand, mode) {
  // The base class has stored the hand by now, and this class's InitLayout is the one that runs.
  Init();
}

VekQoCrossAnalogToolbar::~VekQoCrossAnalogToolbar() = default;

HRESULT VekQoCrossAnalogToolbar::InitLayout() {
  auto* layout =
      new (std::nothrow) VekQoCrossManipulatorLayout(Name() + VekUnicodeString("_CrossLayout"));
  if (!layout) return E_FAIL;
  // Measured once, for the hand given at construction; 0 if the pad cannot be read.
  layout->SetRadius(PadRadius(), 0);
  layout->SetPlane(VekMathVector(0.0, 0.0, 1.0), 0);
  layout->SetRefDirection(VekMathVector(0.0, 1.0, 0.0), 0);
  SetManipulatorLayout(layout);
  layout->Release();
  return S_OK;
}

VekQoCrossManipulatorLayout* VekQoCrossAnalogToolbar::CrossLayout() {
  VekQoManipulatorLayout* layout = ManipulatorLayout();
  return layout && layout->IsAKindOf("VekQoCrossManipulatorLayout") ? static_cast<VekQoCrossManipulatorLayout*>(layout)
                                                                     : nullptr;
}

QoPosition VekQoCrossAnalogToolbar::AsQoPosition(const LayoutPosition& position) {
  // Relies on both enumerations numbering the five places alike: Position3 becomes the QoPosition
  // with the same number, and a value outside Position1 to Position5 becomes QoPositionNone.
  return position >= Position1 && position <= Position5 ? QoPosition(int(position)) : QoPositionNone;
}

// ---- places -----------------------------------------------------------------------

HRESULT VekQoCrossAnalogToolbar::SetPosition(const QoPosition& position, const VekUnicodeString& name) {
  VekQoCrossManipulatorLayout* layout = CrossLayout();
  if (!layout) return E_FAIL;
  const HRESULT hr = layout->SetPosition(name, position, 0);
  if (hr < 0) return hr;
  // A place given to a button already held moves it there now, not at the
  // next change of some button's size.
  layout->Update();
  return S_OK;
}

HRESULT VekQoCrossAnalogToolbar::SetPosition(const QoPosition& position, VekQoAbstractButton* button) {
  return button ? SetPosition(position, button->Name()) : E_FAIL;
}

VekQoAbstractButton* VekQoCrossAnalogToolbar::ItemForLayoutPosition(const QoPosition& position) {
  VekQoCrossManipulatorLayout* layout = CrossLayout();
  if (!layout) return nullptr;
  // The layout may know a name whose button is not a child of the toolbar; ItemInternal then gives
  // nullptr.
  const VekUnicodeString name = layout->GetManipulatorForPosition(position);
  return name.IsNull() ? nullptr : ItemInternal(name);
}

HRESULT VekQoCrossAnalogToolbar::RemoveItem(const QoPosition& position) {
  // An empty place gives a null button, which RemoveItemInternal answers with E_FAIL.
  return RemoveItemInternal(ItemForLayoutPosition(position));
}

HRESULT VekQoCrossAnalogToolbar::AddItem(const QoPosition& position, VekQoAbstractButton* button) {
  return AddItemInternal(position, button);
}

// ---- deprecated forms ---------------------------------------------------------------

HRESULT VekQoCrossAnalogToolbar::AddItem(const LayoutPosition& position, VekQoAbstractButton* button) {
  Deprecated("AddItem");
  return AddItem(AsQoPosition(position), button);
}

HRESULT VekQoCrossAnalogToolbar::RemoveItem(const LayoutPosition& position) {
  Deprecated("RemoveItem");
  return RemoveItem(AsQoPosition(position));
}

VekQoAbstractButton* VekQoCrossAnalogToolbar::ItemForLayoutPosition(const LayoutPosition& position) {
  Deprecated("ItemForLayoutPosition");
  return ItemForLayoutPosition(AsQoPosition(position));
}

HRESULT VekQoCrossAnalogToolbar::SetPosition(const LayoutPosition& position, VekQoAbstractButton* button) {
  Deprecated("SetPosition");
  return SetPosition(AsQoPosition(position), button);
}

// ---- adding -------------------------------------------------------------------------

HRESULT VekQoCrossAnalogToolbar::AddItemInternal(const QoPosition& position, VekQoAbstractButton* button) {
  if (!button) return E_FAIL;
  // A refused button changes no size.
  if (FAILED(AddItemInternal(button))) return E_FAIL;
  // A failed place does not undo the add: the button stays and the caller gets the failure.
  const HRESULT r = SetPosition(position, button);
  // Counted after the add. A first button at QoPosition5 makes NbManips 1 and gets
  // FitAnalogSize(1); a second one at another place makes it 2, and the centre is set back with 0.
  if (position == QoPosition5 && NbManips() == 1) {
    if (VekQoAnalogButton* alone = AsAnalog(button)) alone->FitAnalogSize(1);
  } else if (VekQoAnalogButton* centre = AsAnalog(ItemForLayoutPosition(Position5))) {
    centre->FitAnalogSize(0);
  }
  return r;
}

void VekQoCrossAnalogToolbar::FitLoneCentre(const QoPosition& position) {
  // AddButton by position adds through the one-argument AddItemInternal, which does no fitting, so
  // the lone centre is seen to here. With another place or more children nothing changes.
  const bool alone = position == QoPosition5 && NbManips() == 1;
  VekQoAnalogButton* centre = AsAnalog(ItemForLayoutPosition(Position5));
  if (alone && centre) centre->FitAnalogSize(1);
}

VekQoUIControl* VekQoCrossAnalogToolbar::AddButton(const QoPosition& position, const VekUnicodeString& name,
                                                   const VekString& resourceFile) {
  VekQoUIControl* b = VekQoAbstractAnalogToolbar::AddButton(position, name, resourceFile);
  FitLoneCentre(position);
  return b;
}

VekQoUIControl* VekQoCrossAnalogToolbar::AddCheckButton(const QoPosition& position, const VekUnicodeString& name,
                                                        const VekString& resourceFile) {
  VekQoUIControl* b = VekQoAbstractAnalogToolbar::AddCheckButton(position, name, resourceFile);
  FitLoneCentre(position);
  return b;
}

VekQoUIControl* VekQoCrossAnalogToolbar::AddHeaderButton(const QoPosition& position, const VekUnicodeString&,
                                                         const VekUnicodeString&) {
  // No header button is made; the call can only fit a centre that is already there alone.
  FitLoneCentre(position);
  return nullptr;
}
