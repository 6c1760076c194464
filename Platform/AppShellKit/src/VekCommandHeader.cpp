/*
 * Declares command headers, finds them, and runs, stops and announces the command each one names.
 * Two process-wide tables carry the state: the declared list, which owns a reference to each
 * entry, and the set of live headers, which owns nothing. StartCommand settles the check state,
 * has RunCommand make the object by class name, then announces Activate at once or through an idle
 * callback; StopCommand cancels an active command and requests its destruction. The header holds
 * its command by a weak reference, so later uses go through GetCommand, which answers null once
 * the command has died.
 */
#include "VekCommandHeader.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

#include "VekApplication.h"
#include "VekCurrentArguments.h"
#include "VekEventSubscriber.h"
#include "VekFillDictionary.h"
#include "VekIAfrCommandHeaderFactory.h"
#include "VekSysWeakRef.h"

VekImplementClass(VekCommandHeader, VekBaseUnknown)

const IID IID_VekIAfrCommandHeaderFactory = {
    0x5C1D7A20, 0x41F3, 0x4B6E, {0x9A, 0x0D, 0x56, 0x65, 0x6B, 0x41, 0x66, 0x72}};
VekImplementInterface(VekIAfrCommandHeaderFactory, VekBaseUnknown, IID_VekIAfrCommandHeaderFactory)

namespace {
// The frame's declared headers, one reference each, kept until the process ends.
std::vector<VekCommandHeader*>& Declared() {
  // The vector is allocated and not deleted, so a header destroyed during static destruction can
  // still take itself out of it.
  static auto* headers = new std::vector<VekCommandHeader*>();
  return *headers;
}
// Every header alive, declared or not.
std::set<const void*>& Alive() {
  static auto* headers = new std::set<const void*>();
  return *headers;
}
}  // namespace

VekCommandHeader::VekCommandHeader() { Alive().insert(this); }

VekCommandHeader::VekCommandHeader(const VekString& id, const VekString& loadName, const VekString& className,
                                   void* argument, int state)
    : _id(id), _loadName(loadName), _className(className), _argument(argument), _frameState(state) {
  Alive().insert(this);
  // With an empty or taken identifier the object is still alive for its creator, but the frame
  // takes no reference and lookups by identifier do not find it.
  if (!_id.IsNull() && !GetHeaderFromList(_id)) {
    AddRef();
    Declared().push_back(this);
  }
}

VekCommandHeader::~VekCommandHeader() {
  VekEventSubscriber::ForgetPublisher(this);
  if (_idleAnnouncer) _idleAnnouncer->Release();  // a dying command leaves the idle pass
  Alive().erase(this);
  std::erase(Declared(), this);
  if (_arguments) _arguments->Release();
  if (_command) _command->Release();
}

VekCommandHeader* VekCommandHeader::GetHeaderFromList(const VekString& id, int) {
  if (id.IsNull()) return nullptr;
  for (VekCommandHeader* h : Declared())
    if (h->_id == id) return h;
  return nullptr;
}

// The pointer is compared with known addresses and not read through, so it may point to any
// object, even one already destroyed.
VekCommandHeader* VekCommandHeader::GetHeaderFromPointer(const void* pointer) {
  if (!pointer || !Alive().count(pointer)) return nullptr;
  return static_cast<VekCommandHeader*>(const_cast<void*>(pointer));
}

int VekCommandHeader::ListHeaders(VekListPtr<VekCommandHeader>& headers) {
  for (VekCommandHeader* h : Declared()) headers.Append(h);
  return static_cast<int>(Declared().size());
}

void VekCommandHeader::SetArguments(VekAfrCommandHeaderArgs* arguments) {
  // Taken before the old reference is dropped, so that setting the same list again does not
  // destroy it.
  if (arguments) arguments->AddRef();
  if (_arguments) _arguments->Release();
  _arguments = arguments;
}

VekCommand* VekCommandHeader::GetCommand() const {
  VekBaseUnknown* c = _command ? _command->GetComponent() : nullptr;
  // The cast holds because RunCommand stores a weak reference only to objects that passed its
  // VekCommand check.
  return static_cast<VekCommand*>(c);
}

