#include "VekQoCmd.h"

#include <new>

#include "VekApplication.h"
#include "VekQoClassMacros.h"
#include "VekSYPSingleEventPathBuilder.h"

VekQoImplementClass(VekQoCmd, 1, VekCommand, "VekNull")

VekSYPEventFactory* VekQoCmd::_pEventFactory = nullptr;

VekQoCmd::VekQoCmd(VekCommand* father, const VekString& name) : VekCommand(father, name), _nameCopy(name) {}

VekQoCmd::VekQoCmd(VekCommand* father, const VekUnicodeString& name)
    : VekQoCmd(father, VekString(name.ConvertToChar())) {}

VekQoCmd::~VekQoCmd() {
  if (_countDownInProgress) {
    if (VekApplication* app = VekApplication::MainApplication())
      if (app->RemoveTimeOut(_countDownDelay, this) == 0) _countDownInProgress = 0;
  }
  RemoveAllHandlers();
  delete _handlersSupport;
  _handlersSupport = nullptr;
}

ULONG VekQoCmd::Release() {
  if (GetRefCount() == 1 && !_destructionRequested) {
    RequestDelayedDestruction();
    return 1;
  }
  return VekCommand::Release();
}

void VekQoCmd::RequestDelayedDestruction() {
  _destructionRequested = 1;
  VekCommand::RequestDelayedDestruction();
}

int VekQoCmd::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  if (!_handlersSupport) {
    _handlersSupport = new (std::nothrow) VekSYPEventHandlersSupport();
    if (!_handlersSupport) return 0;
  }
  return _handlersSupport->AddHandler(event, handler, flag);
}

int VekQoCmd::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  if (!_handlersSupport) return 0;
  return _handlersSupport->RemoveHandler(event, handler);
}

int VekQoCmd::Dispatch(VekSYPEventArgs* args) {
  if (!args) return 0;
  if (!_handlersSupport) return 1;
  // A handler may drop the last reference to this command: it, and its
  // handler support, live until the dispatch is over.
  AddRef();
  int result = VekSYPSingleEventPathBuilder(_handlersSupport).Dispatch(this, args);
  Release();
  return result;
}

VekSYPEventFactory* VekQoCmd::GetEventFactory() {
  if (!_pEventFactory) _pEventFactory = new (std::nothrow) VekSYPEventFactory();
  return _pEventFactory;
}

HRESULT VekQoCmd::AddSypEventHandler(VekSYPEvent* event, VekBaseUnknown* listener, VekSYPEventHandler*& handler) {
  if (!event || !listener || !handler) return E_FAIL;
  VekSYPEventData* record = new (std::nothrow) VekSYPEventData{this, event, listener, handler};
  if (!record) return E_FAIL;
  if (AddHandler(event, handler, 0) == 0) {
    delete record;
    return E_FAIL;
  }
  _handlerRecords.push_back(record);
  return S_OK;
}

HRESULT VekQoCmd::RemoveEventHandler(VekSYPEvent* event, void* listener) {
  for (auto it = _handlerRecords.begin(); it != _handlerRecords.end(); ++it) {
    VekSYPEventData* r = *it;
    if (r->event != event || r->listener != listener) continue;
    _handlerRecords.erase(it);
    DeleteHandlerData(r);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT VekQoCmd::RemoveAllEventHandlersForListener(void* listener) {
  if (!listener) return E_FAIL;
  for (auto it = _handlerRecords.begin(); it != _handlerRecords.end();) {
    VekSYPEventData* r = *it;
    if (r->listener != listener) {
      ++it;
      continue;
    }
    it = _handlerRecords.erase(it);
    DeleteHandlerData(r);
  }
  return S_OK;
}

void VekQoCmd::RemoveAllHandlers() {
  std::list<VekSYPEventData*> records;
  records.swap(_handlerRecords);
  for (VekSYPEventData* r : records) DeleteHandlerData(r);
}

HRESULT VekQoCmd::DeleteHandlerData(VekSYPEventData*& record) {
  if (!record) return E_FAIL;
  HRESULT hr = S_OK;
  if (record->event && record->handler) hr = RemoveHandler(record->event, record->handler) ? S_OK : E_FAIL;
  delete record;
  record = nullptr;
  return hr;
}

HRESULT VekQoCmd::StartCountDown(const int& milliseconds, void* data) {
  VekApplication* app = VekApplication::MainApplication();
  if (_countDownInProgress && app && app->RemoveTimeOut(_countDownDelay, this) == 0) _countDownInProgress = 0;
  if (!app) return E_FAIL;
  if (milliseconds < 1) return E_FAIL;
  if (app->AddTimeOut(milliseconds, this, data, &VekQoCmd::OnCountDownOverCB, nullptr) != 0) return E_FAIL;
  _countDownDelay = milliseconds;
  _countDownInProgress = 1;
  return S_OK;
}

HRESULT VekQoCmd::StopCountDown() {
  VekApplication* app = VekApplication::MainApplication();
  if (!app) return E_FAIL;
  if (app->RemoveTimeOut(_countDownDelay, this) != 0) return E_FAIL;
  _countDownInProgress = 0;
  return S_OK;
}

void VekQoCmd::OnCountDownOverInternalCB(int, void*) {}

void VekQoCmd::OnCountDownOverCB(VekCommand* command, int value, void* data) {
  if (!command) return;
  if (command->IsAKindOf("VekQoCmd")) static_cast<VekQoCmd*>(command)->OnCountDownOverInternalCB(value, data);
}

std::string VekQoCmd::NameAsString() const { return GetName().Std(); }

VekUnicodeString VekQoCmd::NameAsUnicodeString() const { return VekUnicodeString(GetName().Std()); }
