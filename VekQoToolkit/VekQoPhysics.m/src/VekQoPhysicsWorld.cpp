#include "VekQoPhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "VekCheck.h"
#include "VekQoBox.h"
#include "VekQoClassMacros.h"
#include "VekQoContactEventArgs.h"
#include "VekQoManipulator.h"
#include "VekQoPhysicsBodyComponent.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoPhysicsWorld, 1, VekBaseUnknown, "VekNull")

namespace {
VekQoPhysicsBodyComponent* BodyOf(VekSysWeakRef* ref) {
  return static_cast<VekQoPhysicsBodyComponent*>(ref->GetComponent());
}

// Every element tried; E_FAIL when any failed.
template <class T, class Op>
HRESULT ForEach(const VekListPtr<T>& list, Op op) {
  HRESULT result = S_OK;
  for (int i = 1; i <= list.Size(); ++i)
    if (FAILED(op(list[i]))) result = E_FAIL;
  return result;
}
}  // namespace

size_t VekQoPhysicsWorld::PairHash::operator()(const Pair& p) const {
  std::hash<const void*> h;
  return h(p.first) ^ (h(p.second) * 31u);
}

VekQoPhysicsWorld::VekQoPhysicsWorld(const VekUnicodeString& name) : _name(name) {}

VekQoPhysicsWorld::~VekQoPhysicsWorld() { RemoveAllElems(); }

// ---- Registration -----------------------------------------------------------

HRESULT VekQoPhysicsWorld::AddElem(VekSysWeakRef* ref) {
  if (!ref || _registered.count(ref)) return E_FAIL;
  ref->AddRef();
  _registered.insert(ref);
  _bodies.push_back(ref);
  return S_OK;
}

HRESULT VekQoPhysicsWorld::AddElem(VekQoPhysicsBodyComponent* body) {
  if (!body) return E_FAIL;
  VekSysWeakRef* ref = body->GetComponentWeakRef();
  if (!ref) return E_FAIL;
  HRESULT hr = AddElem(ref);
  ref->Release();
  return hr;
}

HRESULT VekQoPhysicsWorld::AddElem(VekQoManipulator* manip) {
  return AddElem(VekQoPhysicsBodyComponent::PhysicsBody(manip));
}

HRESULT VekQoPhysicsWorld::AddElem(const VekListPtr<VekQoPhysicsBodyComponent>& bodies) {
  return ForEach(bodies, [this](VekQoPhysicsBodyComponent* b) { return AddElem(b); });
}

HRESULT VekQoPhysicsWorld::AddElem(const VekListPtr<VekQoManipulator>& manips) {
  return ForEach(manips, [this](VekQoManipulator* m) { return AddElem(m); });
}

HRESULT VekQoPhysicsWorld::RemoveElem(VekSysWeakRef* ref) {
  if (!ref || !_registered.erase(ref)) return E_FAIL;
  _bodies.erase(std::find(_bodies.begin(), _bodies.end(), ref));
  ref->Release();
  return S_OK;
}

HRESULT VekQoPhysicsWorld::RemoveElem(VekQoPhysicsBodyComponent* body) {
  if (!body) return E_FAIL;
  VekSysWeakRef* ref = body->GetComponentWeakRef();
  if (!ref) return E_FAIL;
  HRESULT hr = E_FAIL;
  if (_registered.count(ref)) {
    ForgetPairs(ref);
    hr = RemoveElem(ref);
  }
  ref->Release();
  return hr;
}

HRESULT VekQoPhysicsWorld::RemoveElem(VekQoManipulator* manip) {
  return RemoveElem(VekQoPhysicsBodyComponent::PhysicsBody(manip));
}

HRESULT VekQoPhysicsWorld::RemoveElem(const VekListPtr<VekQoPhysicsBodyComponent>& bodies) {
  return ForEach(bodies, [this](VekQoPhysicsBodyComponent* b) { return RemoveElem(b); });
}

HRESULT VekQoPhysicsWorld::RemoveElem(const VekListPtr<VekQoManipulator>& manips) {
  return ForEach(manips, [this](VekQoManipulator* m) { return RemoveElem(m); });
}

HRESULT VekQoPhysicsWorld::RemoveAllElems() {
  for (VekSysWeakRef* ref : _bodies) ref->Release();
  _bodies.clear();
  _registered.clear();
  _pairs.clear();
  return S_OK;
}

void VekQoPhysicsWorld::ForgetPairs(VekSysWeakRef* ref) {
  if (_pairs.empty()) return;
  for (VekSysWeakRef* other : _bodies) {
    _pairs.erase(Pair(ref, other));
    _pairs.erase(Pair(other, ref));
  }
}

void VekQoPhysicsWorld::PruneDeadElems() {
  // A dead body's pairs go with it; the live ones keep their order.
  std::vector<VekSysWeakRef*> dead;
  for (VekSysWeakRef* ref : _bodies)
    if (!ref->GetComponent()) dead.push_back(ref);
  if (dead.empty()) return;
  for (VekSysWeakRef* ref : dead) ForgetPairs(ref);
  _bodies.erase(std::remove_if(_bodies.begin(), _bodies.end(), [](VekSysWeakRef* r) { return !r->GetComponent(); }),
                _bodies.end());
  for (VekSysWeakRef* ref : dead) {
    _registered.erase(ref);
    ref->Release();
  }
}

