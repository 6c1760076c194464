// The manipulator answers the three behaviour-delegate interfaces through tie
// adapters: small forwarding objects, one per manipulator and interface while
// someone holds it, each holding the manipulator and answering it as GetImpl.
#include "VekIQoActivationBehaviorDelegate.h"
#include "VekIQoChildsSelectionBehaviorDelegate.h"
#include "VekIQoPositionBehaviorDelegate.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulator.h"

namespace {
// Shared part of the three adapters: the constructor takes a reference and links, the destructor
// undoes both, and the derived classes just forward calls.
template <class Itf>
class Tie : public Itf {
public:
  // The manipulator must not be null; TieFor checks that before it constructs an adapter.
  Tie(VekQoManipulator* impl, const IID& iid) : _impl(impl) {
    _impl->AddRef();
    VekLinkTie(impl, iid, this);
  }
  ~Tie() override {
    // Unlinked first, while the manipulator is still held, so that a lookup no longer finds an
    // adapter that is being destroyed. The Release that follows may be the manipulator's last.
    VekUnlinkTie(this);
    _impl->Release();
  }
  VekBaseUnknown* GetImpl(int) override { return _impl; }

protected:
  // Valid for the adapter's whole life through the reference taken in the constructor.
  VekQoManipulator* _impl;
};

class ActivationTie : public Tie<VekIQoActivationBehaviorDelegate> {
public:
  using Tie::Tie;
  HRESULT PreactivateDelegation(double ratio) override { return _impl->PreactivateDelegation(ratio); }
  HRESULT ActivateDelegation() override { return _impl->ActivateDelegation(); }
  HRESULT SleepDelegation() override { return _impl->SleepDelegation(); }
};

class SelectionTie : public Tie<VekIQoChildsSelectionBehaviorDelegate> {
public:
  using Tie::Tie;
  HRESULT SelectDelegation(VekQoManipulator* child) override { return _impl->SelectDelegation(child); }
  HRESULT PreSelectDelegation(VekQoManipulator* child) override { return _impl->PreSelectDelegation(child); }
  HRESULT PreSelectionEndedDelegation() override { return _impl->PreSelectionEndedDelegation(); }
};

class PositionTie : public Tie<VekIQoPositionBehaviorDelegate> {
public:
  using Tie::Tie;
  HRESULT SetPositionDelegation(const VekMathTransformation& in, VekMathTransformation& out) override {
    // The output goes through by reference, so what the manipulator writes reaches the caller
    // directly.
    return _impl->SetPositionDelegation(in, out);
  }
};

// The adapter already linked to the manipulator, or a new one.
template <class T>
VekBaseUnknown* TieFor(VekBaseUnknown* impl, const IID& iid) {
  // The kind test is what makes the static_cast below valid; null or an object of another class
  // gets no adapter.
  if (!impl || !impl->IsAKindOf(VekQoManipulator::ClassName())) return nullptr;
  // Looking first keeps a second request from making a second adapter; the reference added is for
  // the caller.
  if (VekBaseUnknown* tie = VekFindTie(impl, iid)) {
    tie->AddRef();
    return tie;
  }
  // The constructor links the new adapter, so the next request finds it above. The result is null
  // when memory runs out.
  return new (std::nothrow) T(static_cast<VekQoManipulator*>(impl), iid);
}
}  // namespace

// C linkage gives the function an unmangled name; the second argument is not used.
extern "C" VekBaseUnknown* CreateTIEVekIQoActivationBehaviorDelegateVekQoManipulator(VekBaseUnknown* impl,
                                                                                      VekBaseUnknown*) {
  return TieFor<ActivationTie>(impl, IID_VekIQoActivationBehaviorDelegate);
}
extern "C" VekBaseUnknown* CreateTIEVekIQoChildsSelectionBehaviorDelegateVekQoManipulator(VekBaseUnknown* impl,
                                                                                           VekBaseUnknown*) {
  return TieFor<SelectionTie>(impl, IID_VekIQoChildsSelectionBehaviorDelegate);
}
extern "C" VekBaseUnknown* CreateTIEVekIQoPositionBehaviorDelegateVekQoManipulator(VekBaseUnknown* impl,
                                                                                    VekBaseUnknown*) {
  return TieFor<PositionTie>(impl, IID_VekIQoPositionBehaviorDelegate);
}

// These static objects are built when the module is initialized, and each pairs the manipulator
// class and one interface with the function that creates the adapter.
static VekFillDictionary s_activationTie(VekQoManipulator::MetaObject(), VekIQoActivationBehaviorDelegate::MetaObject(),
                                         nullptr, &CreateTIEVekIQoActivationBehaviorDelegateVekQoManipulator, 1);
static VekFillDictionary s_selectionTie(VekQoManipulator::MetaObject(),
                                        VekIQoChildsSelectionBehaviorDelegate::MetaObject(), nullptr,
                                        &CreateTIEVekIQoChildsSelectionBehaviorDelegateVekQoManipulator, 1);
static VekFillDictionary s_positionTie(VekQoManipulator::MetaObject(), VekIQoPositionBehaviorDelegate::MetaObject(),
                                       nullptr, &CreateTIEVekIQoPositionBehaviorDelegateVekQoManipulator, 1);
