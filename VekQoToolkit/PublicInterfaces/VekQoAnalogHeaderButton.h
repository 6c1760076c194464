#pragma once
// An analog-pad button that follows a command header of the application
// (found by its id). It takes the header's title and its icon, as
// "<icon>.png" (Normal) and "<icon>_Active.png" (Selected). Only the release
// of the pad button is watched (recognizer "_AnalogHeaderButton_internalRelease";
// pressing does not highlight): it selects the button, or toggles it on a
// check header or with the toggling behaviour; nothing while the button is
// exactly Disabled (1). Selecting it starts the header's command when idle;
// becoming Normal or Disabled stops it when it runs.
//
// The header's events drive the control state back: Activate Selected;
// Cancel, Delete and CommandFailed Normal; BecomeAvailableEvent Normal, or
// Selected for a checked check header, silently; BecomeUnavailableEvent
// stops a running command and leaves the button exactly Disabled, silently;
// HeaderDeleted does the same and unbinds the button. Its eight callbacks are
// registered once, by SetHeader. The header is not held: a header that went
// is never touched.
#include "VekCommandHeader.h"
#include "VekQoAnalogButton.h"

class VekSysWeakRef;

class VekQoAnalogHeaderButton : public VekQoAnalogButton {
  VekDeclareClass;
  // 1 toggles the selection at every release, whatever the header; any other
  // value follows the header (a push header is only ever selected by a release).
  enum QoButtonBehavior : int { FollowHeader = 0, Toggle = 1 };

  VekQoAnalogHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId, const unsigned int& hand,
                          const unsigned int& button, VekCommandMode mode, QoButtonBehavior behaviour);
  ~VekQoAnalogHeaderButton() override;

  VekUnicodeString HeaderName() const { return _headerName; }
  QoButtonBehavior Behavior() const { return _behaviour; }
  // E_FAIL for the current id (nothing changes). Otherwise the old binding
  // goes first; E_FAIL when no header has that id; else S_OK, bound, with the
  // header's title and icons, in the header's state when that is Normal or
  // Selected (announced).
  HRESULT SetHeader(const VekUnicodeString& id);

protected:
  // Only the release recognizer; E_FAIL, none made, for 0xFFFFFFFF.
  HRESULT OnInteractorIDChangedCB(const unsigned int& hand, const unsigned int& button) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;
  HRESULT DidEnterInSelectionStateInternal() override;
  HRESULT DidEnterInNormalStateInternal() override;
  HRESULT DidEnterInDisabledStateInternal() override;

  // The callbacks removed and the header dropped when one is held; the id emptied; S_OK.
  HRESULT ReleaseHeader();
  VekCommandHeader* GetHeader(const VekString& id);
  // E_FAIL for null; S_FALSE for a push header; a check header: 4 when checked, else 2.
  HRESULT GetControlStateFromHeader(VekCommandHeader* header, unsigned int& state);
  // E_FAIL when no header has that id or its command runs (does not run);
  // start: S_OK when a command was made.
  HRESULT StartCmdFromHeaderId(const VekString& id);
  HRESULT StopCmdFromHeaderId(const VekString& id);

  // Header events, as (event, header, notification, data, callback id).
  void CmdActivatedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdCanceledCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeletedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdFailedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeactivatedCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdAvailableCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdUnavailableCB(const char* event, void* header, VekNotification* notification, void* data, int id);
  void CmdDeletedHdrCB(const char* event, void* header, VekNotification* notification, void* data, int id);

private:
  enum { kActivate, kCancel, kDeactivate, kDelete, kFailed, kAvailable, kUnavailable, kHeaderDeleted, kEvents };
  VekUnicodeString _headerName;
  // Weak: the header the callbacks are registered on.
  VekSysWeakRef* _header = nullptr;
  int _callbackIds[kEvents] = {};
  QoButtonBehavior _behaviour;
};
