#pragma once
// A command header of the application frame: it names a command by its class
// (and the library that holds it) and creates that command by class name, only
// when it is started. Headers with an identifier are declared in the frame's
// list when constructed; the frame holds a reference to each and keeps it for
// the rest of the process. Identifiers are unique: a second header with a
// declared identifier is not listed.
//
// Behaviour 1 makes a check header: starting it toggles its command state
// between 0 (unchecked) and 3 (checked) and gives the command the argument
// "VekAfrCheckState" (int, 1 checked, 0 unchecked) after the header's own.
// Command state 0 means "not running"; other headers keep the state they are set to.
//
// A header is a publisher of the event subscriber (VekEventSubscriber.h): its
// subscribers register for the event names of Activate(), Cancel(),
// Deactivate(), Delete(), CheckedEvt() and HeaderDeleted(). Activate is
// announced by StartCommand when a start leaves the command running (a push
// header whose command was made, a check header that became checked), at once
// or at the next idle pass (SetActivateAnnouncement), and a push header's
// command that asked RequestStatusChange(1) is activated just before it
// (command state 1 from then); HeaderDeleted by
// DeleteHeader, just before the frame lets the header go. The other events are
// announced by whoever drives the header (the host, tests) with Announce.
#include "VekAfrCommandHeaderArgs.h"
#include "VekBaseUnknown.h"
#include "VekCommand.h"
#include "VekListPtr.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekSysWeakRef;

class VekCommandHeader : public VekBaseUnknown {
  VekDeclareClass;
  // A header without identifier, not declared in the frame.
  VekCommandHeader();
  // Declares the header `id` (when not empty and not declared yet) for the
  // command class `className` of the library `loadName`; `argument` is passed
  // to the command's creation function; `state` is the frame state.
  VekCommandHeader(const VekString& id, const VekString& loadName, const VekString& className, void* argument,
                   int state);
  ~VekCommandHeader() override;

  // The declared header with that identifier (no new reference); null when none.
  // The flag is accepted for callers of the frame and does not change the lookup.
  static VekCommandHeader* GetHeaderFromList(const VekString& id, int flag = 0);
  // Appends the declared headers, in declaration order; answers their count.
  static int ListHeaders(VekListPtr<VekCommandHeader>& headers);
  // The header at `pointer` when it is the address of a header alive in the
  // frame (declared or not); else null. How a command created with an untyped
  // argument tells whether that argument is a header.
  static VekCommandHeader* GetHeaderFromPointer(const void* pointer);

  const VekString& GetID() const { return _id; }
  const VekString& GetLoadName() const { return _loadName; }
  const VekString& GetCmdClassName() const { return _className; }
  int GetFrameState() const { return _frameState; }
  const VekString& GetResourceName() const { return _resourceName; }
  void SetResourceName(const VekString& name) { _resourceName = name; }
  const VekString& GetFrameworkName() const { return _frameworkName; }
  void SetFrameworkName(const VekString& name) { _frameworkName = name; }

  void* GetArgument() const { return _argument; }
  void SetArgument(void* argument) { _argument = argument; }
  // The header arguments its commands read (held with a reference); null when none.
  VekAfrCommandHeaderArgs* GetArguments() const { return _arguments; }
  void SetArguments(VekAfrCommandHeaderArgs* arguments);

