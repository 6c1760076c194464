#pragma once
// Dispatches the event named by the arguments to the handlers of one sender
// (and of its class, when given). Handlers may remove themselves or others
// during the dispatch: a removed handler is not called afterwards.
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandlersSupport.h"

class VekSYPSingleEventPathBuilder {
public:
  explicit VekSYPSingleEventPathBuilder(VekSYPEventHandlersSupport* support,
                                        VekSYPEventHandlersSupport* classSupport = nullptr)
      : _support(support), _classSupport(classSupport) {}
  // 1 when dispatched (also to no handler); 0 for null arguments, arguments without event, or no support.
  int Dispatch(VekBaseUnknown* sender, VekSYPEventArgs* args);

private:
  VekSYPEventHandlersSupport* _support;
  VekSYPEventHandlersSupport* _classSupport;
};
