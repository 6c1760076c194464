/*
 * Holds a manipulator's physics body: a reference-counted shape, the categories it belongs to and
 * those it may overlap. Activation registers the body with the physics world and deactivation
 * takes it out, showing or hiding the debug collider along the way. The world filters pairs
 * through TestsAnyCategoryOf, moves copies of the shapes with FromLocalToWorldRefShape and reports
 * through three overlap events, which are made on first use and shared by all bodies.
 */
#include "VekQoPhysicsBodyComponent.h"

#include "VekCheck.h"
#include "VekQoBaseStateCmd.h"
#include "VekQoClassMacros.h"
#include "VekQoContactEventArgs.h"
#include "VekQoManipulator.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoShape.h"
#include "VekSYPEventFactory.h"

VekQoImplementClass(VekQoPhysicsBodyComponent, 1, VekQoManipulatorComponent, "VekNull")

VekQoPhysicsBodyComponent::VekQoPhysicsBodyComponent(const VekUnicodeString& name)
    : VekQoManipulatorComponent(name) {}

VekQoPhysicsBodyComponent::~VekQoPhysicsBodyComponent() {
  if (_debugMode) DeleteDebugCollider();
  if (_pShape) _pShape->Release();
}

// ---- Activation -----------------------------------------------------------------

HRESULT VekQoPhysicsBodyComponent::Activate() {
  VekQoPhysicsWorld* world = PhysicsWorld();
  // The result tells only of the registration: with no world, or with the body already registered,
  // it is E_FAIL, yet the component is activated all the same.
  const HRESULT hr = world ? world->AddElem(this) : E_FAIL;
  VekQoManipulatorComponent::Activate();
  if (_debugMode) SetVisibilityDebugCollider(1);
  return hr;
}

HRESULT VekQoPhysicsBodyComponent::Deactivate() {
  VekQoPhysicsWorld* world = PhysicsWorld();
  const HRESULT hr = world ? world->RemoveElem(this) : E_FAIL;
  if (_debugMode) SetVisibilityDebugCollider(0);
  VekQoManipulatorComponent::Deactivate();
  return hr;
}

HRESULT VekQoPhysicsBodyComponent::SetOwner(VekQoManipulator* owner) {
  // The collider is a child of the owner: it must not stay behind, hidden,
  // under a manipulator this body no longer belongs to.
  if (_debugMode && owner != Owner() && SUCCEEDED(DeleteDebugCollider())) _debugMode = 0;
  return VekQoManipulatorComponent::SetOwner(owner);
}

// ---- Categories -------------------------------------------------------------------

HRESULT VekQoPhysicsBodyComponent::AddTo(VekListValVekUnicodeString& list, const VekUnicodeString& name) {
  // Positions count from 1 and Locate gives 0 for an absent name, so any other answer means a
  // duplicate, which is refused.
  if (list.Locate(name)) return E_FAIL;
  list.Append(name);
  return S_OK;
}

HRESULT VekQoPhysicsBodyComponent::RemoveFrom(VekListValVekUnicodeString& list, const VekUnicodeString& name) {
  const int at = list.Locate(name);
  if (!at) return E_FAIL;
  list.RemovePosition(at);
  return S_OK;
}

HRESULT VekQoPhysicsBodyComponent::AddCategory(const VekUnicodeString& name) { return AddTo(_categories, name); }
HRESULT VekQoPhysicsBodyComponent::RemoveCategory(const VekUnicodeString& name) {
  return RemoveFrom(_categories, name);
}
HRESULT VekQoPhysicsBodyComponent::AddOverlapCategory(const VekUnicodeString& name) {
  return AddTo(_overlapCategories, name);
}
HRESULT VekQoPhysicsBodyComponent::RemoveOverlapCategory(const VekUnicodeString& name) {
  return RemoveFrom(_overlapCategories, name);
}
unsigned char VekQoPhysicsBodyComponent::IsOfCategory(const VekUnicodeString& name) const {
  return _categories.Locate(name) != 0;
}
unsigned char VekQoPhysicsBodyComponent::CanOverlapWithCategory(const VekUnicodeString& name) const {
  return _overlapCategories.Locate(name) != 0;
}

// The test goes one way: this body's overlap list against the other's own categories. If A may
// overlap "wall" and B is a "wall" with an empty overlap list, A tests B but B does not test A.
bool VekQoPhysicsBodyComponent::TestsAnyCategoryOf(const VekQoPhysicsBodyComponent& other) const {
  for (int i = 1; i <= other._categories.Size(); ++i)
    if (CanOverlapWithCategory(other._categories[i])) return true;
  return false;
}

// ---- Type and shape -----------------------------------------------------------------

HRESULT VekQoPhysicsBodyComponent::SetType(const BodyType& type) {
  _type = type;
  return S_OK;
}

HRESULT VekQoPhysicsBodyComponent::SetShape(VekQoShape* shape) {
  // Setting the shape already held gives E_FAIL and leaves the counts alone, though the debug
  // collider is still redrawn.
  HRESULT hr = E_FAIL;
  if (shape != _pShape) {
    // The new shape is referenced before the old one is released, in case the old one keeps it
    // alive.
    if (shape) shape->AddRef();
    if (_pShape) _pShape->Release();
    _pShape = shape;
    hr = S_OK;
  }
  if (_debugMode) UpdateDebugCollider();
  return hr;
}

// Moves the shape passed in, so a caller must hand over a copy and not the body's own shape.
// Without an owner the shape is left as it is.
HRESULT VekQoPhysicsBodyComponent::FromLocalToWorldRefShape(VekQoShape& shape) const {
  VekQoManipulator* owner = Owner();
  if (!owner) return E_FAIL;
  return shape.Apply(owner->Position());
}

VekQoPhysicsBodyComponent* VekQoPhysicsBodyComponent::PhysicsBody(VekQoManipulator* manip) {
  // A null manipulator gives a null body, which the world's methods check for, so callers there
  // can pass the result straight on.
  return manip ? static_cast<VekQoPhysicsBodyComponent*>(manip->Component(MetaObject())) : nullptr;
}

// ---- Events ---------------------------------------------------------------------------

namespace {
VekSYPEvent* MakeOverlapEvent(const char* name) {
  VekSYPEventFactory* pEventFactory = VekQoBaseStateCmd::GetEventFactory();
  if (!pEventFactory) {
    VEK_CHECK_FAILED("pEventFactory");
    return nullptr;
  }
  return pEventFactory->NewEvent(name, 2, VekQoContactEventArgs::MetaObject(),
                                 VekQoPhysicsBodyComponent::MetaObject());
}
}  // namespace

VekSYPEvent* VekQoPhysicsBodyComponent::OnOverlapBeganEvent() {
  static VekSYPEvent* event = nullptr;
  // A failed creation is not remembered: the pointer stays null and the next call tries again.
  if (!event) event = MakeOverlapEvent("OnOverlapBeganEvent");
  return event;
}

VekSYPEvent* VekQoPhysicsBodyComponent::OnOverlapEvent() {
  static VekSYPEvent* event = nullptr;
  if (!event) event = MakeOverlapEvent("OnOverlapEvent");
  return event;
}

VekSYPEvent* VekQoPhysicsBodyComponent::OnOverlapEndedEvent() {
  static VekSYPEvent* event = nullptr;
  if (!event) event = MakeOverlapEvent("OnOverlapEndedEvent");
  return event;
}
