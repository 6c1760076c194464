#pragma once
// A controller button that follows a command header of the application
// (found by its id), with the header's icon as "<icon>.png" (Normal) and
// "<icon>_Active.png" (Selected) and no title. The press does nothing; the
// release selects it. Selecting it starts the header's command when idle;
// becoming Normal or Disabled stops it when it runs.
//
// The header's events, announced: Activate selects the button, Cancel and
// Delete deselect it; HeaderDeleted stops a running command, leaves the
// button exactly Disabled, silently, and unbinds it. Its five callbacks are
// registered once, by SetHeader. The header is not held: a header that went
// is never touched.
#include "VekCommandHeader.h"
#include "VekQoControllerButton.h"

class VekSysWeakRef;

class VekQoControllerHeaderButton : public VekQoControllerButton {
  VekDeclareClass;
  VekQoControllerHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId,
                              const unsigned int& hand, const unsigned int& button, VekCommandMode mode);
  ~VekQoControllerHeaderButton() override;

  VekUnicodeString HeaderName() const { return _headerName; }
  // E_FAIL for the current id (nothing changes). Otherwise the old binding
  // goes first; E_FAIL when no header has that id; else S_OK, bound, with the
  // header's icons, selected (announced) while its command runs (command
  // state 1 or 3), deselected when it is 0 or 2.
  HRESULT SetHeader(const VekUnicodeString& id);

protected:
  // Own virtual operations, in this order; both do nothing.
  virtual void ClickCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void HoldCB(VekCommand* sender, VekNotification* notification, void* data);

  void PressCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void ReleaseCB(VekCommand* sender, VekNotification* notification, void* data) override;
  HRESULT DidEnterInSelectionStateInternal() override;
  HRESULT DidEnterInNormalStateInternal() override;
  HRESULT DidEnterInDisabledStateInternal() override;

  // The id emptied; the callbacks removed and the header dropped when one is held; S_OK.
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
  void CmdDeletedHdrCB(const char* event, void* header, VekNotification* notification, void* data, int id);

private:
  enum { kActivate, kCancel, kDeactivate, kDelete, kHeaderDeleted, kEvents };
  VekUnicodeString _headerName;
  // Weak: the header the callbacks are registered on.
  VekSysWeakRef* _header = nullptr;
  int _callbackIds[kEvents] = {};
};