// ---- Queries ------------------------------------------------------------------

bool VekQoPhysicsWorld::CheckCategory(VekQoPhysicsBodyComponent* a, VekQoPhysicsBodyComponent* b) const {
  return a && b && a != b && a->TestsAnyCategoryOf(*b);
}

bool VekQoPhysicsWorld::CheckCategory(VekQoManipulator* a, VekQoManipulator* b) const {
  if (!a || !b || a == b) return false;
  return CheckCategory(VekQoPhysicsBodyComponent::PhysicsBody(a), VekQoPhysicsBodyComponent::PhysicsBody(b));
}

VekQoPhysicsContact VekQoPhysicsWorld::OverlapTest(VekQoPhysicsBodyComponent* a, VekQoPhysicsBodyComponent* b) const {
  VekQoPhysicsContact contact;
  if (!a || !b || a == b) return contact;
  // Boxes are the only shapes the toolkit makes; any other overlaps nothing.
  const VekQoBox* shapeA = dynamic_cast<const VekQoBox*>(a->Shape());
  const VekQoBox* shapeB = dynamic_cast<const VekQoBox*>(b->Shape());
  if (!shapeA || !shapeB) return contact;
  VekQoBox boxA(*shapeA), boxB(*shapeB);
  // Without owner a box stays as it is.
  a->FromLocalToWorldRefShape(boxA);
  b->FromLocalToWorldRefShape(boxB);
  contact.SetContact(boxA.Intersect(boxB) != 0);
  contact.SetManipA(a->Owner());
  contact.SetManipB(b->Owner());
  contact.SetBodyA(a);
  return contact;
}

VekQoPhysicsContact VekQoPhysicsWorld::OverlapTest(VekQoManipulator* a, VekQoManipulator* b) const {
  return OverlapTest(VekQoPhysicsBodyComponent::PhysicsBody(a), VekQoPhysicsBodyComponent::PhysicsBody(b));
}

void VekQoPhysicsWorld::OverlapTest(VekQoPhysicsBodyComponent* a, std::vector<VekQoPhysicsContact>& contacts,
                                    unsigned char bookkeeping) {
  if (!a) return;
  VekSysWeakRef* refA = a->GetComponentWeakRef();
  if (!refA) return;
  for (VekSysWeakRef* refB : _bodies) {
    VekQoPhysicsBodyComponent* b = BodyOf(refB);
    // The category filter comes before any box is copied.
    if (!b || b == a || !a->TestsAnyCategoryOf(*b)) continue;
    VekQoPhysicsContact contact = OverlapTest(a, b);
    const Pair pair(refA, refB);
    auto found = _pairs.find(pair);
    const bool recorded = found != _pairs.end();
    if (contact.Contact()) {
      contact.SetStatus(recorded ? VekQoPhysicsContact::Overlapping : VekQoPhysicsContact::OverlapBegan);
      if (!recorded && bookkeeping) _pairs.insert(pair);
    } else if (recorded) {
      contact.SetStatus(VekQoPhysicsContact::OverlapEnded);
      if (bookkeeping) _pairs.erase(found);
    } else {
      continue;
    }
    contacts.push_back(contact);
  }
  refA->Release();
}

void VekQoPhysicsWorld::OverlapTest(VekQoManipulator* a, std::vector<VekQoPhysicsContact>& contacts) {
  OverlapTest(VekQoPhysicsBodyComponent::PhysicsBody(a), contacts, 0);
}

// ---- Frame ---------------------------------------------------------------------

void VekQoPhysicsWorld::Tick(float) {
  ++_ticks;
  PruneDeadElems();
  _contacts.clear();
  for (VekSysWeakRef* ref : _bodies) OverlapTest(BodyOf(ref), _contacts, 1);
  // Handlers run once the frame's contacts are complete; what they register
  // or remove counts from the next tick. Each contact is copied out, so a
  // nested tick cannot pull it from under the loop.
  for (size_t i = 0; i < _contacts.size(); ++i) {
    const VekQoPhysicsContact contact = _contacts[i];
    VekSYPEvent* event = nullptr;
    switch (contact.Status()) {
      case VekQoPhysicsContact::OverlapBegan: event = VekQoPhysicsBodyComponent::OnOverlapBeganEvent(); break;
      case VekQoPhysicsContact::Overlapping: event = VekQoPhysicsBodyComponent::OnOverlapEvent(); break;
      case VekQoPhysicsContact::OverlapEnded: event = VekQoPhysicsBodyComponent::OnOverlapEndedEvent(); break;
    }
    DispatchContactEvent(event, contact.BodyA(), contact);
  }
}

void VekQoPhysicsWorld::DispatchContactEvent(VekSYPEvent* event, VekQoPhysicsBodyComponent* ipPhysicsBody,
                                             const VekQoPhysicsContact& contact) {
  if (!event || !ipPhysicsBody) return;
  VekQoContactEventArgs* pEventArgs = new (std::nothrow) VekQoContactEventArgs(event);
  if (!pEventArgs) return;
  pEventArgs->SetContact(contact);
  if (!ipPhysicsBody->Dispatch(pEventArgs)) VEK_CHECK_FAILED("ipPhysicsBody->Dispatch(pEventArgs)");
  pEventArgs->Release();
}
