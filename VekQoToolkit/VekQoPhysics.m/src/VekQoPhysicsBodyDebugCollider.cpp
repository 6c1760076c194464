// The body's debug collider: a rep manipulator, child of the owner, holding
// one rep of the shape.
#include "VekQoManipulator.h"
#include "VekQoPhysicsBodyComponent.h"
#include "VekQoRepManipulator.h"

namespace {
// Red, green, blue and alpha, in the order FillDebugCollider takes them.
constexpr float kRed[4] = {255.0f, 0.0f, 0.0f, 180.0f};
}

// This name is the only link to the collider: no pointer is kept, and each use looks it up again
// under the owner. It must therefore stay the same for as long as the collider exists.
VekUnicodeString VekQoPhysicsBodyComponent::DebugColliderRepManipName() const {
  return VekUnicodeString("debugColliderRepManip_") + UniqueName();
}

VekUnicodeString VekQoPhysicsBodyComponent::DebugColliderRepName() const {
  return VekUnicodeString("debugColliderRep_") + UniqueName();
}

VekQoRepManipulator* VekQoPhysicsBodyComponent::DebugColliderRepManip() const {
  VekQoManipulator* owner = Owner();
  VekQoManipulator* child = owner ? owner->Manip(DebugColliderRepManipName()) : nullptr;
  // A child that bears the name but is of another kind counts as no collider.
  return child && child->IsAKindOf(VekQoRepManipulator::ClassName()) ? static_cast<VekQoRepManipulator*>(child)
                                                                       : nullptr;
}

Vek3DBagRep* VekQoPhysicsBodyComponent::DebugColliderRep() const {
  VekQoRepManipulator* manip = DebugColliderRepManip();
  return manip ? manip->Rep(DebugColliderRepName()) : nullptr;
}

// The base class draws nothing and still succeeds, so debug mode can be turned on for a body whose
// class has no drawing of its own.
HRESULT VekQoPhysicsBodyComponent::FillDebugCollider(VekQoRepManipulator*, float, float, float, float) { return S_OK; }

HRESULT VekQoPhysicsBodyComponent::SetColorDebugColliderRepSpecified(VekQoRepManipulator*, float, float, float, float,
                                                                     unsigned char) {
  return S_OK;
}

HRESULT VekQoPhysicsBodyComponent::SetVisibilityDebugCollider(unsigned char visible) {
  VekQoRepManipulator* manip = DebugColliderRepManip();
  if (!manip) return E_FAIL;
  return visible ? manip->Display(0) : manip->Hide(0);
}

HRESULT VekQoPhysicsBodyComponent::SetColorDebugColliderRep(float r, float g, float b, float a, unsigned char update) {
  VekQoRepManipulator* manip = DebugColliderRepManip();
  if (!manip) return E_FAIL;
  return SetColorDebugColliderRepSpecified(manip, r, g, b, a, update);
}

HRESULT VekQoPhysicsBodyComponent::SetDebugMode(unsigned char on) {
  const HRESULT hr = on ? AddDebugCollider() : DeleteDebugCollider();
  // The flag changes only on success. Turning debug mode on twice fails the second time, because
  // the name is taken, and the flag stays 1.
  if (SUCCEEDED(hr)) _debugMode = on ? 1 : 0;
  return hr;
}

HRESULT VekQoPhysicsBodyComponent::AddDebugCollider() {
  VekQoManipulator* owner = Owner();
  if (!owner || owner->Manip(DebugColliderRepManipName())) return E_FAIL;
  auto* manip = new (std::nothrow) VekQoRepManipulator(DebugColliderRepManipName(), 3);
  if (!manip) return E_FAIL;
  // Kept out of the owner's area: otherwise the area could never shrink
  // below the collider, nor a collider fitted to it.
  manip->SetShouldBeIncludedInFatherGeomArea(0);
  // Filled before it is added, so that a failed fill never reaches the owner.
  HRESULT hr = FillDebugCollider(manip, kRed[0], kRed[1], kRed[2], kRed[3]);
  if (SUCCEEDED(hr)) {
    hr = owner->Add(manip, 0);
    // An inactive body's collider is hidden at once; Activate shows it later, as the debug flag is
    // set by then.
    unsigned char active = 0;
    GetActivationState(active);
    if (SUCCEEDED(hr) && !active) SetVisibilityDebugCollider(0);
  }
  // The creation reference is given up on success and on failure alike.
  manip->Release();
  return hr;
}

HRESULT VekQoPhysicsBodyComponent::DeleteDebugCollider() {
  VekQoManipulator* owner = Owner();
  if (!owner) return E_FAIL;
  return owner->Remove(DebugColliderRepManipName(), 0);
}

HRESULT VekQoPhysicsBodyComponent::UpdateDebugCollider() {
  VekQoRepManipulator* manip = DebugColliderRepManip();
  if (!manip) return E_FAIL;
  // The old rep has to go first because the new one takes the same name; if it cannot be removed,
  // nothing is added.
  const HRESULT hr = manip->RemoveRep(DebugColliderRepName(), 0);
  if (FAILED(hr)) return hr;
  return FillDebugCollider(manip, kRed[0], kRed[1], kRed[2], kRed[3]);
}
