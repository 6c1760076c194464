#pragma once
// Arguments of the five gesture UI events: they carry the name of the
// recognizer that dispatched, so that a handler registered on several
// recognizers can tell them apart.
#include "VekSYPEventArgs.h"
#include "VekString.h"

class VekQoGestureRecognizerEventArgs : public VekSYPEventArgs {
  VekDeclareClass;

  explicit VekQoGestureRecognizerEventArgs(VekSYPEvent* event);
  ~VekQoGestureRecognizerEventArgs() override;

  VekString GetGestureName() const { return _gestureName; }
  void SetGestureName(const VekString& name) {
    _gestureName = name;
    _renamed = 1;
  }
  // The name carried by gesture-event arguments; "" for null arguments and
  // for arguments of any other class.
  static VekString GetGestureName(VekSYPEventArgs* args);

private:
  // The recognizer names its arguments once and reuses them only while no
  // one else renamed them.
  friend class VekIVGestureRecognizer;
  // Beside the base's fields, which the same reuse check reads.
  unsigned char _renamed = 0;
  VekString _gestureName;
};