VekCommand* VekCommandHeader::RunCommand(int checkState) {
  VekAfrCommandHeaderArgs* args = _arguments;
  VekAfrCommandHeaderArgs* withCheck = nullptr;
  // A negative checkState means none. The list built here is a copy, so the header's own does not
  // grow with each start: own arguments A and B with checkState 1 give A, B, VekAfrCheckState = 1.
  if (checkState >= 0) {
    // A check header's commands learn the check state after the header's own arguments.
    withCheck = new (std::nothrow) VekAfrCommandHeaderArgs();
    if (!withCheck) return nullptr;
    VekAfrCommandHeaderArg arg;
    for (int i = 1; _arguments && _arguments->GetArg(i, arg); ++i) withCheck->AddArg(arg);
    VekBoxedValue* state = new (std::nothrow) VekBoxedValue(checkState);
    if (!state) {
      withCheck->Release();
      return nullptr;
    }
    withCheck->AddArg("VekAfrCheckState", state);
    state->Release();
    args = withCheck;
  }
  VekBaseUnknown* made = nullptr;
  {
    // Current only inside this block, so the list is off the stack before withCheck is released
    // below.
    VekCurrentArguments current(args);
    made = VekCreateObjectByName(_className.CastToCharPtr(), _argument);
  }
  if (withCheck) withCheck->Release();
  if (made && !made->IsAKindOf("VekCommand")) {
    made->Release();
    made = nullptr;
  }
  VekCommand* command = static_cast<VekCommand*>(made);
  if (command) {
    // A new run ends the previous command still alive, as a stop would: once the header forgets it,
    // nothing would ever destroy it.
    VekCommand* previous = GetCommand();
    if (previous && previous != command) {
      if (previous->IsActivated()) previous->Cancel(nullptr, nullptr);
      previous->RequestDelayedDestruction();
    }
    if (_command) _command->Release();
    // Weak, because the command owns itself and the header must not keep it alive.
    _command = command->GetComponentWeakRef();
  }
  return command;
}

VekCommand* VekCommandHeader::StartCommand() {
  AddRef();  // the command may drop the last outside reference to its header
  ++_startCount;
  VekCommand* command = nullptr;
  bool running = false;
  if (_behavior == 1) {
    int previous = _cmdState;
    int checked = previous == 0 ? 1 : 0;
    // Set before the command is made, so that its constructor already finds the new state in the
    // header. State 0 gives 3 and the argument 1; any other state gives 0 and the argument 0. A
    // failed creation puts the previous value back.
    _cmdState = checked ? 3 : 0;
    command = RunCommand(checked);
    if (!command) _cmdState = previous;
    running = command && checked;
  } else {
    command = RunCommand(-1);
    running = command != nullptr;
  }
  if (running) AnnounceActivate();
  Release();
  return command;
}

const char* VekCommandHeader::Activate() { return "Activate"; }
const char* VekCommandHeader::Cancel() { return "Cancel"; }
const char* VekCommandHeader::Deactivate() { return "Deactivate"; }
const char* VekCommandHeader::Delete() { return "Delete"; }
const char* VekCommandHeader::CheckedEvt() { return "CheckedEvt"; }
const char* VekCommandHeader::HeaderDeleted() { return "HeaderDeleted"; }
const char* VekCommandHeader::CommandFailed() { return "CommandFailed"; }
// The suffix keeps this name apart from BecomeAvailable(), which sets the flag and announces
// nothing.
const char* VekCommandHeader::BecomeAvailableEvent() { return "BecomeAvailableEvent"; }
const char* VekCommandHeader::BecomeUnavailableEvent() { return "BecomeUnavailableEvent"; }

int VekCommandHeader::Announce(const char* event) {
  return VekEventSubscriber::DispatchCallbacks(this, event, nullptr);
}

