#pragma once
// Base of every gesture recognizer: a small command, child of the command that
// uses it. The notification router hands it device events through the four
// entry points; a derived recognizer interprets them and calls SetState, which
// sends the state's notification object to the father and then dispatches the
// state's gesture UI event to the handlers registered on the recognizer.
//
// Life: activation registers the recognizer with the router (when there is
// one); deactivation and the last Release hand it to the router, which takes
// it out on its next idle pass (and, after the last Release, destroys it).
#include "VekIVGestureRecognizerState.h"
#include "VekListPtr.h"
#include "VekNotification.h"
#include "VekQoCmd.h"

class VekIVRepDisplayer;
class VekQoGestureRecognizerEventArgs;

class VekIVGestureRecognizer : public VekQoCmd {
  VekDeclareClass;

  VekIVGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVGestureRecognizer() override;

  // The last reference is not released but handed to the router, which
  // destroys the recognizer on its next idle pass; once that destruction has
  // been requested, the plain release applies.
  ULONG Release() override;

  // Entry points called by the router; the base answers State().
  virtual VekIVGestureRecognizerState OnUserInteraction(VekCommand* command, VekNotification* notification);
  virtual VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  virtual VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  virtual VekIVGestureRecognizerState OnTrackerEvent(unsigned int trackerId, void* data);

protected:
  // 1 prints the state trace on the standard output.
  virtual unsigned char Debug();
  // Hooks of Activate and Desactivate; the base answers E_NOTIMPL.
  virtual HRESULT ActivateInternal();
  virtual HRESULT DesactivateInternal();
  // Dispatches `event` with arguments that carry the recognizer's name: the
  // arguments of the event's last dispatch when nothing else holds them and
  // no handler consumed or renamed them, else new ones (nothing is sent when
  // they cannot be made).
  virtual void DispatchGestureEvent(VekSYPEvent* event);

public:
  VekIVGestureRecognizerState State() const { return _state; }
  unsigned char Activity() const { return _active; }
  VekString Name() const { return _name; }

  // S_FALSE when already in that state of activity.
  HRESULT Activate();
  HRESULT Desactivate();
  // The dialog engine's forms stay callable beside these.
  using VekQoCmd::Activate;
  using VekQoCmd::Desactivate;

  // The recognizer's one notification object per state, made on first call
  // (null only when it cannot be allocated); fathers attach their callbacks
  // to these very objects.
  VekNotification* GetGesturePossibleNotification();
  VekNotification* GetGestureBeganNotification();
  VekNotification* GetGestureChangedNotification();
  VekNotification* GetGestureEndedNotification();
  VekNotification* GetGestureCancelledNotification();
  VekNotification* GetGestureRecognizedNotification();

  // Class-wide gesture UI events, made on first use and kept; null (with a
  // check report) while the toolkit's event factory cannot be had.
  static VekSYPEvent* GesturePossibleEvent();
  static VekSYPEvent* GestureBeganEvent();
  static VekSYPEvent* GesturePerformedEvent();
  static VekSYPEvent* GestureEndedEvent();
  static VekSYPEvent* GestureCancelledEvent();

protected:
  // Registers with the router when it exists, without creating or activating.
  void AddToRouter();
  // Queues with the router (made when missing): removal only, or removal and destruction.
  void RemoveFromRouter(const unsigned char& destroy);
  // Sends the state's notification and event again on every call, also for an
  // unchanged state; always S_OK.
  HRESULT SetState(const VekIVGestureRecognizerState& state);

  // The recognizer's own rep displayer, made with the default constructor on
  // the first call and kept until DestroyRepDisplayer or the destructor.
  VekIVRepDisplayer* RepDisplayer();
  void DestroyRepDisplayer();

private:
  VekNotification* NotificationOf(const VekIVGestureRecognizerState& state);
  static VekSYPEvent* EventOf(const VekIVGestureRecognizerState& state);
  // The slot of the arguments kept for `event`, else an empty slot; -1 when
  // every slot keeps another event's.
  int KeptArgsSlot(VekSYPEvent* event) const;
  // Makes new arguments for `event`, kept in `slot` (when one is free) in
  // place of those held there, and dispatches them.
  __attribute__((noinline)) void DispatchFreshArgs(VekSYPEvent* event, int slot);

  // Owned; null until RepDisplayer() makes it.
  VekIVRepDisplayer* _pRepDisplayer = nullptr;
  unsigned char _active = 0;
  VekIVGestureRecognizerState _state = IVGestureRecognizerStateUnknown;
  VekNotification* _pPossibleNotification = nullptr;
  VekNotification* _pBeganNotification = nullptr;
  VekNotification* _pChangedNotification = nullptr;
  VekNotification* _pEndedNotification = nullptr;
  VekNotification* _pCancelledNotification = nullptr;
  VekNotification* _pRecognizedNotification = nullptr;
  // The arguments last dispatched with each gesture event (five of them),
  // one reference each, for the next dispatch of that event.
  static constexpr int kKeptArgs = 5;
  VekSYPEvent* _keptEvents[kKeptArgs] = {};
  VekQoGestureRecognizerEventArgs* _pKeptArgs[kKeptArgs] = {};
  VekString _name;
};

typedef VekListPtr<VekIVGestureRecognizer> VekListPtrVekIVGestureRecognizer;
