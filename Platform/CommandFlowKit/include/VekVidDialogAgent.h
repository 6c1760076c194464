#pragma once
// A dialog agent valued by widget (VID) events: it accepts the
// VekDegVidNotification that a source widget sends for an accepted event.
#include <vector>
#include "VekDialogAgent.h"
#include "VekSYPEvent.h"

class VekVidDialogAgent : public VekDialogAgent {
  VekDeclareClass;
  VekVidDialogAgent(const VekString& name, unsigned long long behaviour = 0);
  ~VekVidDialogAgent() override = default;

  // The event `event` sent by `source` (null: any source). The flag is
  // recorded for the widget frameworks and not interpreted. E_FAIL for a null event.
  HRESULT AcceptOnEvent(VekCommand* source, VekSYPEvent* event, int flag);
  int GetAcceptedEventCount() const { return static_cast<int>(_events.size()); }

protected:
  int Accepts(VekCommand* sender, VekNotification* notification) const override;

private:
  struct Accepted {
    VekCommand* source;
    VekSYPEvent* event;
    int flag;
  };
  std::vector<Accepted> _events;
};
