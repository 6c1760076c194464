/*
 * Couples a hand button to a command header, check headers included. SetHeader takes title and
 * icons from the header, subscribes to its events and copies its state; from then on entering the
 * selected or normal state starts or ends the command, and the events set the control state in
 * return. The header is known both by name and by weak reference, and AddHeaderCBs brings the two
 * together again when the name leads to another header. Callbacks go when the button is disabled
 * and come back at its next normal or selected state.
 */
#include "VekQoHeaderButton.h"

#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoHeaderLink.h"

VekQoImplementClass(VekQoHeaderButton, 1, VekQoButton, "VekNull")

using namespace VekQoHeaderLink;

// A check header's command ends with a start, which toggles it off.
constexpr bool kToggleCheck = true;

VekQoHeaderButton::VekQoHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId,
                                     const unsigned int& hand, const unsigned int& button,
                                     const QoButtonStyle& style)
    : VekQoButton(name, hand, button, style) {
  SetHeader(headerId);
}

VekQoHeaderButton::~VekQoHeaderButton() {
  ReleaseHeader();
  RemoveAndDestroyAllGestureRecognizers();
}

// Looks the header up afresh by name, whereas Bound gives the one the callbacks were put on; the
// two can differ.
VekCommandHeader* VekQoHeaderButton::FindHeader() const { return Find(_headerName); }
VekCommandHeader* VekQoHeaderButton::Bound() const { return Alive(_header); }
void VekQoHeaderButton::Bind(VekCommandHeader* header) { VekQoHeaderLink::Bind(_header, header); }

// Refuses the id already set. With an unknown id the former header is released before the failure,
// so the button ends up with none.
HRESULT VekQoHeaderButton::SetHeader(const VekUnicodeString& id) {
  if (id == _headerName) return E_FAIL;
  ReleaseHeader();
  VekCommandHeader* header = Find(id);
  if (!header) return E_FAIL;
  _headerName = id;
  Bind(header);
  SetRscIDKey(id);
  // The header's help resource is tried first; title and icons are set by hand when that fails. A
  // check header then gets a fixed check box icon in place of its own.
  if (FAILED(SetGraphicalContent(header->GetHelpRsc()))) {
    SetTitle(header->GetTitle());
    const VekUnicodeString icon = IsCheck(header) ? VekUnicodeString("I_IV_CheckBox")
                                                  : VekUnicodeString(header->GetIconName(0).CastToCharPtr());
    VekQoButtonParts::SetHeaderIcons(this, icon);
  }
  // Needs _headerName, which it looks the header up by. The control state follows it, so that a
  // command started or ended by that change is already listened to.
  AddHeaderCBs();
  SetControlState(Mapped(header), 1);
  return S_OK;
}

// ---- callbacks on the header ----------------------------------------------------

HRESULT VekQoHeaderButton::AddHeaderCBs() {
  VekCommandHeader* header = FindHeader();
  if (!header) return E_FAIL;
  // The id now names another header (the bound one went): follow it.
  if (header != Bound()) {
    // Besides removing the callbacks this sets the stored ids to 0, without which Subscribe would
    // skip the new header.
    if (_header) RemoveHeaderCBs();
    Bind(header);
  }
  using B = VekQoHeaderButton;
  const HeaderCallback callbacks[kEvents] = {On(VekCommandHeader::Activate(), &B::CmdActivatedCB),
                                       On(VekCommandHeader::Cancel(), &B::CmdCanceledCB),
                                       On(VekCommandHeader::Deactivate(), &B::CmdDeactivatedCB),
                                       On(VekCommandHeader::Delete(), &B::CmdDeletedCB),
                                       On(VekCommandHeader::CheckedEvt(), &B::CmdCheckChanged),
                                       On(VekCommandHeader::HeaderDeleted(), &B::CmdDeletedHdrCB)};
  Subscribe(*this, _header, callbacks, _callbackIds, kEvents);
  return S_OK;
}

HRESULT VekQoHeaderButton::RemoveHeaderCBs() { return Unsubscribe(*this, _header, _callbackIds, kEvents); }

// The callbacks are removed while the link still exists. With no header bound, the E_FAIL of that
// step is ignored.
HRESULT VekQoHeaderButton::ReleaseHeader() {
  RemoveHeaderCBs();
  _headerName = VekUnicodeString();
  Bind(nullptr);
  return S_OK;
}

