/*
 * Keeps a counted list of child manipulators together with an active flag, a position and a weakly
 * held delegate. Changes to the list or the position take an update argument: with 1 the caller
 * gets the answer of Update in place of the change's own. In this class Update and the two
 * activation hooks only answer E_NOTIMPL.
 */
#include "VekQoChildsSelectionBehavior.h"

#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"
#include "VekQoManipulator.h"

VekQoImplementClass(VekQoChildsSelectionBehavior, 1, VekIVBaseCmd, "VekNull")

VekQoChildsSelectionBehavior::VekQoChildsSelectionBehavior(const VekUnicodeString& name)
    : VekIVBaseCmd(VekString(name.ConvertToChar()), 0, 3), _name(name) {}

VekQoChildsSelectionBehavior::~VekQoChildsSelectionBehavior() {
  if (_pDelegate) _pDelegate->Release();
  RemoveAll(0);
}

HRESULT VekQoChildsSelectionBehavior::Activate() {
  if (_active) return S_FALSE;
  // The hook runs while the flag is still 0, and its answer does not decide the outcome: the
  // behaviour becomes active even on E_NOTIMPL.
  ActivateInternal();
  _active = 1;
  return S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Desactivate() {
  if (!_active) return S_FALSE;
  DesactivateInternal();
  _active = 0;
  return S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Add(VekQoManipulator* child, unsigned char update) {
  // A child is held at most once, so the single Release at its removal balances the AddRef below.
  if (!child || _children.Locate(child)) return E_FAIL;
  child->AddRef();
  _children.Append(child);
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Add(const VekListPtrVekQoManipulator& list, unsigned char update) {
  // Each child goes in with update 0, so the whole list costs one Update at most. Null entries and
  // children already held are passed over.
  for (int i = 1; i <= list.Size(); ++i) Add(list[i], 0);
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Remove(VekQoManipulator* child, unsigned char update) {
  // The pointer leaves the list before the Release, which may destroy the child.
  if (!child || !_children.RemoveValue(child)) return E_FAIL;
  child->Release();
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Remove(const VekUnicodeString& name, unsigned char update) {
  // An unknown name gives null from Manip, which the other Remove answers with E_FAIL.
  return Remove(Manip(name), update);
}

HRESULT VekQoChildsSelectionBehavior::RemoveList(const VekListValVekUnicodeString& names, unsigned char update) {
  HRESULT result = S_OK;
  // A failure does not stop the walk. With names a, x, b and no child x, both a and b are removed
  // and the result is E_FAIL, unless update is 1.
  for (int i = 1; i <= names.Size(); ++i)
    if (HRESULT hr = Remove(names[i], 0); FAILED(hr)) result = hr;
  return update == 1 ? Update() : result;
}

HRESULT VekQoChildsSelectionBehavior::RemoveAll(unsigned char update) {
  // Takes children from the end and reads the size again on each pass. Each one is off the list
  // before its Release, so a destruction never finds its own pointer still listed.
  while (_children.Size() > 0) {
    VekQoManipulator* c = _children[_children.Size()];
    _children.RemovePosition(_children.Size());
    c->Release();
  }
  return update == 1 ? Update() : S_OK;
}

VekQoManipulator* VekQoChildsSelectionBehavior::Manip(const VekUnicodeString& name) const {
  for (int i = 1; i <= _children.Size(); ++i)
    if (_children[i] && _children[i]->Name() == name) return _children[i];
  return nullptr;
}

HRESULT VekQoChildsSelectionBehavior::SetPosition(const VekMathTransformation& t, unsigned char update) {
  _position = t;
  return update == 1 ? Update() : S_OK;
}

VekIQoChildsSelectionBehaviorDelegate_var VekQoChildsSelectionBehavior::Delegate() const {
  return VekQoDelegateOf<VekIQoChildsSelectionBehaviorDelegate>(_pDelegate);
}

HRESULT VekQoChildsSelectionBehavior::SetDelegate(VekIQoChildsSelectionBehaviorDelegate_var& delegate) {
  VekQoSetDelegateRef(_pDelegate, delegate.Get());
  return S_OK;
}

HRESULT VekQoChildsSelectionBehavior::Update() { return E_NOTIMPL; }
HRESULT VekQoChildsSelectionBehavior::ActivateInternal() { return E_NOTIMPL; }
HRESULT VekQoChildsSelectionBehavior::DesactivateInternal() { return E_NOTIMPL; }
