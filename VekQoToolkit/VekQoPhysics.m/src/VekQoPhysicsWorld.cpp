/*
 * Finds the overlapping bodies of each frame and tells them through events. Bodies are held by
 * weak reference in registration order, with a set beside the list to catch duplicates. Tick drops
 * the dead ones, narrows the pairs with a box tree, tests the candidates and compares the outcome
 * with the pairs remembered in _pairs, which makes it began, overlapping or ended. Events go out
 * once the tests are done. Queries for a manipulator use the same test but leave the remembered
 * pairs alone.
 */
#include "VekQoPhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>

#include "VekCheck.h"
#include "VekQoBox.h"
#include "VekQoBoxTree.h"
#include "VekQoClassMacros.h"
#include "VekQoContactEventArgs.h"
#include "VekQoManipulator.h"
#include "VekQoPhysicsBodyComponent.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoPhysicsWorld, 1, VekBaseUnknown, "VekNull")

namespace {
// Null once the component is gone. The cast is unchecked, so only weak references to physics
// bodies may be registered.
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
  // The factor makes the hash depend on the order. (A, B) and (B, A) are separate entries, and a
  // plain xor would give both the same hash.
  return h(p.first) ^ (h(p.second) * 31u);
}

VekQoPhysicsWorld::VekQoPhysicsWorld(const VekUnicodeString& name)
    : _name(name), _broadPhase(std::make_unique<BroadPhase>()) {}

VekQoPhysicsWorld::~VekQoPhysicsWorld() { RemoveAllElems(); }

// ---- Registration -----------------------------------------------------------

HRESULT VekQoPhysicsWorld::AddElem(VekSysWeakRef* ref) {
  if (!ref || _registered.count(ref)) return E_FAIL;
  // The reference, the set entry and the list entry belong together: RemoveElem undoes all three,
  // and other code relies on the set and the list agreeing.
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
  // Gives up the reference got from GetComponentWeakRef; the world keeps the one taken by the
  // other AddElem.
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
  // An unknown reference stops here, so the search below always finds its entry.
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
    // _pairs holds bare pointers, so the pairs go before the reference is released; a later weak
    // reference at the same address could otherwise seem to overlap already. No ended event
    // follows for them.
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

// Each direction is recorded on its own, so both orders are erased. Partners are found by walking
// _bodies, which must still hold them.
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
  // All pairs are forgotten before the list shrinks. Were the list cut first, a pair of two dead
  // bodies would be missed, as neither would be found in _bodies any more.
  for (VekSysWeakRef* ref : dead) ForgetPairs(ref);
  _bodies.erase(std::remove_if(_bodies.begin(), _bodies.end(), [](VekSysWeakRef* r) { return !r->GetComponent(); }),
                _bodies.end());
  // Released last, because the removal above still calls GetComponent on these references.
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
  // The status is not set here, since only TestPair looks up the pair's past. This contact is
  // returned as it is when there is nothing to test.
  VekQoPhysicsContact contact;
  if (!a || !b || a == b) return contact;
  // Boxes are the only shapes the toolkit makes; any other overlaps nothing.
  const VekQoBox* shapeA = dynamic_cast<const VekQoBox*>(a->Shape());
  const VekQoBox* shapeB = dynamic_cast<const VekQoBox*>(b->Shape());
  if (!shapeA || !shapeB) return contact;
  // Copies, because the move to world position changes the box in place and the shapes belong to
  // the bodies.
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

// Sets the present test against _pairs: contact without a record is OverlapBegan, contact with one
// is Overlapping, a record without contact is OverlapEnded, and neither adds nothing. With
// bookkeeping on, a pair that is touching, touching and then apart over three frames reports
// began, overlapping, ended. With it off, _pairs is only read, so a query does not use up a change
// that the next tick has to report.
void VekQoPhysicsWorld::TestPair(VekQoPhysicsBodyComponent* a, VekSysWeakRef* refA, VekSysWeakRef* refB,
                                 std::vector<VekQoPhysicsContact>& contacts, unsigned char bookkeeping) {
  VekQoPhysicsBodyComponent* b = BodyOf(refB);
  // The category filter comes before any box is copied.
  if (!b || b == a || !a->TestsAnyCategoryOf(*b)) return;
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
    return;
  }
  contacts.push_back(contact);
}

void VekQoPhysicsWorld::OverlapTest(VekQoPhysicsBodyComponent* a, std::vector<VekQoPhysicsContact>& contacts,
                                    unsigned char bookkeeping) {
  if (!a) return;
  VekSysWeakRef* refA = a->GetComponentWeakRef();
  if (!refA) return;
  // Walks every registered body instead of the tree, so a query does not depend on a tick having
  // run. The body asked about need not be registered itself.
  for (VekSysWeakRef* refB : _bodies) TestPair(a, refA, refB, contacts, bookkeeping);
  refA->Release();
}

