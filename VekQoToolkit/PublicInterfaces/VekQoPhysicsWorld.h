#pragma once
// The overlap-only physics world of the session's scene: the scene controller
// makes one, named "DefaultPhysicsWorld", and ticks it once per rendered frame
// before its tick group. Each tick tests every registered body against the
// registered bodies whose categories it tests and raises "OnOverlapBeganEvent",
// "OnOverlapEvent" or "OnOverlapEndedEvent" on the testing body.
//
// Bodies are held by weak reference (the world never keeps one alive) and
// visited in registration order. Pairs are ordered and keyed by body identity.
// A frame tests only the bodies whose boxes meet (and the pairs that
// overlapped before): its cost follows the bodies and their contacts, however
// they are arranged.
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "VekBaseUnknown.h"
#include "VekListPtr.h"
#include "VekQoPhysicsContact.h"
#include "VekUnicodeString.h"

class VekQoManipulator;
class VekQoPhysicsBodyComponent;
class VekSYPEvent;
class VekSysWeakRef;

class VekQoPhysicsWorld : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekQoPhysicsWorld(const VekUnicodeString& name);
  // Releases every remaining registration.
  ~VekQoPhysicsWorld() override;
  VekQoPhysicsWorld(const VekQoPhysicsWorld&) = delete;
  VekQoPhysicsWorld& operator=(const VekQoPhysicsWorld&) = delete;

  VekUnicodeString Name() const { return _name; }

  // E_FAIL for null, for a manipulator without body and for a body already
  // registered. Lists: every element is tried; E_FAIL when any failed.
  HRESULT AddElem(VekQoPhysicsBodyComponent* body);
  HRESULT AddElem(VekQoManipulator* manip);
  HRESULT AddElem(const VekListPtr<VekQoPhysicsBodyComponent>& bodies);
  HRESULT AddElem(const VekListPtr<VekQoManipulator>& manips);
  // Forgets the body's overlapping pairs (no ended event) and unregisters it;
  // E_FAIL when it was not registered.
  HRESULT RemoveElem(VekQoPhysicsBodyComponent* body);
  HRESULT RemoveElem(VekQoManipulator* manip);
  HRESULT RemoveElem(const VekListPtr<VekQoPhysicsBodyComponent>& bodies);
  HRESULT RemoveElem(const VekListPtr<VekQoManipulator>& manips);

  // A tests B: one of B's categories is one of A's overlap-test categories;
  // false for null or equal bodies.
  bool CheckCategory(VekQoPhysicsBodyComponent* a, VekQoPhysicsBodyComponent* b) const;
  bool CheckCategory(VekQoManipulator* a, VekQoManipulator* b) const;
  // The pair test alone: no categories, no bookkeeping.
  VekQoPhysicsContact OverlapTest(VekQoPhysicsBodyComponent* a, VekQoPhysicsBodyComponent* b) const;
  VekQoPhysicsContact OverlapTest(VekQoManipulator* a, VekQoManipulator* b) const;
  // Appends A's contacts with the registered bodies it tests, statuses measured
  // against the last bookkept state; with bookkeeping the pair set follows.
  void OverlapTest(VekQoPhysicsBodyComponent* a, std::vector<VekQoPhysicsContact>& contacts,
                   unsigned char bookkeeping);
  void OverlapTest(VekQoManipulator* a, std::vector<VekQoPhysicsContact>& contacts);

  // One frame: drops dead registrations, makes every test, then raises the
  // events. dt is not used.
  void Tick(float dt);
  // Frames ticked so far (diagnostics).
  unsigned long TickCount() const { return _ticks; }
  // The last tick's contacts, in the order found.
  const std::vector<VekQoPhysicsContact>& Contacts() const { return _contacts; }
  int NbElems() const { return static_cast<int>(_bodies.size()); }
  int NbOverlappingPairs() const { return static_cast<int>(_pairs.size()); }

protected:
  HRESULT AddElem(VekSysWeakRef* ref);
  HRESULT RemoveElem(VekSysWeakRef* ref);
  HRESULT RemoveAllElems();
  void DispatchContactEvent(VekSYPEvent* event, VekQoPhysicsBodyComponent* body, const VekQoPhysicsContact& contact);

private:
  typedef std::pair<VekSysWeakRef*, VekSysWeakRef*> Pair;
  struct PairHash {
    size_t operator()(const Pair& p) const;
  };
  // Forgets the pairs of this registration with every registration, both orders.
  void ForgetPairs(VekSysWeakRef* ref);
  void PruneDeadElems();
  // One ordered pair's test and its bookkeeping; the contact is appended when there is news.
  void TestPair(VekQoPhysicsBodyComponent* a, VekSysWeakRef* refA, VekSysWeakRef* refB,
                std::vector<VekQoPhysicsContact>& contacts, unsigned char bookkeeping);
  // The (body, body) pairs by registration index a frame must test, in the
  // order of testing every pair: only bodies whose extents meet, and pairs
  // that overlapped before.
  struct BroadPhase;
  const std::vector<std::pair<size_t, size_t>>& CandidatePairs();

  VekUnicodeString _name;
  // Registration order, each with one reference of the world.
  std::vector<VekSysWeakRef*> _bodies;
  std::unordered_set<VekSysWeakRef*> _registered;
  std::unordered_set<Pair, PairHash> _pairs;
  std::vector<VekQoPhysicsContact> _contacts;
  unsigned long _ticks = 0;
  std::unique_ptr<BroadPhase> _broadPhase;
};
