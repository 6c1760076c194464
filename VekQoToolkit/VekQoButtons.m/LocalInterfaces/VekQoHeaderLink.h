#pragma once
// How a header button is linked to its command header: the header found by
// its id, a weak reference to the header its callbacks are on (a header that
// goes takes its callbacks along, and is never touched afterwards), the
// callbacks' registration and removal, and what the buttons read of a header.
#include "VekCommandHeader.h"
#include "VekEventSubscriber.h"
#include "VekUnicodeString.h"

class VekSysWeakRef;

namespace VekQoHeaderLink {

// Behaviour 1: a check header.
bool IsCheck(const VekCommandHeader* header);
// Command state 0 means not running.
bool Runs(const VekCommandHeader* header);
// The command state as a control state: 1 or 3 Selected (4), 0 or 2 Normal
// (2), anything else Disabled (1).
unsigned int Mapped(const VekCommandHeader* header);

// Ends the header's command: StopCommand, or for a check header with
// `toggleCheck` a start, which toggles it off.
void EndCommand(VekCommandHeader* header, bool toggleCheck);
// The command of the header of that id started when it is idle, ended
// (EndCommand) when it runs; nothing without such a header.
void StartIfIdle(const VekUnicodeString& id);
void EndIfRunning(const VekUnicodeString& id, bool toggleCheck);
// E_FAIL when no header has that id or its command runs; else S_OK when the
// start made a command.
HRESULT StartById(const VekString& id);
// E_FAIL when no header has that id or its command does not run; else
// EndCommand, S_OK.
HRESULT StopById(const VekString& id, bool toggleCheck);
// E_FAIL for null; S_FALSE for a push header (state untouched); a check
// header: 4 when checked (command state 3), else 2.
HRESULT CheckControlState(const VekCommandHeader* header, unsigned int& state);

// The declared header of that id; null for none or an empty id.
VekCommandHeader* Find(const VekUnicodeString& id);
// The header `link` refers to, while it lives; null otherwise.
VekCommandHeader* Alive(const VekSysWeakRef* link);
// `link` refers to `header` from now on (to nothing for null).
void Bind(VekSysWeakRef*& link, VekCommandHeader* header);

struct HeaderCallback {
  const char* event;
  VekSubscriberMethod method;
};
// A header callback of a subscriber class.
template <class C>
HeaderCallback On(const char* event, void (C::*method)(const char*, void*, VekNotification*, void*, int)) {
  return HeaderCallback{event, static_cast<VekSubscriberMethod>(method)};
}
// Registers, on the header `link` refers to, each of the `count` callbacks
// whose id is still 0; nothing when the header is gone.
void Subscribe(VekEventSubscriber& subscriber, const VekSysWeakRef* link, const HeaderCallback* callbacks, int* ids,
               int count);
// E_FAIL when `link` refers to nothing; else every registered callback is
// removed and its id becomes 0; S_OK.
HRESULT Unsubscribe(VekEventSubscriber& subscriber, const VekSysWeakRef* link, int* ids, int count);

}  // namespace VekQoHeaderLink
