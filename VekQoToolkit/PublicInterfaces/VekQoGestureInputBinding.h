#pragma once
// A binding fed by one gesture recognizer: while active it listens to the
// recognizer's five gesture UI events and sets its action's state from each:
// Possible 1, Began 2, Performed 3, Ended 4, Cancelled 5. The recognizer is
// held by weak reference ("gesture" in the binding data).
#include "VekQoInputBinding.h"

class VekIVGestureRecognizer;

class VekQoGestureInputBinding : public VekQoInputBinding {
  VekDeclareClass;

  // Active from construction, so the recognizer is bound at once.
  VekQoGestureInputBinding(const VekUnicodeString& name, VekIVGestureRecognizer* gesture);
  ~VekQoGestureInputBinding() override;

  // E_FAIL for null; S_FALSE when that recognizer is already the binding's,
  // or when it is stored while the binding is inactive; else the result of
  // binding it. Any previous recognizer is let go first.
  HRESULT AddGestureBinding(VekIVGestureRecognizer*& gesture);
  // Stores "poolName" and "gestureName" for client code, binds nothing: E_FAIL.
  HRESULT AddGestureBinding(const VekUnicodeString& poolName, const VekUnicodeString& gestureName);
  // Removes this binding's handlers from the recognizer and forgets it; S_OK.
  HRESULT RemoveGestureBinding();

  // As the base, binding / unbinding the stored recognizer first.
  HRESULT Activate() override;
  HRESULT Deactivate() override;

protected:
  // Registers the five handlers on the recognizer; E_FAIL for null.
  HRESULT BindGesture(VekIVGestureRecognizer* gesture);
  // Removes every handler of this binding from the recognizer; E_FAIL for null.
  HRESULT UnbindGesture(VekIVGestureRecognizer* gesture);
  VekIVGestureRecognizer* GetGesture();
  HRESULT SetGesture(VekIVGestureRecognizer* gesture);

  void OnGesturePossibleEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnGestureBeganEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnGesturePerformedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnGestureEndedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnGestureCancelledEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
};
