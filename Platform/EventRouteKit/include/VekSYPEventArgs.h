#pragma once
// Arguments of one dispatch of a UI event; they name the event dispatched.
#include "VekBaseUnknown.h"
#include "VekSYPEvent.h"

class VekSYPEventArgs : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekSYPEventArgs(VekSYPEvent* event);
  ~VekSYPEventArgs() override;
  VekSYPEvent* GetEvent() const { return _event; }
  // Set by the dispatch for the time of the call.
  VekBaseUnknown* GetSender() const { return _sender; }
  void SetSender(VekBaseUnknown* sender) { _sender = sender; }
  // A handler that took the event for itself marks the arguments consumed.
  void Consume() { _consumed = 1; }
  int IsConsumed() const { return _consumed != 0; }

private:
  VekSYPEvent* _event;
  VekBaseUnknown* _sender = nullptr;
  // A whole word: the arguments keep no tail padding, so a derived class's own
  // fields start at sizeof(VekSYPEventArgs), where the device layer's readers look.
  long _consumed = 0;
};

// The arguments as class T when they are of that class (or derive from it), else null.
template <class T>
T* SYPEventDynamicCast(VekSYPEventArgs* args) {
  if (!args || !args->IsAKindOf(T::ClassName())) return nullptr;
  return static_cast<T*>(args);
}