void VekCommandHeader::AnnounceActivate() {
  VekApplication* app = VekApplication::MainApplication();
  if (_announceWhen != AnnounceAtNextIdle || !app) {
    AnnounceActivateNow();
    return;
  }
  // The callback already queued announces once for all the starts made before it runs.
  if (_announcementWaits) return;
  if (!_idleAnnouncer) _idleAnnouncer = new (std::nothrow) VekCommand(nullptr, "VekCommandHeaderAnnouncer");
  // Without the announcer the event is not lost: it goes out now.
  if (!_idleAnnouncer || app->Subscribe(2, _idleAnnouncer, &OnIdleAnnouncement, this) != 0) {
    AnnounceActivateNow();
    return;
  }
  _announcementWaits = true;
}

void VekCommandHeader::OnIdleAnnouncement(VekCommand* command, int, void* data) {
  if (VekApplication* app = VekApplication::MainApplication()) app->RemoveSubscribe(2, command);
  auto* header = static_cast<VekCommandHeader*>(data);
  // Cleared before announcing, so that a subscriber that starts the header again can queue a new
  // announcement.
  header->_announcementWaits = false;
  header->AnnounceActivateNow();
}

void VekCommandHeader::AnnounceActivateNow() {
  // A push header's command that asked to be active becomes so with the announcement.
  VekCommand* command = GetCommand();
  // Activation comes before the event, so subscribers find the command active and the state 1.
  // After an idle wait the command may be gone; the event then goes out alone.
  if (_behavior != 1 && command && command->GetRequestedStatus() == 1 && !command->IsActivated()) {
    command->Activate(nullptr, nullptr);
    _cmdState = 1;
  }
  Announce(Activate());
}

HRESULT VekCommandHeader::DeleteHeader(const VekString& id) {
  VekCommandHeader* header = GetHeaderFromList(id);
  if (!header) return E_FAIL;
  header->Announce(HeaderDeleted());
  // A subscriber may have deleted it in the meantime.
  if (std::find(Declared().begin(), Declared().end(), header) == Declared().end()) return S_OK;
  // Unlisted before the release, so the identifier is free again even when someone else keeps the
  // header alive.
  std::erase(Declared(), header);
  header->Release();
  return S_OK;
}

// Counts no start and announces nothing. A check header in state 3 passes 1, in state 0 it passes
// 0.
VekCommand* VekCommandHeader::ExecuteCommand() {
  AddRef();
  VekCommand* command = RunCommand(_behavior == 1 ? (_cmdState == 0 ? 0 : 1) : -1);
  Release();
  return command;
}

void VekCommandHeader::StopCommand(VekCommandHeader* header) {
  if (!header) return;
  ++header->_stopCount;
  header->StopCommandImpl();
}

void VekCommandHeader::StopCommandImpl() {
  if (VekCommand* command = GetCommand()) {
    // An active command is cancelled before it goes, so that it can undo what its activation did.
    if (command->IsActivated()) {
      // Cancel and its subscribers may release the header or destroy the command: the extra
      // reference keeps this object until the end, and GetCommand is asked again below.
      AddRef();
      command->Cancel(nullptr, nullptr);
      _cmdState = 0;
      Announce(Cancel());
      command = GetCommand();
      if (command) command->RequestDelayedDestruction();
      Release();
      return;
    }
    command->RequestDelayedDestruction();
  }
  _cmdState = 0;
}

VekCommandHeader* CreateCmdHdrArgs(const VekString& id, const VekString& loadName, const VekString& className,
                                   void* argument, const VekString& resourceName, const VekString& frameworkName,
                                   int state) {
  if (id.IsNull() || VekCommandHeader::GetHeaderFromList(id)) return nullptr;
  VekCommandHeader* header = new (std::nothrow) VekCommandHeader(id, loadName, className, argument, state);
  if (!header) return nullptr;
  header->SetResourceName(resourceName);
  header->SetFrameworkName(frameworkName);
  VekCommandHeader* declared = VekCommandHeader::GetHeaderFromList(id);
  header->Release();  // the frame holds its own reference
  return declared == header ? declared : nullptr;
}
