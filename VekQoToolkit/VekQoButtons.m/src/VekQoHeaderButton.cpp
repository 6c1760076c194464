#include "VekQoHeaderButton.h"

#include "VekQoClassMacros.h"
#include "VekSysWeakRef.h"

VekQoImplementClass(VekQoHeaderButton, 1, VekQoButton, "VekNull")

namespace {
VekString Id(const VekUnicodeString& id) { return VekString(id.ConvertToChar()); }
bool IsCheck(const VekCommandHeader* h) { return h->GetBehavior() == 1; }
bool Runs(const VekCommandHeader* h) { return h->GetCmdState() != 0; }
// The header's command state as a control state.
unsigned int Mapped(const VekCommandHeader* h) {
  switch (h->GetCmdState()) {
    case 1:
    case 3: return 4;
    case 0:
    case 2: return 2;
    default: return 1;
  }
}
// A check header toggles its command off by starting it again.
void EndCommand(VekCommandHeader* h) {
  if (IsCheck(h))
    h->StartCommand();
  else
    VekCommandHeader::StopCommand(h);
}
}  // namespace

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

VekCommandHeader* VekQoHeaderButton::FindHeader() const {
  return _headerName.IsNull() ? nullptr : VekCommandHeader::GetHeaderFromList(Id(_headerName), 0);
}

VekCommandHeader* VekQoHeaderButton::Bound() const {
  return _header ? static_cast<VekCommandHeader*>(_header->GetComponent()) : nullptr;
}

void VekQoHeaderButton::Bind(VekCommandHeader* header) {
  if (_header) _header->Release();
  _header = header ? header->GetComponentWeakRef() : nullptr;
}

HRESULT VekQoHeaderButton::SetHeader(const VekUnicodeString& id) {
  if (id == _headerName) return E_FAIL;
  ReleaseHeader();
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(Id(id), 0);
  if (!header) return E_FAIL;
  _headerName = id;
  Bind(header);
  SetRscIDKey(id);
  if (FAILED(SetGraphicalContent(header->GetHelpRsc()))) {
    SetTitle(header->GetTitle());
    const VekUnicodeString icon = IsCheck(header) ? VekUnicodeString("I_IV_CheckBox")
                                                  : VekUnicodeString(header->GetIconName(0).CastToCharPtr());
    SetGraphicalContent(2, ImageContent, icon + VekUnicodeString(".png"), 8);
    SetGraphicalContent(4, ImageContent, icon + VekUnicodeString("_Active.png"), 8);
  }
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
    if (_header) RemoveHeaderCBs();
    Bind(header);
  }
  typedef void (VekQoHeaderButton::*Method)(const char*, void*, VekNotification*, void*, int);
  const struct {
    const char* event;
    Method method;
  } callbacks[kEvents] = {{VekCommandHeader::Activate(), &VekQoHeaderButton::CmdActivatedCB},
                          {VekCommandHeader::Cancel(), &VekQoHeaderButton::CmdCanceledCB},
                          {VekCommandHeader::Deactivate(), &VekQoHeaderButton::CmdDeactivatedCB},
                          {VekCommandHeader::Delete(), &VekQoHeaderButton::CmdDeletedCB},
                          {VekCommandHeader::CheckedEvt(), &VekQoHeaderButton::CmdCheckChanged},
                          {VekCommandHeader::HeaderDeleted(), &VekQoHeaderButton::CmdDeletedHdrCB}};
  for (int i = 0; i < kEvents; ++i)
    if (_callbackIds[i] == 0)
      _callbackIds[i] =
          AddCallback(header, callbacks[i].event, static_cast<VekSubscriberMethod>(callbacks[i].method), nullptr);
  return S_OK;
}

HRESULT VekQoHeaderButton::RemoveHeaderCBs() {
  if (!_header) return E_FAIL;
  // A header that died took its callbacks with it.
  VekCommandHeader* header = Bound();
  for (int& id : _callbackIds) {
    if (id != 0 && header) RemoveCallback(header, id);
    id = 0;
  }
  return S_OK;
}

