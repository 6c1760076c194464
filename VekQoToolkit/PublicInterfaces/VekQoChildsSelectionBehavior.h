/*
 * Separates the bookkeeping of a child selection from the input that drives it. Callers fill the
 * candidate list and switch the behaviour on or off through non-virtual methods. A subclass
 * supplies the input handling by overriding the protected hooks, as the closest-child behaviour
 * does for its tracker.
 */
#pragma once
// Chooses one child of its manipulator (the delegate, held weakly) from an
// input. The base keeps the candidates (one reference each) and the flag.
#include "VekIQoChildsSelectionBehaviorDelegate.h"
#include "VekIVBaseCmd.h"
#include "VekListPtrVekQoManipulator.h"
#include "VekListValVekUnicodeString.h"
#include "VekMathTransformation.h"
#include "VekSysWeakRef.h"
#include "VekUnicodeString.h"

class VekQoChildsSelectionBehavior : public VekIVBaseCmd {
  VekDeclareClass;
  explicit VekQoChildsSelectionBehavior(const VekUnicodeString& name);
  // The derived part is already destroyed here, so a virtual call from this destructor cannot
  // reach a subclass's DesactivateInternal.
  ~VekQoChildsSelectionBehavior() override;

  // S_FALSE when nothing changes.
  HRESULT Activate();
  HRESULT Desactivate();
  using VekIVBaseCmd::Activate;
  using VekIVBaseCmd::Desactivate;
  unsigned char Activity() const { return _active; }

  // A subclass that overrides one Add overload hides the others unless it repeats them with a
  // using declaration.
  virtual HRESULT Add(VekQoManipulator* child, unsigned char update);
  virtual HRESULT Add(const VekListPtrVekQoManipulator& list, unsigned char update);
  virtual HRESULT RemoveList(const VekListValVekUnicodeString& names, unsigned char update);
  virtual HRESULT Remove(VekQoManipulator* child, unsigned char update);
  virtual HRESULT Remove(const VekUnicodeString& name, unsigned char update);
  virtual HRESULT RemoveAll(unsigned char update);

  VekQoManipulator* Manip(const VekUnicodeString& name) const;
  VekListPtrVekQoManipulator ManipList() const { return _children; }
  VekMathTransformation Position() const { return _position; }
  HRESULT SetPosition(const VekMathTransformation& t, unsigned char update);
  VekIQoChildsSelectionBehaviorDelegate_var Delegate() const;
  // The non-const reference needs a named handle; a temporary, such as the result of Delegate(),
  // does not bind.
  HRESULT SetDelegate(VekIQoChildsSelectionBehaviorDelegate_var& delegate);

protected:
  using VekIVBaseCmd::Add;  // the state command's own form stays reachable
  virtual HRESULT Update();
  virtual HRESULT ActivateInternal();
  virtual HRESULT DesactivateInternal();

private:
  VekMathTransformation _position;
  VekListPtrVekQoManipulator _children;
  VekUnicodeString _name;
  VekSysWeakRef* _pDelegate = nullptr;
  // Starts at 0, so a new behaviour reports itself inactive.
  unsigned char _active = 0;
};
