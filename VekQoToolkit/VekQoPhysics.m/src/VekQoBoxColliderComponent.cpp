/*
 * Gives a physics body a box for its shape, held by the base class, and can keep that box fitted
 * to the owner's bounding box. The constructor and the refit both go through SetBox, which hands a
 * fresh copy to SetShape. The automatic refit hangs on one event handler, registered with the
 * owner and kept in _pAreaHandler until the owner is set again or the component dies. The debug
 * display draws a copy of the same box as a rep.
 */
#include "VekQoBoxColliderComponent.h"

#include "VekQoClassMacros.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulator.h"
#include "VekQoRepManipulator.h"
#include "VekSUIBoxRep.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoBoxColliderComponent, 1, VekQoPhysicsBodyComponent, "VekNull")

VekQoBoxColliderComponent::VekQoBoxColliderComponent(const VekUnicodeString& name)
    : VekQoPhysicsBodyComponent(name) {}

VekQoBoxColliderComponent::VekQoBoxColliderComponent(const VekUnicodeString& name, const VekQoBox& box)
    : VekQoPhysicsBodyComponent(name) {
  SetBox(box);
}

VekQoBoxColliderComponent::~VekQoBoxColliderComponent() { RemoveOnGeomAreaUpdateEventCB(); }

HRESULT VekQoBoxColliderComponent::SetOwner(VekQoManipulator* owner) {
  // Must run before the base class changes the owner: the handler is taken off whatever Owner()
  // returns, which afterwards would be the new manipulator. The automatic fit does not carry over;
  // AlwaysFitOwnerBoundingBox has to be called again.
  RemoveOnGeomAreaUpdateEventCB();
  return VekQoPhysicsBodyComponent::SetOwner(owner);
}

HRESULT VekQoBoxColliderComponent::SetShape(VekQoShape* shape) {
  // The base class accepts null and would leave the body without a shape.
  if (!shape) return E_FAIL;
  return VekQoPhysicsBodyComponent::SetShape(shape);
}

VekQoBox VekQoBoxColliderComponent::Box() const {
  // A missing shape or one of another kind makes the cast null, and a default box is returned.
  const VekQoBox* box = dynamic_cast<const VekQoBox*>(Shape());
  return box ? VekQoBox(*box) : VekQoBox();
}

HRESULT VekQoBoxColliderComponent::SetBox(const VekQoBox& box) {
  auto* copy = new (std::nothrow) VekQoBox(box);
  if (!copy) return E_FAIL;
  SetShape(copy);
  // SetShape adds a reference of its own, so the one held since creation is given up.
  copy->Release();
  return S_OK;
}

HRESULT VekQoBoxColliderComponent::FitOwnerBoundingBox() {
  VekQoManipulator* owner = Owner();
  VekQoGeometricalArea* area = owner ? owner->GeometricalArea(1) : nullptr;
  if (!area) return E_FAIL;
  return SetBox(area->LayoutingBoundingBox());
}

HRESULT VekQoBoxColliderComponent::AlwaysFitOwnerBoundingBox() {
  VekQoManipulator* owner = Owner();
  if (!owner) return E_FAIL;
  // A second call succeeds without registering another handler.
  if (_pAreaHandler) return S_OK;
  VekSYPEvent* event = VekQoManipulator::GeomAreaUpdatedEvent();
  if (!event) return E_FAIL;
  auto* handler = new (std::nothrow) VekSYPWRefMethEventHandler<VekQoBoxColliderComponent>(
      this, &VekQoBoxColliderComponent::OnGeomAreaUpdatedEvent);
  if (!handler) return E_FAIL;
  // A refused handler is released and _pAreaHandler stays null, so a later call can try again.
  if (!owner->AddHandler(event, handler, 0)) {
    handler->Release();
    return E_FAIL;
  }
  _pAreaHandler = handler;
  return S_OK;
}

void VekQoBoxColliderComponent::OnGeomAreaUpdatedEvent(VekBaseUnknown*, VekSYPEventArgs*) { FitOwnerBoundingBox(); }

void VekQoBoxColliderComponent::RemoveOnGeomAreaUpdateEventCB() {
  if (!_pAreaHandler) return;
  // Without an owner there is nothing to unregister from, but the reference held here is still
  // given up.
  if (VekQoManipulator* owner = Owner()) owner->RemoveHandler(VekQoManipulator::GeomAreaUpdatedEvent(), _pAreaHandler);
  _pAreaHandler->Release();
  _pAreaHandler = nullptr;
}

HRESULT VekQoBoxColliderComponent::FillDebugCollider(VekQoRepManipulator* manip, float r, float g, float b, float a) {
  if (!manip) return E_FAIL;
  auto* rep = new (std::nothrow) VekSUIBoxRep(Box());
  if (!rep) return E_FAIL;
  rep->SetColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a), 1);
  const HRESULT hr = manip->AddRep(DebugColliderRepName(), rep, 0);
  // The displayer takes the rep when the add succeeds; otherwise it is still ours.
  if (FAILED(hr)) rep->Release();
  return hr;
}

HRESULT VekQoBoxColliderComponent::SetColorDebugColliderRepSpecified(VekQoRepManipulator* manip, float r, float g,
                                                                     float b, float a, unsigned char update) {
  VekSUIBoxRep* rep = nullptr;
  // The kind is checked first because the cast to VekSUIBoxRep is static.
  if (Vek3DBagRep* held = manip ? manip->Rep(DebugColliderRepName()) : nullptr)
    if (held->IsAKindOf(VekSUIBoxRep::ClassName())) rep = static_cast<VekSUIBoxRep*>(held);
  if (!rep) return E_FAIL;
  return rep->SetColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a), update);
}