void VekQoHeaderButton::BackFromHeader(unsigned char notify) {
  VekCommandHeader* header = FindHeader();
  // A check header whose command state is 3 keeps the button selected; everything else, a header
  // no longer found included, gives normal.
  const unsigned int state = header && IsCheck(header) && header->GetCmdState() == 3 ? 4 : 2;
  SetControlState(state, notify);
}

// Follows the header without notifying, while a cancel or delete does notify.
void VekQoHeaderButton::CmdActivatedCB(const char*, void*, VekNotification*, void*, int) { SetControlState(4, 0); }
void VekQoHeaderButton::CmdCanceledCB(const char*, void*, VekNotification*, void*, int) { BackFromHeader(1); }
void VekQoHeaderButton::CmdDeletedCB(const char*, void*, VekNotification*, void*, int) { BackFromHeader(1); }
void VekQoHeaderButton::CmdDeactivatedCB(const char*, void*, VekNotification*, void*, int) {}
void VekQoHeaderButton::CmdCheckChanged(const char*, void*, VekNotification*, void*, int) { BackFromHeader(0); }

void VekQoHeaderButton::CmdDeletedHdrCB(const char*, void*, VekNotification*, void*, int) {
  VekCommandHeader* header = FindHeader();
  // Comes before ReleaseHeader because the header is found by the name that call clears.
  if (header && Runs(header)) EndCommand(header, kToggleCheck);
  SetControlState(1, 0);
  ReleaseHeader();
}

// ---- state hooks -----------------------------------------------------------------

HRESULT VekQoHeaderButton::DidEnterInSelectionStateInternal() {
  // The callbacks come first: a button back from Disabled has none, and the start below raises
  // events it should hear.
  AddHeaderCBs();
  VekCommandHeader* header = FindHeader();
  // When the header's own activation led here, the command runs already and must not be started
  // again.
  if (header && !Runs(header)) header->StartCommand();
  VekQoButton::DidEnterInSelectionStateInternal();
  return S_OK;
}

HRESULT VekQoHeaderButton::DidEnterInNormalStateInternal() {
  AddHeaderCBs();
  VekCommandHeader* header = FindHeader();
  // For a check header, ending means one more start, which toggles it off; for the others it is a
  // stop.
  if (header && Runs(header)) EndCommand(header, kToggleCheck);
  VekQoButton::DidEnterInNormalStateInternal();
  return S_OK;
}

// The callbacks go but the command is left running; its events no longer reach the button until
// the next normal or selected state.
HRESULT VekQoHeaderButton::DidEnterInDisabledStateInternal() {
  RemoveHeaderCBs();
  VekQoButton::DidEnterInDisabledStateInternal();
  return S_OK;
}

HRESULT VekQoHeaderButton::SleepInternal(int mode, unsigned char& notify) {
  // Takes the state from the command again, unnotified, to catch up with events missed while the
  // callbacks were off.
  if (VekCommandHeader* header = FindHeader()) SetControlState(Mapped(header), 0);
  return VekQoButton::SleepInternal(mode, notify);
}

// ---- presses ---------------------------------------------------------------------

void VekQoHeaderButton::PressCB(VekCommand*, VekNotification*, void*) { Highlight(1, 1); }

void VekQoHeaderButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  VekCommandHeader* header = FindHeader();
  if (!header) return;
  // A check header flips what the button shows, the others what the command does: if it runs, the
  // release deselects, and entering normal ends it.
  if (IsCheck(header))
    Select(IsSelected() ? 0 : 1, 1);
  else
    Select(Runs(header) ? 0 : 1, 1);
}

// ---- helpers the buttons do not use themselves ------------------------------------

VekCommandHeader* VekQoHeaderButton::GetHeader(const VekString& id) {
  return VekCommandHeader::GetHeaderFromList(id, 0);
}

HRESULT VekQoHeaderButton::StartCmdFromHeaderId(const VekString& id) { return StartById(id); }
HRESULT VekQoHeaderButton::StopCmdFromHeaderId(const VekString& id) { return StopById(id, kToggleCheck); }

HRESULT VekQoHeaderButton::GetControlStateFromHeader(VekCommandHeader* header, unsigned int& state) {
  return CheckControlState(header, state);
}
