#pragma once
// A dialog agent valued by widget (VID) events: it accepts the
// VekDegVidNotification that a source widget sends for an accepted event.
#include "VekDialogAgent.h"
#include "VekSYPEvent.h"

class VekVidDialogAgent : public VekDialogAgent {
  VekDeclareClass;
  VekVidDialogAgent(const VekString& name, unsigned long long behaviour = 0);
  ~VekVidDialogAgent() override = default;

  // The event `event` sent by `source` (null: any source). The flag is for the
  // widget frameworks and not interpreted. E_FAIL for a null event.
  HRESULT AcceptOnEvent(VekCommand* source, VekSYPEvent* event, int flag);

private:
  void OnWidgetEvent(VekCommand* sender, VekNotification* notification, VekCommandClientData event);
};
