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

private:
  VekSYPEvent* _event;
  VekBaseUnknown* _sender = nullptr;
};

// The arguments as class T when they are of that class (or derive from it), else null.
template <class T>
T* SYPEventDynamicCast(VekSYPEventArgs* args) {
  if (!args || !args->IsAKindOf(T::ClassName())) return nullptr;
  return static_cast<T*>(args);
}
