#pragma once
// The command tree: every command has a father and children (no references
// are held either way). A notification sent to a command is analysed there:
// the callbacks registered for its sender and notification run in
// registration order; when none matches, it goes on to the father.
// A command that dies orphans its children and leaves its father. Every
// command is an event subscriber (AddCallback on publishers such as headers).
#include <vector>
#include "VekBaseUnknown.h"
#include "VekEventSubscriber.h"
#include "VekListPtr.h"
#include "VekNotification.h"
#include "VekString.h"

class VekCommand;
typedef void* VekCommandClientData;
typedef void (VekCommand::*VekCommandMethod)(VekCommand* sender, VekNotification* notification,
                                            VekCommandClientData data);

// The host's command modes, passed on and recorded; their meaning is the host's.
typedef int VekCommandMode;

enum VekNotifPropagation { VekNotifDontTransmitToFather = 0, VekNotifTransmitToFather = 1 };

class VekCommand : public VekEventSubscriber {
  VekDeclareClass;
  explicit VekCommand(VekCommand* father = nullptr, const VekString& name = VekString());
  VekCommand(VekCommand* father, const char* name) : VekCommand(father, VekString(name)) {}
  // A command of the application's dialog, without father, in a command mode
  // (recorded; what a mode means is the host's matter).
  VekCommand(const VekString& name, int mode) : VekCommand(nullptr, name) { _mode = mode; }
  ~VekCommand() override;
  // A command has one place in the tree and in the application: not copied.
  VekCommand(const VekCommand&) = delete;
  VekCommand& operator=(const VekCommand&) = delete;

  VekCommand* GetFather() const { return _father; }
  virtual void SetFather(VekCommand* father);
  const VekString& GetName() const { return _name; }
  int GetCommandMode() const { return _mode; }
  void SetName(const VekString& name) { _name = name; }
  int GetChildCount() const { return _children.Size(); }
  VekCommand* GetChild(int index) const { return _children[index]; }  // from 1
  // Brings the command back to its starting state; the base has none to restore.
  virtual void Reset();

  // Sends `notification` from this command to `destination`, which analyses it
  // (and hands it on to its fathers). The notification is not consumed.
  void SendNotification(VekCommand* destination, VekNotification* notification);
  virtual VekNotifPropagation AnalyseNotification(VekCommand* sender, VekNotification* notification);

  // A callback for notifications from `sender` (null: any sender) that are the
  // given object, or of the given class. Answers an identifier, null on failure.
  void* AddAnalyseNotificationCB(VekCommand* sender, VekNotification* notification, VekCommandMethod method,
                                 VekCommandClientData data);
  void* AddAnalyseNotificationCB(VekCommand* sender, const char* notificationClass, VekCommandMethod method,
                                 VekCommandClientData data);
  // Removes every callback registered for that sender and notification object (or class).
  void RemoveAnalyseNotificationCB(VekCommand* sender, VekNotification* notification);
  void RemoveAnalyseNotificationCB(VekCommand* sender, const char* notificationClass);
  void RemoveAnalyseNotificationCB(void* callbackId);
  int GetAnalyseNotificationCBCount() const { return static_cast<int>(_callbacks.size()); }

  // The dialog engine's activity of a command: Activate makes it active,
  // Desactivate and Cancel inactive. `from` and `notification` say who asks
  // and why; the base keeps nothing of them. S_OK, or S_FALSE when the command
  // was already in that activity.
  virtual HRESULT Activate(VekCommand* from, VekNotification* notification);
  virtual HRESULT Desactivate(VekCommand* from, VekNotification* notification);
  virtual HRESULT Cancel(VekCommand* from, VekNotification* notification);
  unsigned char IsActivated() const { return _activated; }
  // Asks the command tree for an activity: 1 asks to be activated. A command
  // started from a header is activated when its header announces Activate;
  // elsewhere the request is only recorded. S_OK.
  virtual HRESULT RequestStatusChange(int status, VekNotification* notification);
  int GetRequestedStatus() const { return _requestedStatus; }

  // Queues the command for destruction on the next idle pass of the application
  // (which then releases it once); never deletes at once.
  virtual void RequestDelayedDestruction();

private:
  // The application's time-outs keep each command's pending ones linked from here.
  friend class VekTimeOutQueue;
  long _firstTimeOut = -1;
  struct Callback {
    long id;
    VekCommand* sender;
    VekNotification* notification;
    std::string notificationClass;
    VekCommandMethod method;
    VekCommandClientData data;
  };
  VekCommand* _father = nullptr;
  VekListPtr<VekCommand> _children;
  VekString _name;
  int _mode = 0;
  unsigned char _activated = 0;
  int _requestedStatus = 0;
  std::vector<Callback> _callbacks;
};
