/*
 * Ties a pad button to a command header, so that selecting it starts the command and leaving the
 * selection ends it. SetHeader finds the header by id, takes its title and icons, and subscribes
 * to its events; these set the control state when the command starts, ends or changes availability
 * elsewhere. In the other direction ReleaseCB changes the selection, and the DidEnterIn methods
 * start or end the command. They act on a command that is idle or running respectively, which
 * keeps the two directions from starting it twice.
 */
#include "VekQoAnalogHeaderButton.h"

#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoButtonParts.h"
#include "VekQoClassMacros.h"
#include "VekQoHeaderLink.h"

VekQoImplementClass(VekQoAnalogHeaderButton, 1, VekQoAnalogButton, "VekNull")

using namespace VekQoHeaderLink;

namespace {
// A check header's command is stopped like any other.
constexpr bool kStopCheck = false;
}  // namespace

VekQoAnalogHeaderButton::VekQoAnalogHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId,
                                                 const unsigned int& hand, const unsigned int& button,
                                                 VekCommandMode mode, QoButtonBehavior behaviour)
    : VekQoAnalogButton(name, mode), _behaviour(behaviour) {
  // The base constructor used above wires nothing, so the recognizer is made from this call.
  SetInteractorID(hand, button);
  SetHeader(headerId);
}

// The header's callbacks go first, while the object they would call is still whole.
VekQoAnalogHeaderButton::~VekQoAnalogHeaderButton() {
  ReleaseHeader();
  RemoveAndDestroyAllGestureRecognizers();
}

HRESULT VekQoAnalogHeaderButton::OnInteractorIDChangedCB(const unsigned int&, const unsigned int& button) {
  if (button == 0xFFFFFFFFu) return E_FAIL;
  VekQoButtonParts::Wire<VekIVButtonReleaseGestureRecognizer>(
      this, "_AnalogHeaderButton_internalRelease", button,
      static_cast<VekCommandMethod>(&VekQoAnalogHeaderButton::ReleaseCB));
  return S_OK;
}

HRESULT VekQoAnalogHeaderButton::SetHeader(const VekUnicodeString& id) {
  if (id == _headerName) return E_FAIL;
  // The old link is given up before the new id is looked up: an unknown id returns E_FAIL and
  // leaves the button without a header. The id already set is refused above and keeps its link.
  ReleaseHeader();
  VekCommandHeader* header = Find(id);
  if (!header) return E_FAIL;
  _headerName = id;
  Bind(_header, header);
  SetTitle(header->GetTitle());
  VekQoButtonParts::SetHeaderIcons(this, VekUnicodeString(header->GetIconName(0).CastToCharPtr()));
  using B = VekQoAnalogHeaderButton;
  // A callback's position here is the position of its id in _callbackIds, and kEvents is the
  // length of both, so a new event needs a larger kEvents.
  const HeaderCallback callbacks[kEvents] = {On(VekCommandHeader::Activate(), &B::CmdActivatedCB),
                                       On(VekCommandHeader::Cancel(), &B::CmdCanceledCB),
                                       On(VekCommandHeader::Deactivate(), &B::CmdDeactivatedCB),
                                       On(VekCommandHeader::Delete(), &B::CmdDeletedCB),
                                       On(VekCommandHeader::CommandFailed(), &B::CmdFailedCB),
                                       On(VekCommandHeader::BecomeAvailableEvent(), &B::CmdAvailableCB),
                                       On(VekCommandHeader::BecomeUnavailableEvent(), &B::CmdUnavailableCB),
                                       On(VekCommandHeader::HeaderDeleted(), &B::CmdDeletedHdrCB)};
  // Works on the header `_header` refers to, so Bind has to come first.
  Subscribe(*this, _header, callbacks, _callbackIds, kEvents);
  const unsigned int state = Mapped(header);
  // A Selected state comes from command state 1 or 3, which counts as running, so StartIfIdle
  // would not start the command again. A header mapped to Disabled leaves the button's state as it
  // is.
  if (state == 4 || state == 2) SetControlState(state, 1);
  return S_OK;
}

