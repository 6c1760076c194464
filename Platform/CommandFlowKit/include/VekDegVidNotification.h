#pragma once
// The notification a widget (VID) event travels as in the dialog engine: it
// carries the event's arguments (held) and so names the event.
#include "VekNotification.h"
#include "VekSYPEventArgs.h"

class VekDegVidNotification : public VekNotification {
  VekDeclareClass;
  explicit VekDegVidNotification(VekSYPEventArgs* args);
  ~VekDegVidNotification() override;
  VekSYPEventArgs* GetArgs() const { return _args; }
  // The event of the arguments; null without arguments.
  VekSYPEvent* GetEvent() const { return _args ? _args->GetEvent() : nullptr; }

private:
  VekSYPEventArgs* _args;
};
