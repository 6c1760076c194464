#pragma once
// Events of spatial-UI entities: SUIEntityUpdated, raised by an entity (the
// sender) after its transformation changed, with plain VekSYPEventArgs.
#include "VekSYPEvent.h"

class IVSUIEvents {
public:
  static VekSYPEvent* SUIEntityUpdated();
};
