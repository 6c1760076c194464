#pragma once
// A push or check button that mirrors a command header of the application
// (found by its id in the frame's list). Selecting it starts the header's
// command; releasing it while a push header's command runs deselects it and
// stops the command; a check header toggles. The header's events drive the
// control state back: Activate makes it exactly Selected, Cancel and Delete
// (and CheckedEvt, silently) Normal, or Selected for a checked check header;
// HeaderDeleted leaves it Disabled and unbound. Command state to control
// state: 1 or 3 Selected, 0 or 2 Normal, anything else Disabled.
//
// Title and icons come from the header's help catalog (see
// VekQoAbstractButton::SetGraphicalContent); when it gives nothing, the
// header's title and its icon (the check box "I_IV_CheckBox" for a check
// header) as "<icon>.png" (Normal) and "<icon>_Active.png" (Selected).
//
// The header is not held (only a weak reference says which one the callbacks
// are on): it is looked up by its id whenever it is used, so a header that
// went away (while the button was Disabled and not listening, say) is never
// touched. The header callbacks are registered while the button is Normal or
// Selected and removed when it becomes Disabled.
#include "VekCommandHeader.h"
#include "VekQoButton.h"

class VekSysWeakRef;

class VekQoHeaderButton : public VekQoButton {
  VekDeclareClass;
  VekQoHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId, const unsigned int& hand,
                    const unsigned int& button, const QoButtonStyle& style);
  ~VekQoHeaderButton() override;

  VekUnicodeString HeaderName() const { return _headerName; }
  // E_FAIL for the current id (nothing changes). Otherwise the old binding
  // goes first; E_FAIL when no header has that id (the button keeps its look
  // and state, bound to nothing); else S_OK, bound, in the header's state.
  HRESULT SetHeader(const VekUnicodeString& id);

protected:
  void PressCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  HRESULT DidEnterInSelectionStateInternal() override;
  HRESULT DidEnterInNormalStateInternal() override;
  HRESULT DidEnterInDisabledStateInternal() override;

  // The six header callbacks not yet registered, on the bound header (when
  // the header of the bound id is another one now, the button follows it);
  // E_FAIL without header.
  HRESULT AddHeaderCBs();
  // E_FAIL without header; every registered callback removed.
  HRESULT RemoveHeaderCBs();
  // Callbacks removed, id emptied, header dropped; S_OK.
  HRESULT ReleaseHeader();
  VekCommandHeader* GetHeader(const VekString& id);
  // E_FAIL when no header has that id or its command runs (does not run);
  // start: S_OK when a command was made.
  HRESULT StartCmdFromHeaderId(const VekString& id);
  HRESULT StopCmdFromHeaderId(const VekString& id);

  // Header events, as (event, header, notification, data, callback id).
  void CmdActivatedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdCanceledCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeletedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeactivatedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdCheckChanged(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeletedHdrCB(const char* event, void* header, VekNotification* notification, void* data, int id);

private:
  // E_FAIL for null; S_FALSE for a push header; a check header: 4 when checked, else 2.
  HRESULT GetControlStateFromHeader(VekCommandHeader* header, unsigned int& state);
  // The header of the bound id, alive; null when none.
  VekCommandHeader* FindHeader() const;
  // The header the callbacks are on, while it lives.
  VekCommandHeader* Bound() const;
  void Bind(VekCommandHeader* header);
  // Cancel, Delete and CheckedEvt: Normal, or Selected for a checked check header.
  void BackFromHeader(unsigned char notify);

  enum { kActivate, kCancel, kDeactivate, kDelete, kChecked, kHeaderDeleted, kEvents };
  VekUnicodeString _headerName;
  // Weak: the header the callbacks are registered on.
  VekSysWeakRef* _header = nullptr;
  int _callbackIds[kEvents] = {};
};
