#pragma once
// Makes UI events. The caller owns the one reference of each new event;
// null when the event cannot be allocated.
#include "VekSYPEvent.h"

class VekSYPEventFactory : public VekBaseUnknown {
  VekDeclareClass;
  VekSYPEventFactory() = default;
  ~VekSYPEventFactory() override = default;
  VekSYPEvent* NewEvent(const VekString& name, int propagation, VekMetaClass* argsMeta, VekMetaClass* senderMeta);
};