namespace {
// A body's extent in the world along the three axes, when it has a box.
bool WorldAxisBox(VekQoPhysicsBodyComponent* body, VekQoAxisBox& out) {
  const VekQoBox* shape = body ? dynamic_cast<const VekQoBox*>(body->Shape()) : nullptr;
  if (!shape) return false;
  VekQoBox box(*shape);
  body->FromLocalToWorldRefShape(box);
  const VekMathPoint c = box.Corner();
  const VekMathVector edges[3] = {box.U(), box.V(), box.W()};
  out.lo[0] = out.hi[0] = c.GetX();
  out.lo[1] = out.hi[1] = c.GetY();
  out.lo[2] = out.hi[2] = c.GetZ();
  // Each edge pushes out only the side it points to, which covers all eight corners. On one axis,
  // a corner at 1 with edges 2, -3 and 0 gives lo = 1 - 3 = -2 and hi = 1 + 2 = 3.
  for (const VekMathVector& e : edges) {
    const double d[3] = {e.GetX(), e.GetY(), e.GetZ()};
    for (int a = 0; a < 3; ++a) (d[a] < 0 ? out.lo[a] : out.hi[a]) += d[a];
  }
  return true;
}

bool Finite(const VekQoAxisBox& b) {
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(b.lo[a]) || !std::isfinite(b.hi[a])) return false;
  return true;
}
}  // namespace

// What the broad phase keeps from frame to frame.
struct VekQoPhysicsWorld::BroadPhase {
  // The ids here are positions in _bodies, so they hold only until the list changes;
  // CandidatePairs refills what it uses on each call.
  std::vector<VekQoBoxTree::Item> items;
  std::vector<size_t> unbounded;
  VekQoBoxTree tree;
  std::vector<std::pair<size_t, size_t>> candidates;
  std::unordered_map<VekSysWeakRef*, size_t> indexOf;
};

const std::vector<std::pair<size_t, size_t>>& VekQoPhysicsWorld::CandidatePairs() {
  // Only bodies whose boxes meet can overlap: a tree of their extents finds
  // those whatever the bodies' arrangement. The extents are widened by the
  // length tolerance, so touching boxes stay candidates; a box that is not
  // finite is bounded by nothing and tested against every body.
  BroadPhase& b = *_broadPhase;
  b.candidates.clear();
  b.items.clear();
  b.unbounded.clear();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    VekQoAxisBox box;
    // Leaving out a body without a box loses no contact, since OverlapTest finds none for it.
    if (!WorldAxisBox(BodyOf(_bodies[i]), box)) continue;
    for (int a = 0; a < 3; ++a) {
      box.lo[a] -= 1e-6;
      box.hi[a] += 1e-6;
    }
    // A NaN bound fails its comparisons in Meets, which would drop the pair unseen, and gives the
    // tree's median split no valid order.
    if (Finite(box))
      b.items.push_back({box, i});
    else
      b.unbounded.push_back(i);
  }
  b.tree.Build(b.items);
  b.tree.ForEachMeetingPair([&](size_t x, size_t y) {
    // Both orders are needed because the category test goes one way: A may test B while B does not
    // test A.
    b.candidates.emplace_back(x, y);
    b.candidates.emplace_back(y, x);
  });
  for (size_t x : b.unbounded)
    for (size_t y = 0; y < _bodies.size(); ++y)
      if (y != x) {
        b.candidates.emplace_back(x, y);
        b.candidates.emplace_back(y, x);
      }
  // A pair that overlapped last frame is tested again, so that its end is told.
  if (!_pairs.empty()) {
    b.indexOf.clear();
    // Recorded pairs are kept as references, so they are turned back into positions in _bodies.
    for (size_t i = 0; i < _bodies.size(); ++i) b.indexOf.emplace(_bodies[i], i);
    for (const Pair& p : _pairs) {
      auto x = b.indexOf.find(p.first), y = b.indexOf.find(p.second);
      if (x != b.indexOf.end() && y != b.indexOf.end()) b.candidates.emplace_back(x->second, y->second);
    }
  }
  // Registration order, each body's partners in registration order too, as
  // the full walk would give.
  std::sort(b.candidates.begin(), b.candidates.end());
  // Duplicates arise when a recorded pair also meets in the tree, or when both boxes are
  // unbounded. Left in, a new pair would be reported twice in one frame, first as began and then
  // as overlapping.
  b.candidates.erase(std::unique(b.candidates.begin(), b.candidates.end()), b.candidates.end());
  return b.candidates;
}

void VekQoPhysicsWorld::OverlapTest(VekQoManipulator* a, std::vector<VekQoPhysicsContact>& contacts) {
  OverlapTest(VekQoPhysicsBodyComponent::PhysicsBody(a), contacts, 0);
}

// ---- Frame ---------------------------------------------------------------------

void VekQoPhysicsWorld::Tick(float) {
  ++_ticks;
  // Candidate pairs are positions in _bodies, so the dead are pruned before the pairs are made,
  // and events wait until the pairs have been used.
  PruneDeadElems();
  _contacts.clear();
  for (const auto& [i, j] : CandidatePairs())
    if (VekQoPhysicsBodyComponent* a = BodyOf(_bodies[i])) TestPair(a, _bodies[i], _bodies[j], _contacts, 1);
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
    // Only the first body is told. The other hears of the overlap through its own pair in the
    // reverse order, if its categories allow that test.
    DispatchContactEvent(event, contact.BodyA(), contact);
  }
}

void VekQoPhysicsWorld::DispatchContactEvent(VekSYPEvent* event, VekQoPhysicsBodyComponent* ipPhysicsBody,
                                             const VekQoPhysicsContact& contact) {
  // The event is null when it could not be created; the contact then goes unreported, though
  // _pairs has already been updated.
  if (!event || !ipPhysicsBody) return;
  VekQoContactEventArgs* pEventArgs = new (std::nothrow) VekQoContactEventArgs(event);
  if (!pEventArgs) return;
  pEventArgs->SetContact(contact);
  if (!ipPhysicsBody->Dispatch(pEventArgs)) VEK_CHECK_FAILED("ipPhysicsBody->Dispatch(pEventArgs)");
  pEventArgs->Release();
}