  // The icon file name, without folder or extension; empty until set. The
  // variant argument is accepted for callers of the frame: the stand-in keeps
  // one name for every variant.
  VekString GetIconName(int variant = 0) const {
    (void)variant;
    return _iconName;
  }
  void SetIconName(const VekString& name) { _iconName = name; }
  // The resource catalog that holds the header's label, tooltip and icons
  // (a catalog name for VekMsgCatalog and VekRscCatalog); empty until set.
  const VekString& GetHelpRsc() const { return _helpRsc; }
  void SetHelpRsc(const VekString& catalog) { _helpRsc = catalog; }
  // The title shown for the header when its catalog gives none; empty until set.
  const VekUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const VekUnicodeString& title) { _title = title; }

  // The names of the events a header announces.
  static const char* Activate();
  static const char* Cancel();
  static const char* Deactivate();
  static const char* Delete();
  static const char* CheckedEvt();
  static const char* HeaderDeleted();
  // The availability and failure events, announced by the header's driver only.
  static const char* CommandFailed();
  static const char* BecomeAvailableEvent();
  static const char* BecomeUnavailableEvent();
  // Announces the event to the header's subscribers now; answers how many were called.
  int Announce(const char* event);
  // When StartCommand announces Activate: at once (the default) or at the next
  // idle pass of the main application (at once when there is none). One idle
  // announcement waits at a time.
  enum ActivateAnnouncement { AnnounceAtOnce = 0, AnnounceAtNextIdle = 1 };
  void SetActivateAnnouncement(ActivateAnnouncement when) { _announceWhen = when; }
  // Calls of StartCommand and of StopCommand for this header, for tests and the host.
  int GetStartCount() const { return _startCount; }
  int GetStopCount() const { return _stopCount; }
  // Takes the declared header `id` out of the frame: HeaderDeleted is
  // announced while it is still listed, then the frame's reference is
  // released, so the header dies unless someone else holds it. E_FAIL when no
  // header of that id is declared.
  static HRESULT DeleteHeader(const VekString& id);

  int GetBehavior() const { return _behavior; }
  void SetBehavior(int behavior) { _behavior = behavior; }
  int GetCmdState() const { return _cmdState; }
  void SetCmdState(int state) { _cmdState = state; }

  // Creates the command by class name with the header's argument while the
  // header's arguments are current; a check header toggles first (and toggles
  // back when no command could be made). Answers the command, which owns itself
  // (it ends with RequestDelayedDestruction); null when the class is unknown or
  // what it made is not a command.
  virtual VekCommand* StartCommand();
  // The same without toggling: a check header passes its present check state.
  virtual VekCommand* ExecuteCommand();
  // Ends the header's command (StopCommandImpl).
  static void StopCommand(VekCommandHeader* header);
  // The last command the header made, while it is alive; else null.
  VekCommand* GetCommand() const;

  // Availability in the frame: a header starts available; the frame greys out
  // one that became unavailable (its command can still be started by a caller).
  void BecomeAvailable() { _available = 1; }
  void BecomeUnavailable() { _available = 0; }
  unsigned char IsAvailable() const { return _available; }

protected:
  // Requests the delayed destruction of the header's command when it is alive,
  // then sets the command state to 0. An active command is cancelled first
  // (state 0, Cancel announced).
  virtual void StopCommandImpl();

private:
  VekCommand* RunCommand(int checkState);
  void AnnounceActivate();
  void AnnounceActivateNow();
  static void OnIdleAnnouncement(VekCommand* command, int value, void* data);

  VekString _id, _loadName, _className, _resourceName, _frameworkName, _iconName, _helpRsc;
  VekUnicodeString _title;
  ActivateAnnouncement _announceWhen = AnnounceAtOnce;
  int _startCount = 0, _stopCount = 0;
  // Subscribed to the idle pass while an Activate announcement waits; made on first need.
  VekCommand* _idleAnnouncer = nullptr;
  bool _announcementWaits = false;
  void* _argument = nullptr;
  int _frameState = 0;
  int _behavior = 0;
  int _cmdState = 0;
  VekAfrCommandHeaderArgs* _arguments = nullptr;
  VekSysWeakRef* _command = nullptr;
  unsigned char _available = 1;
};

// Declares a header as the constructor does, with its resource and framework
// names. Answers the declared header (owned by the frame); null when the
// identifier is empty or declared already, or allocation fails.
VekCommandHeader* CreateCmdHdrArgs(const VekString& id, const VekString& loadName, const VekString& className,
                                   void* argument, const VekString& resourceName, const VekString& frameworkName,
                                   int state);
