#pragma once
// Base of the toolkit's plain commands: UI events dispatched to handlers
// registered on the command (recorded per listener so that they can be removed
// per listener), one countdown on the application's time-outs, and delayed
// destruction on the last Release.
#include <list>
#include <string>

#include "VekCommand.h"
#include "VekHResult.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekString.h"
#include "VekUnicodeString.h"

template <class Cmd>
struct VekQoUIEventHandlers;

class VekQoCmd : public VekCommand {
  VekDeclareClass;

  struct VekSYPEventData {
    VekQoCmd* owner;
    VekSYPEvent* event;
    void* listener;
    VekSYPEventHandler* handler;
  };

  VekQoCmd(VekCommand* father, const VekString& name);
  VekQoCmd(VekCommand* father, const VekUnicodeString& name);
  ~VekQoCmd() override;

  ULONG Release() override;
  void RequestDelayedDestruction() override;

  // 0 on failure, as the handler support answers.
  virtual int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag);
  virtual int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);
  // 0 for null arguments; 1 when nobody ever registered a handler.
  virtual int Dispatch(VekSYPEventArgs* args);

  // The toolkit's event factory, made on first call; null only when that failed.
  static VekSYPEventFactory* GetEventFactory();

  HRESULT RemoveEventHandler(VekSYPEvent* event, void* listener);
  HRESULT RemoveAllEventHandlersForListener(void* listener);

  std::string NameAsString() const;
  VekUnicodeString NameAsUnicodeString() const;

protected:
  HRESULT AddSypEventHandler(VekSYPEvent* event, VekBaseUnknown* listener, VekSYPEventHandler*& handler);
  unsigned char RequestDelayedDestructionCalled() const { return _destructionRequested; }

  HRESULT StartCountDown(const int& milliseconds, void* data);
  HRESULT StopCountDown();
  unsigned char IsCountDownInProgress() const { return _countDownInProgress; }
  virtual void OnCountDownOverInternalCB(int value, void* data);

  // Records per listener, in registration order (read by subclasses and tests).
  const std::list<VekSYPEventData*>& HandlerRecords() const { return _handlerRecords; }
  VekSYPEventHandlersSupport* HandlersSupport() const { return _handlersSupport; }

private:
  friend struct VekQoUIEventHandlers<VekQoCmd>;
  static void OnCountDownOverCB(VekCommand* command, int value, void* data);

  unsigned char _countDownInProgress = 0;
  int _countDownDelay = 0;
  VekSYPEventHandlersSupport* _handlersSupport = nullptr;
  std::list<VekSYPEventData*> _handlerRecords;
  unsigned char _destructionRequested = 0;
  VekString _nameCopy;

  static VekSYPEventFactory* _pEventFactory;
};
