/*
 * Stacks children along one direction and ties both activation and child selection to a single
 * hand, given by its atomic ID. The constructors fix direction, spacing and ID, then MakeParts
 * builds a contact activation, a directional layout and a closest-child selection from them.
 * Deactivation and sleep are passed down to the children.
 */
#include "VekQoStackManipulator.h"

#include "VekIVGestureServices.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekQoClosestChildsSelectionBehavior.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoManipulatorDirectionalLayout.h"

VekQoImplementClass(VekQoStackManipulator, 1, VekQoManipulator, "VekNull")

VekQoStackManipulator::VekQoStackManipulator(const VekUnicodeString& name)
    : VekQoManipulator(name, 3), _activationAtomicID(VekImmersiveServices::PrimaryHandID()) {
  // Down is the reverse of the second axis of the group's position, which is (0, -1, 0) for an
  // unrotated one.
  VekMathVector down = -VekIVGestureServices::Axis(Position()).GetSecondDirection();
  down.Normalize();
  _dir = down;
  // Must follow the direction: the layout reads _dir when it is created, and a later change of the
  // field would not reach it.
  MakeParts();
}

VekQoStackManipulator::VekQoStackManipulator(const VekUnicodeString& name, const double& spacing,
                                             const VekMathVector& dir, const unsigned int& activationAtomicID)
    : VekQoManipulator(name, 3), _spacing(spacing), _dir(dir), _activationAtomicID(activationAtomicID) {
  MakeParts();
}

VekQoStackManipulator::~VekQoStackManipulator() = default;

// Each part is created with one reference, handed to the group, then released, so the group is
// left as owner. A part that could not be created is skipped and the others are still set.
void VekQoStackManipulator::MakeParts() {
  if (VekQoActivationBehavior* contact = CreateActivationBehavior()) {
    SetActivationBehavior(contact);
    contact->Release();
  }
  if (VekQoManipulatorLayout* layout = CreateManipulatorLayout()) {
    SetManipulatorLayout(layout);
    layout->Release();
  }
  if (VekQoChildsSelectionBehavior* closest = CreateManipulatorSelectionBehavior()) {
    SetManipulatorSelectionBehavior(closest);
    closest->Release();
  }
}

VekQoActivationBehavior* VekQoStackManipulator::CreateActivationBehavior() {
  auto* contact = new (std::nothrow) VekQoContactActivationBehavior(Name());
  if (contact) contact->SetAtomicID(_activationAtomicID);
  return contact;
}

VekQoManipulatorLayout* VekQoStackManipulator::CreateManipulatorLayout() {
  auto* layout = new (std::nothrow) VekQoManipulatorDirectionalLayout(Name());
  if (!layout) return nullptr;
  // A zero direction is refused here: the layout then places nothing.
  layout->SetDir(_dir, 0);
  layout->SetSpacing(_spacing, 0);
  return layout;
}

VekQoChildsSelectionBehavior* VekQoStackManipulator::CreateManipulatorSelectionBehavior() {
  auto* closest = new (std::nothrow) VekQoClosestChildsSelectionBehavior(Name());
  if (!closest) return nullptr;
  // The same ID as in the contact behavior, so the hand that activates the stack also picks the
  // child.
  closest->SetAtomicID(_activationAtomicID);
  // Shifts the pointer 40 along negative Z in its local frame.
  closest->SetPointerOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(0, 0, -40)));
  return closest;
}

// The stack hides itself first, then deactivates its children with the same mode. The reference
// argument is left untouched.
HRESULT VekQoStackManipulator::DesactivateInternal(int mode, unsigned char&) {
  HideInternal(mode);
  const VekListPtrVekQoManipulator children = ManipList();
  for (int i = 1; i <= children.Size(); ++i)
    if (children[i]) children[i]->Desactivate(mode, 1);
  return S_OK;
}

HRESULT VekQoStackManipulator::SleepInternal(int mode, unsigned char&) {
  const VekListPtrVekQoManipulator children = ManipList();
  for (int i = 1; i <= children.Size(); ++i)
    if (children[i]) children[i]->Sleep(mode, 1);
  return S_OK;
}
