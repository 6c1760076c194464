#pragma once
// The application: its main command, a virtual clock with one-shot time-outs,
// idle subscriptions and the delayed-destruction queue. Nothing sleeps: tests
// and the simulator move the clock with AdvanceTime and run RunIdle.
#include "VekCommand.h"

typedef void (*VekApplicationCallback)(VekCommand* command, int value, void* data);

class VekApplication : public VekCommand {
  VekDeclareClass;
  // The first application constructed becomes the main application.
  explicit VekApplication(const char* name = "VekApplication");
  ~VekApplication() override;

  // Null until an application exists.
  static VekApplication* MainApplication();

  // One-shot time-out `delay` ms from now; the callback gets (command, delay, data).
  // 0 on success, 1 for a null callback or a negative delay.
  int AddTimeOut(int delay, VekCommand* command, void* data, VekApplicationCallback callback,
                 void* reserved = nullptr);
  // Removes the earliest pending time-out with that delay and command; 0 when one was removed, 1 otherwise.
  int RemoveTimeOut(int delay, VekCommand* command);
  int PendingTimeOutCount() const;

  // Subscription of a kind (2: idle) for a command; 0 on success.
  int Subscribe(int kind, VekCommand* command, VekApplicationCallback callback, void* data);
  // 0 when a subscription of that kind and command was removed, 1 otherwise.
  int RemoveSubscribe(int kind, VekCommand* command);
  int SubscriptionCount(int kind) const;

  // Virtual clock in milliseconds.
  static long long CurrentTime();
  // Moves the clock on, firing due time-outs in due order (ties in order of addition).
  void AdvanceTime(int milliseconds);
  // One idle pass: the idle subscribers (kind 2) in subscription order, then the
  // delayed destructions requested so far and during the pass.
  void RunIdle();

  // Platform side of the command tree (not for the toolkit).
  static void QueueDelayedDestruction(VekCommand* command);
  static int PendingDestructionCount();
  static void ForgetCommand(VekCommand* command);
};
