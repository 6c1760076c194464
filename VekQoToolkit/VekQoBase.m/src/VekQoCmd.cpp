/*
 * Gives a command event handling and a single countdown. The event methods pass the command to a
 * shared handler template, so no dispatch logic sits here. The countdown rests on application
 * timeouts: StartCountDown records the delay and a running flag, and the recorded delay is what
 * StopCountDown and the destructor use to cancel. When the timeout fires, a static callback checks
 * the command's type and forwards to the instance.
 */
#include "VekQoCmd.h"

#include <new>

#include "VekApplication.h"
#include "VekQoClassMacros.h"
#include "VekQoUIEventHandlers.h"

typedef VekQoUIEventHandlers<VekQoCmd> Handlers;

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
  Handlers::Destroy(*this);
}

// While one reference is left and destruction was not yet requested, the base Release is not
// called: destruction is requested and 1 is reported. Once the flag is set, calls go straight to
// the base.
ULONG VekQoCmd::Release() {
  if (GetRefCount() == 1 && !_destructionRequested) {
    RequestDelayedDestruction();
    return 1;
  }
  return VekCommand::Release();
}

void VekQoCmd::RequestDelayedDestruction() {
  // Set before the base call, so that a Release made during it does not request destruction a
  // second time.
  _destructionRequested = 1;
  VekCommand::RequestDelayedDestruction();
}

int VekQoCmd::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  return Handlers::AddHandler(*this, event, handler, flag);
}

int VekQoCmd::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  return Handlers::RemoveHandler(*this, event, handler);
}

int VekQoCmd::Dispatch(VekSYPEventArgs* args) { return Handlers::Dispatch(*this, args); }

VekSYPEventFactory* VekQoCmd::GetEventFactory() { return Handlers::EventFactory(_pEventFactory); }

HRESULT VekQoCmd::AddSypEventHandler(VekSYPEvent* event, VekBaseUnknown* listener, VekSYPEventHandler*& handler) {
  return Handlers::AddSypEventHandler(*this, event, listener, handler);
}

HRESULT VekQoCmd::RemoveEventHandler(VekSYPEvent* event, void* listener) {
  return Handlers::RemoveEventHandler(*this, event, listener);
}

HRESULT VekQoCmd::RemoveAllEventHandlersForListener(void* listener) {
  return Handlers::RemoveAllEventHandlersForListener(*this, listener);
}

HRESULT VekQoCmd::StartCountDown(const int& milliseconds, void* data) {
  VekApplication* app = VekApplication::MainApplication();
  // Must run before _countDownDelay is overwritten, because the old timeout is removed by its old
  // delay. It also precedes the range check, so a call with 0 milliseconds stops a running
  // countdown and then returns E_FAIL.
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
  // The type test guards the static_cast, since the callback receives a plain VekCommand.
  if (command->IsAKindOf("VekQoCmd")) static_cast<VekQoCmd*>(command)->OnCountDownOverInternalCB(value, data);
}

std::string VekQoCmd::NameAsString() const { return GetName().Std(); }

VekUnicodeString VekQoCmd::NameAsUnicodeString() const { return VekUnicodeString(GetName().Std()); }