HRESULT VekQoHeaderButton::ReleaseHeader() {
  RemoveHeaderCBs();
  _headerName = VekUnicodeString();
  Bind(nullptr);
  return S_OK;
}

void VekQoHeaderButton::BackFromHeader(unsigned char notify) {
  VekCommandHeader* header = FindHeader();
  const unsigned int state = header && IsCheck(header) && header->GetCmdState() == 3 ? 4 : 2;
  SetControlState(state, notify);
}

void VekQoHeaderButton::CmdActivatedCB(const char*, void*, VekNotification*, void*, int) { SetControlState(4, 0); }
void VekQoHeaderButton::CmdCanceledCB(const char*, void*, VekNotification*, void*, int) { BackFromHeader(1); }
void VekQoHeaderButton::CmdDeletedCB(const char*, void*, VekNotification*, void*, int) { BackFromHeader(1); }
void VekQoHeaderButton::CmdDeactivatedCB(const char*, void*, VekNotification*, void*, int) {}
void VekQoHeaderButton::CmdCheckChanged(const char*, void*, VekNotification*, void*, int) { BackFromHeader(0); }

void VekQoHeaderButton::CmdDeletedHdrCB(const char*, void*, VekNotification*, void*, int) {
  VekCommandHeader* header = FindHeader();
  if (header && Runs(header)) EndCommand(header);
  SetControlState(1, 0);
  ReleaseHeader();
}

// ---- state hooks -----------------------------------------------------------------

HRESULT VekQoHeaderButton::DidEnterInSelectionStateInternal() {
  AddHeaderCBs();
  VekCommandHeader* header = FindHeader();
  if (header && !Runs(header)) header->StartCommand();
  VekQoButton::DidEnterInSelectionStateInternal();
  return S_OK;
}

HRESULT VekQoHeaderButton::DidEnterInNormalStateInternal() {
  AddHeaderCBs();
  VekCommandHeader* header = FindHeader();
  if (header && Runs(header)) EndCommand(header);
  VekQoButton::DidEnterInNormalStateInternal();
  return S_OK;
}

HRESULT VekQoHeaderButton::DidEnterInDisabledStateInternal() {
  RemoveHeaderCBs();
  VekQoButton::DidEnterInDisabledStateInternal();
  return S_OK;
}

HRESULT VekQoHeaderButton::SleepInternal(int mode, unsigned char& notify) {
  if (VekCommandHeader* header = FindHeader()) SetControlState(Mapped(header), 0);
  return VekQoButton::SleepInternal(mode, notify);
}

// ---- presses ---------------------------------------------------------------------

void VekQoHeaderButton::PressCB(VekCommand*, VekNotification*, void*) { Highlight(1, 1); }

void VekQoHeaderButton::ReleaseCB(VekCommand*, VekNotification*, void*) {
  VekCommandHeader* header = FindHeader();
  if (!header) return;
  if (IsCheck(header))
    Select(IsSelected() ? 0 : 1, 1);
  else
    Select(Runs(header) ? 0 : 1, 1);
}

// ---- helpers the buttons do not use themselves ------------------------------------

VekCommandHeader* VekQoHeaderButton::GetHeader(const VekString& id) {
  return VekCommandHeader::GetHeaderFromList(id, 0);
}

HRESULT VekQoHeaderButton::StartCmdFromHeaderId(const VekString& id) {
  VekCommandHeader* header = GetHeader(id);
  if (!header || Runs(header)) return E_FAIL;
  return header->StartCommand() ? S_OK : E_FAIL;
}

HRESULT VekQoHeaderButton::StopCmdFromHeaderId(const VekString& id) {
  VekCommandHeader* header = GetHeader(id);
  if (!header || !Runs(header)) return E_FAIL;
  EndCommand(header);
  return S_OK;
}

HRESULT VekQoHeaderButton::GetControlStateFromHeader(VekCommandHeader* header, unsigned int& state) {
  if (!header) return E_FAIL;
  if (!IsCheck(header)) return S_FALSE;
  state = header->GetCmdState() == 3 ? 4 : 2;
  return S_OK;
}
