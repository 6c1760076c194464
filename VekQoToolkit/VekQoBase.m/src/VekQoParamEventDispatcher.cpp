#include "VekQoParamEventDispatcher.h"

#include <new>

#include "VekCheck.h"
#include "VekQoClassMacros.h"
#include "VekQoParam.h"
#include "VekQoParamEventArgs.h"

VekQoImplementClass(VekQoParamEventDispatcher, 1, VekQoCmd, "VekNull")

VekQoParamEventDispatcher::VekQoParamEventDispatcher(const VekUnicodeString& name) : VekQoCmd(nullptr, name) {}

VekQoParamEventDispatcher::~VekQoParamEventDispatcher() = default;

VekSYPEvent* VekQoParamEventDispatcher::ValueChangedEvent() {
  VekSYPEventFactory* pEventFactory = VekQoCmd::GetEventFactory();
  if (!pEventFactory) {
    VEK_CHECK_FAILED("pEventFactory");
    return nullptr;
  }
  auto make = [pEventFactory] {
    return pEventFactory->NewEvent(VekString("ValueChangedEvent"), 2, VekQoParamEventArgs::MetaObject(),
                                   VekQoParamEventDispatcher::MetaObject());
  };
  static VekSYPEvent* s_event = make();
  // A failed allocation is not kept for the rest of the process: every call
  // without the event tries again.
  if (!s_event) s_event = make();
  return s_event;
}

HRESULT VekQoParamEventDispatcher::DispatchValueChanged(VekQoParam* value) {
  VekSYPEvent* event = ValueChangedEvent();
  // Nobody listens: no arguments and no clone are made for nothing.
  if (event && HandlersSupport() && HandlersSupport()->HandlerCount(event) > 0) DispatchParamEvent(event, value);
  return S_OK;
}

HRESULT VekQoParamEventDispatcher::DispatchParamEvent(VekSYPEvent* event, VekQoParam* value) {
  if (!event || !value) return E_FAIL;
  VekQoParamEventArgs* pEventArgs = new (std::nothrow) VekQoParamEventArgs(event);
  if (!pEventArgs) return E_FAIL;
  pEventArgs->SetParamName(value->Name());
  // Handlers still hear of the change when the clone cannot be made; Param is then null.
  pEventArgs->SetParam(*value);
  // `value` may be destroyed by a handler: it is not used after the dispatch.
  HRESULT hr = S_OK;
  if (Dispatch(pEventArgs) == 0) {
    VEK_CHECK_FAILED("Dispatch(pEventArgs)");
    hr = E_FAIL;
  }
  pEventArgs->Release();
  return hr;
}
