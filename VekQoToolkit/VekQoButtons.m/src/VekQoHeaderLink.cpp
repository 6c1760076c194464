/*
 * Shared ground between the header buttons and their command headers: lookup by id, starting and
 * ending commands, turning command states into control states, and event subscriptions. Callers
 * own the weak reference and the array of callback ids that they pass in; nothing is stored here.
 */
#include "VekQoHeaderLink.h"

#include "VekSysWeakRef.h"

namespace VekQoHeaderLink {

bool IsCheck(const VekCommandHeader* header) { return header->GetBehavior() == 1; }
// State 2 counts as running too, although Mapped shows it as normal.
bool Runs(const VekCommandHeader* header) { return header->GetCmdState() != 0; }

unsigned int Mapped(const VekCommandHeader* header) {
  switch (header->GetCmdState()) {
    case 1:
    case 3: return 4;
    case 0:
    case 2: return 2;
    default: return 1;
  }
}

void EndCommand(VekCommandHeader* header, bool toggleCheck) {
  if (toggleCheck && IsCheck(header))
    header->StartCommand();
  else
    VekCommandHeader::StopCommand(header);
}

void StartIfIdle(const VekUnicodeString& id) {
  if (VekCommandHeader* header = Find(id); header && !Runs(header)) header->StartCommand();
}

void EndIfRunning(const VekUnicodeString& id, bool toggleCheck) {
  if (VekCommandHeader* header = Find(id); header && Runs(header)) EndCommand(header, toggleCheck);
}

HRESULT StartById(const VekString& id) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (!header || Runs(header)) return E_FAIL;
  // StartCommand is read as true for success here, not as an HRESULT.
  return header->StartCommand() ? S_OK : E_FAIL;
}

HRESULT StopById(const VekString& id, bool toggleCheck) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (!header || !Runs(header)) return E_FAIL;
  EndCommand(header, toggleCheck);
  return S_OK;
}

// Compare the result with S_OK: S_FALSE, for a header that is no check header, passes SUCCEEDED
// too, yet leaves state unset.
HRESULT CheckControlState(const VekCommandHeader* header, unsigned int& state) {
  if (!header) return E_FAIL;
  if (!IsCheck(header)) return S_FALSE;
  state = header->GetCmdState() == 3 ? 4 : 2;
  return S_OK;
}

VekCommandHeader* Find(const VekUnicodeString& id) {
  return id.IsNull() ? nullptr : VekCommandHeader::GetHeaderFromList(VekString(id.ConvertToChar()), 0);
}

// Callers must expect null, either without a link or when the link gives no component.
VekCommandHeader* Alive(const VekSysWeakRef* link) {
  return link ? static_cast<VekCommandHeader*>(link->GetComponent()) : nullptr;
}

// Releases the reference held before and takes over the one on the new header, so link must be
// null or owned by the caller.
void Bind(VekSysWeakRef*& link, VekCommandHeader* header) {
  if (link) link->Release();
  link = header ? header->GetComponentWeakRef() : nullptr;
}

void Subscribe(VekEventSubscriber& subscriber, const VekSysWeakRef* link, const HeaderCallback* callbacks, int* ids,
               int count) {
  VekCommandHeader* header = Alive(link);
  if (!header) return;
  // An id of 0 marks a free slot, so a repeated call adds only what is lacking.
  for (int i = 0; i < count; ++i)
    if (ids[i] == 0) ids[i] = subscriber.AddCallback(header, callbacks[i].event, callbacks[i].method, nullptr);
}

HRESULT Unsubscribe(VekEventSubscriber& subscriber, const VekSysWeakRef* link, int* ids, int count) {
  if (!link) return E_FAIL;
  VekCommandHeader* header = Alive(link);
  for (int i = 0; i < count; ++i) {
    if (ids[i] != 0 && header) subscriber.RemoveCallback(header, ids[i]);
    // Cleared even when the header is gone; otherwise Subscribe would take the slot as used for
    // the next header.
    ids[i] = 0;
  }
  return S_OK;
}

}  // namespace VekQoHeaderLink
