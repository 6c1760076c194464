/*
 * Ties a controller button to a command header found by its id. A release selects the button, and
 * entering the selected state starts the command; in the other direction the header's events
 * select or deselect the button. The running tests in StartIfIdle and EndIfRunning keep the two
 * directions from chasing each other. _headerName serves to look the header up, while _header, a
 * weak reference, is what the callbacks hang on.
 */
#include "VekQoControllerHeaderButton.h"

#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoHeaderLink.h"

VekQoImplementClass(VekQoControllerHeaderButton, 1, VekQoControllerButton, "VekNull")

using namespace VekQoHeaderLink;

namespace {
// A check header's command is stopped like any other.
constexpr bool kStopCheck = false;
}  // namespace

VekQoControllerHeaderButton::VekQoControllerHeaderButton(const VekUnicodeString& name,
                                                         const VekUnicodeString& headerId, const unsigned int& hand,
                                                         const unsigned int& button, VekCommandMode mode)
    : VekQoControllerButton(name, hand, button, mode) {
  SetHeader(headerId);
}

// The header goes first, so that its callbacks are removed while this object is still whole.
VekQoControllerHeaderButton::~VekQoControllerHeaderButton() {
  ReleaseHeader();
  RemoveAndDestroyAllGestureRecognizers();
}

// The id already in use is refused and changes nothing. An unknown id also fails, but by then the
// former header has been released and the button has none.
HRESULT VekQoControllerHeaderButton::SetHeader(const VekUnicodeString& id) {
  if (id == _headerName) return E_FAIL;
  ReleaseHeader();
  VekCommandHeader* header = Find(id);
  if (!header) return E_FAIL;
  _headerName = id;
  Bind(_header, header);
  VekQoButtonParts::SetHeaderIcons(this, VekUnicodeString(header->GetIconName(0).CastToCharPtr()));
  using B = VekQoControllerHeaderButton;
  // The position in this table is also the slot in _callbackIds that holds the callback's id.
  const HeaderCallback callbacks[kEvents] = {On(VekCommandHeader::Activate(), &B::CmdActivatedCB),
                                       On(VekCommandHeader::Cancel(), &B::CmdCanceledCB),
                                       On(VekCommandHeader::Deactivate(), &B::CmdDeactivatedCB),
                                       On(VekCommandHeader::Delete(), &B::CmdDeletedCB),
                                       On(VekCommandHeader::HeaderDeleted(), &B::CmdDeletedHdrCB)};
  Subscribe(*this, _header, callbacks, _callbackIds, kEvents);
  const unsigned int state = Mapped(header);
  // Command states 1 and 3 map to 4 and select, 0 and 2 map to 2 and deselect; other states map to
  // 1 and leave the selection alone.
  if (state == 4 || state == 2) Select(state == 4 ? 1 : 0, 1);
  return S_OK;
}

// Can be called again without harm: the second time _header is null. Unsubscribe needs the link,
// so it runs before Bind clears it.
HRESULT VekQoControllerHeaderButton::ReleaseHeader() {
  _headerName = VekUnicodeString();
  if (_header) {
    Unsubscribe(*this, _header, _callbackIds, kEvents);
    Bind(_header, nullptr);
  }
  return S_OK;
}

// ---- header events --------------------------------------------------------------

void VekQoControllerHeaderButton::CmdActivatedCB(const char*, void*, VekNotification*, void*, int) { Select(1, 1); }
void VekQoControllerHeaderButton::CmdCanceledCB(const char*, void*, VekNotification*, void*, int) { Select(0, 1); }
void VekQoControllerHeaderButton::CmdDeletedCB(const char*, void*, VekNotification*, void*, int) { Select(0, 1); }
// Deactivation is heard but leaves the selection as it is.
void VekQoControllerHeaderButton::CmdDeactivatedCB(const char*, void*, VekNotification*, void*, int) {}

void VekQoControllerHeaderButton::CmdDeletedHdrCB(const char*, void*, VekNotification*, void*, int) {
  // The command is looked up by _headerName, which ReleaseHeader clears, so it has to be ended
  // first.
  EndIfRunning(_headerName, kStopCheck);
  SetControlState(1, 0);
  ReleaseHeader();
}

// ---- presses and state entries ----------------------------------------------------

void VekQoControllerHeaderButton::ClickCB(VekCommand*, VekNotification*, void*) {}
void VekQoControllerHeaderButton::HoldCB(VekCommand*, VekNotification*, void*) {}
void VekQoControllerHeaderButton::PressCB(VekCommand*, VekNotification*, void*) {}
// A release selects and does not toggle; the cancel and delete events bring the button back.
void VekQoControllerHeaderButton::ReleaseCB(VekCommand*, VekNotification*, void*) { Select(1, 1); }

// When CmdActivatedCB caused the selection, the command already runs and StartIfIdle does not
// start it again.
HRESULT VekQoControllerHeaderButton::DidEnterInSelectionStateInternal() {
  StartIfIdle(_headerName);
  return S_OK;
}

HRESULT VekQoControllerHeaderButton::DidEnterInNormalStateInternal() {
  EndIfRunning(_headerName, kStopCheck);
  return S_OK;
}

// Disabling the button also ends its command.
HRESULT VekQoControllerHeaderButton::DidEnterInDisabledStateInternal() {
  EndIfRunning(_headerName, kStopCheck);
  return S_OK;
}

// ---- helpers the button does not use itself --------------------------------------

VekCommandHeader* VekQoControllerHeaderButton::GetHeader(const VekString& id) {
  return VekCommandHeader::GetHeaderFromList(id, 0);
}
// These two act on the id they are given, not on the header bound to the button.
HRESULT VekQoControllerHeaderButton::StartCmdFromHeaderId(const VekString& id) { return StartById(id); }
HRESULT VekQoControllerHeaderButton::StopCmdFromHeaderId(const VekString& id) {
  return StopById(id, kStopCheck);
}
