#pragma once
// A dialog agent: a command (in command mode 3) that waits, while it is
// active, for a notification it accepts. The first one it receives values it
// (IsOutputSet() 1) and makes its state command evaluate the transitions of
// its current state; a valued agent accepts nothing more until
// InitializeAcquisition re-arms it.
//
// Notifications reach an agent when they are sent to it, or to its state
// command (its father once it is attached to a state), which offers them to
// the agents of its current state.
#include "VekCommand.h"

class VekDialogAgent : public VekCommand {
  VekDeclareClass;
  VekDialogAgent();
  VekDialogAgent(const VekString& name, unsigned long long behaviour = 0);
  ~VekDialogAgent() override = default;

  unsigned long long GetBehavior() const { return _behaviour; }

  // Notifications from `source` (null: any sender) that are the given object,
  // or of the given class: analyse callbacks of the agent (VekCommand), so
  // Ignore removes what the same arguments accepted.
  void AcceptOnNotify(VekCommand* source, VekNotification* notification);
  void AcceptOnNotify(VekCommand* source, const char* notificationClass);
  void IgnoreOnNotify(VekCommand* source, VekNotification* notification);
  void IgnoreOnNotify(VekCommand* source, const char* notificationClass);

  int IsOutputSet() const { return _outputSet; }
  virtual void InitializeAcquisition() { _outputSet = 0; }
  // How many times the agent was valued.
  int GetValuationCount() const { return _valuations; }

protected:
  // The callback of an accepted notification: values the agent when it is
  // active and not valued yet, and tells its state command.
  void OnAccepted(VekCommand* sender, VekNotification* notification, VekCommandClientData data);

private:
  unsigned long long _behaviour = 0;
  int _outputSet = 0;
  int _valuations = 0;
};
