#pragma once
// A named registry of recognizers keyed by their command names, for client
// code that finds a recognizer by name. The pool holds one reference on each
// recognizer it lists; names are unique.
#include <map>
#include <string>

#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"

class VekIVGestureRecognizer;

class VekQoGestureRecognizerPool : public VekBaseUnknown {
  VekDeclareClass;

  explicit VekQoGestureRecognizerPool(const VekUnicodeString& name);
  // A copy takes a reference of its own on every recognizer it lists.
  VekQoGestureRecognizerPool(const VekQoGestureRecognizerPool& other);
  VekQoGestureRecognizerPool& operator=(const VekQoGestureRecognizerPool& other);
  ~VekQoGestureRecognizerPool() override;

  VekUnicodeString Name() const { return _name; }
  // The recognizer listed under that name, null when none; no reference is added.
  virtual VekIVGestureRecognizer* Gesture(const VekUnicodeString& name);

  // Lists the recognizer under its command name; false for null or a name already listed.
  bool AddGesture(VekIVGestureRecognizer* recognizer);
  // false when the name is not listed.
  bool RemoveGesture(const VekUnicodeString& name);
  // false for null, or when the recognizer is not the one listed under its name.
  bool RemoveGesture(VekIVGestureRecognizer* recognizer);

protected:
  // Releases every listed recognizer, in name order.
  void RemoveAllGestures();

private:
  void CopyFrom(const VekQoGestureRecognizerPool& other);

  std::map<std::string, VekIVGestureRecognizer*> _recognizers;
  VekUnicodeString _name;
};
