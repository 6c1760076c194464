#pragma once
// Base of the toolkit's commands that run a dialog graph. Beside the state
// command it offers transitions that fire on a notification, on a widget event
// or on a UI event of a toolkit command (each through an agent it makes and
// owns), UI events of its own with the contracts of VekQoCmd (its own
// class-wide event factory), a clean-up list of agents and commands handed to
// delayed destruction with it, the reading of command-header arguments, one
// hook for both deactivation and cancellation, and delayed destruction on the
// last Release.
#include <list>

#include "VekAfrCommandHeaderArg.h"
#include "VekAfrCommandHeaderArgs.h"
#include "VekHResult.h"
#include "VekListPtrVekBaseUnknown.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekStateCommand.h"

class VekQoCmd;

template <class Cmd>
struct VekQoUIEventHandlers;

class VekQoBaseStateCmd : public VekStateCommand {
  VekDeclareClass;

  struct VekSYPEventData {
    VekQoBaseStateCmd* owner;
    VekSYPEvent* event;
    void* listener;
    VekSYPEventHandler* handler;
  };

  VekQoBaseStateCmd(const VekString& name, unsigned long long behaviour, VekCommandMode mode);
  VekQoBaseStateCmd();
  ~VekQoBaseStateCmd() override;

  // The last reference requests delayed destruction and answers 1 (0 when the
  // command was released during that request and may be gone).
  ULONG Release() override;
  void RequestDelayedDestruction() override;

  HRESULT Activate(VekCommand* from, VekNotification* notification) override;
  // Both run DesactivateorCancel first.
  HRESULT Desactivate(VekCommand* from, VekNotification* notification) override;
  HRESULT Cancel(VekCommand* from, VekNotification* notification) override;
  virtual void DesactivateorCancel(VekCommand* from, VekNotification* notification);

  // Each answers the transition from `from` to `to`, null for a null `from`.
  // With a null source (event) the transition has no agent and no condition.
  virtual VekDialogTransition* AddTransitionOnNotif(VekCommand* source, VekNotification* notification,
                                                    VekDialogState* from, VekDialogState* to,
                                                    VekStateCondition* condition, VekDiaAction* action);
  virtual VekDialogTransition* AddTransitionOnVIDEvent(VekCommand* source, VekSYPEvent* event, VekDialogState* from,
                                                       VekDialogState* to, VekStateCondition* condition,
                                                       VekDiaAction* action);
  virtual VekDialogTransition* AddTransitionOnEvent(VekQoCmd* source, VekSYPEvent* event, VekDialogState* from,
                                                    VekDialogState* to, VekStateCondition* condition,
                                                    VekDiaAction* action);

  // As VekQoCmd's: 0 on failure; Dispatch 0 for null arguments, 1 when nobody ever registered.
  virtual int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag);
  virtual int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);
  virtual int Dispatch(VekSYPEventArgs* args);
  static VekSYPEventFactory* GetEventFactory();
  HRESULT RemoveEventHandler(VekSYPEvent* event, void* listener);
  HRESULT RemoveAllEventHandlersForListener(void* listener);

  // E_FAIL for null; S_OK when appended or in the list already.
  HRESULT AddCmdToCleanupList(VekCommand* command);

protected:
  virtual VekDialogTransition* Add(VekDialogAgent* agent, VekDialogState* from, VekDialogState* to,
                                   VekStateCondition* condition, VekDiaAction* action);
  // The re-arming action: 1 when the agent was valued and is re-armed.
  int ReInitAgentAcquisition(void* agent);
  HRESULT CleanCmdList(VekListPtrVekBaseUnknown& list);
  void ReadCmdHeaderArgs(VekAfrCommandHeaderArgs* args);
  void ReadCmdHeaderArgs(VekBaseUnknown* object);
  virtual void ReadCmdHeaderArg(VekAfrCommandHeaderArg& arg);
  HRESULT AddSypEventHandler(VekSYPEvent* event, VekBaseUnknown* listener, VekSYPEventHandler*& handler);
  unsigned char RequestDelayedDestructionCalled() const { return _destructionRequested; }

  // Read by subclasses and tests.
  const VekListPtrVekBaseUnknown& CleanupList() const { return _cleanupList; }
  const std::list<VekSYPEventData*>& HandlerRecords() const { return _handlerRecords; }

private:
  friend struct VekQoUIEventHandlers<VekQoBaseStateCmd>;
  void AddToCleanupList(VekBaseUnknown* object);

  VekListPtrVekBaseUnknown _cleanupList;
  VekSYPEventHandlersSupport* _handlersSupport = nullptr;
  std::list<VekSYPEventData*> _handlerRecords;
  unsigned char _destructionRequested = 0;
  // While the last Release requests destruction: where a release made during
  // that request is recorded (the caller's own flag, so that it can be read
  // even when the command is gone).
  unsigned char* _releasedDuringRequest = nullptr;

  static VekSYPEventFactory* _pEventFactory;
};

// Creation by name: a new default instance, null when allocation fails.
extern "C" VekBaseUnknown* fctCreateVekQoBaseStateCmd();
