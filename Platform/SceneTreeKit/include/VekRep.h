#pragma once
// Root of the scene graph's representations. A rep lives by its reference
// count; a VekRepWeakRef reaches it while it lives and answers null after.
//
// Ownership in the graph: a new rep's creation reference goes to the first bag
// it is added to (a further parent adds a reference of its own); removing it
// from its last parent hands that reference back to the caller. Destroy
// detaches the rep from every parent, gives up the graph's references (or,
// without a parent, its holder's one) and clears its weak reference, so a
// rep that is created, added and forgotten is freed exactly once.
#include <vector>

#include "VekBaseUnknown.h"

class VekRepWeakRef;
class Vek3DBagRep;

class VekRep : public VekBaseUnknown {
  VekDeclareClass;
  VekRep() = default;
  ~VekRep() override;
  VekRep(const VekRep&) = delete;
  VekRep& operator=(const VekRep&) = delete;

  // A new reference to the rep's weak reference (the caller releases it).
  // Every call answers the same weak reference object; null when it cannot be
  // allocated and once the rep has been destroyed.
  VekRepWeakRef* GetRepWeakRef() const;

  // Show mode: 0 shown, 1 hidden; any other mode is refused (E_INVALIDARG).
  // The second argument is accepted and not used by the stand-in.
  HRESULT SetShowMode(int mode, int propagate = 1);
  int GetShowMode() const { return _showMode; }
  // 1 when the rep's own show mode is hidden.
  int IsHidden() const { return _showMode == 1 ? 1 : 0; }

  // The bags the rep hangs in, in the order it was added to them.
  const std::vector<Vek3DBagRep*>& GetParents() const { return _parents; }

  // Detaches the rep from every parent and gives up the references the graph
  // (or, without a parent, the holder) had; weak references answer null from
  // now on even when someone else still holds the rep.
  void Destroy();

private:
  friend class Vek3DBagRep;
  void ForgetWeakRef();
  mutable VekRepWeakRef* _weakRef = nullptr;
  std::vector<Vek3DBagRep*> _parents;
  int _showMode = 0;
  bool _destroyed = false;
};