HRESULT VekQoAnalogHeaderButton::ReleaseHeader() {
  if (_header) {
    // Must precede Bind: once the link refers to nothing, the header to unsubscribe from can no
    // longer be found.
    Unsubscribe(*this, _header, _callbackIds, kEvents);
    Bind(_header, nullptr);
  }
  // With the name emptied, SetHeader accepts the same id again.
  _headerName = VekUnicodeString();
  return S_OK;
}

// ---- header events --------------------------------------------------------------

void VekQoAnalogHeaderButton::CmdActivatedCB(const char*, void*, VekNotification*, void*, int) {
  SetControlState(4, 1);
}
void VekQoAnalogHeaderButton::CmdCanceledCB(const char*, void*, VekNotification*, void*, int) {
  SetControlState(2, 1);
}
void VekQoAnalogHeaderButton::CmdDeletedCB(const char*, void*, VekNotification*, void*, int) {
  SetControlState(2, 1);
}
void VekQoAnalogHeaderButton::CmdFailedCB(const char*, void*, VekNotification*, void*, int) {
  SetControlState(2, 1);
}
// A deactivated command leaves the button's state as it is.
void VekQoAnalogHeaderButton::CmdDeactivatedCB(const char*, void*, VekNotification*, void*, int) {}

void VekQoAnalogHeaderButton::CmdAvailableCB(const char*, void*, VekNotification*, void*, int) {
  VekCommandHeader* header = Find(_headerName);
  // Selected is restored for a checked check header alone; a push header comes back as Normal.
  SetControlState(header && IsCheck(header) && header->GetCmdState() == 3 ? 4 : 2, 0);
}

void VekQoAnalogHeaderButton::CmdUnavailableCB(const char*, void*, VekNotification*, void*, int) {
  EndIfRunning(_headerName, kStopCheck);
  SetControlState(1, 0);
}

void VekQoAnalogHeaderButton::CmdDeletedHdrCB(const char* event, void* header, VekNotification* notification,
                                              void* data, int id) {
  // The command is ended through _headerName, which ReleaseHeader empties, so this order matters.
  CmdUnavailableCB(event, header, notification, data, id);
  ReleaseHeader();
}

// ---- release and state entries --------------------------------------------------

void VekQoAnalogHeaderButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  VekCommandHeader* header = Alive(_header);
  if (GetControlState() == 1 || !header) return;
  const bool toggles = IsCheck(header) || _behaviour == Toggle;
  // A check header or the Toggle behaviour flips the selection. Otherwise a release asks for
  // Selected each time, and the button returns to Normal through the header's events.
  Select(toggles ? (IsSelected() ? 0 : 1) : 1, 1);
}

HRESULT VekQoAnalogHeaderButton::DidEnterInSelectionStateInternal() {
  StartIfIdle(_headerName);
  return S_OK;
}

HRESULT VekQoAnalogHeaderButton::DidEnterInNormalStateInternal() {
  // After a cancel or failure event the command may be over already; EndIfRunning then does
  // nothing.
  EndIfRunning(_headerName, kStopCheck);
  return S_OK;
}

HRESULT VekQoAnalogHeaderButton::DidEnterInDisabledStateInternal() {
  EndIfRunning(_headerName, kStopCheck);
  return S_OK;
}

// ---- helpers the button does not use itself --------------------------------------

VekCommandHeader* VekQoAnalogHeaderButton::GetHeader(const VekString& id) {
  return VekCommandHeader::GetHeaderFromList(id, 0);
}
HRESULT VekQoAnalogHeaderButton::GetControlStateFromHeader(VekCommandHeader* header, unsigned int& state) {
  return CheckControlState(header, state);
}
HRESULT VekQoAnalogHeaderButton::StartCmdFromHeaderId(const VekString& id) { return StartById(id); }
HRESULT VekQoAnalogHeaderButton::StopCmdFromHeaderId(const VekString& id) { return StopById(id, kStopCheck); }
