/*
 * Makes a row of check buttons behave as one exclusive choice. Each added button reports its
 * normal and selected events to the group, which then checks the sender and unchecks the other
 * check buttons. The constructor sets up a layout along X with a spacing of 1.
 */
#include "VekQoRadioGroupManipulator.h"

#include "VekQoCheckButton.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulatorDirectionalLayout.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoRadioGroupManipulator, 1, VekQoManipulator, "VekNull")

VekQoRadioGroupManipulator::VekQoRadioGroupManipulator(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  Init();
}

VekQoRadioGroupManipulator::~VekQoRadioGroupManipulator() = default;

void VekQoRadioGroupManipulator::Init() {
  auto* layout = new (std::nothrow) VekQoManipulatorDirectionalLayout(Name());
  if (!layout) return;
  layout->SetSpacing(1.0, 0);
  layout->SetDir(VekMathVector(1, 0, 0), 0);
  SetManipulatorLayout(layout);
  layout->Release();
}

HRESULT VekQoRadioGroupManipulator::AddRadioButton(VekQoCheckButton* button) {
  if (!button) return E_FAIL;
  // The handler does not keep the group alive, so buttons can outlive it.
  auto* handler = new (std::nothrow) VekSYPWRefMethEventHandler<VekQoRadioGroupManipulator>(
      this, &VekQoRadioGroupManipulator::OnOptionActivated);
  if (handler) {
    // Both events are needed: pressing the checked button turns it off and raises the normal
    // event, and the group then checks it again.
    for (VekSYPEvent* event : {VekQoUIControl::ControlNormalEvent(), VekQoUIControl::ControlSelectedEvent()})
      if (event) button->AddHandler(event, handler, 0);
    handler->Release();  // the button's handler support holds it
  }
  return Add(button, 0);
}

void VekQoRadioGroupManipulator::OnOptionActivated(VekBaseUnknown* sender, VekSYPEventArgs*) {
  if (sender && sender->IsAKindOf("VekQoCheckButton")) UpdateRadioButtons(static_cast<VekQoCheckButton*>(sender));
}

void VekQoRadioGroupManipulator::OnOptionDeactivated(VekBaseUnknown* sender, VekSYPEventArgs* args) {
  OnOptionActivated(sender, args);
}

HRESULT VekQoRadioGroupManipulator::UpdateRadioButtons(VekQoCheckButton* button) {
  // Refuses a button outside the group before any state changes; otherwise all its own buttons
  // would be unchecked.
  if (!button || !ManipList().Locate(button)) return E_FAIL;
  const VekListPtrVekQoManipulator children = ManipList();
  // The list counts from 1. States are set without events, since an unchecked button reporting
  // back would become the sender and be checked again.
  for (int i = 1; i <= children.Size(); ++i)
    if (VekQoManipulator* child = children[i]; child && child->IsAKindOf("VekQoCheckButton"))
      static_cast<VekQoCheckButton*>(child)->SetCheckState(child == button ? 1 : 0, 0);
  return S_OK;
}
