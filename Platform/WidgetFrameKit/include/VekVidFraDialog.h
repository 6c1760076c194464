#pragma once
// A dialog window with standard buttons. Bits of SetStandardButtons:
// 1 Close, 2 OK and Cancel, 4 Apply, 8 Help. The OK button dispatches
// AcceptButtonClicked and then, when the auto-close flag is on, closes the
// dialog (Closed follows). Cancel closes it.
#include "VekVidFraWindow.h"

class VekVidFraDialog : public VekVidFraWindow {
  VekDeclareClass;
  enum { StandardButtonClose = 1, StandardButtonOKCancel = 2, StandardButtonApply = 4, StandardButtonHelp = 8 };

  VekVidFraDialog();
  VekVidFraDialog(VekCommand* parent, const VekString& name);
  ~VekVidFraDialog() override;

  void SetStandardButtons(int buttons) { _buttons = buttons; }
  int GetStandardButtons() const { return _buttons; }
  void SetAutoCloseFlag(int autoClose) { _autoClose = autoClose ? 1 : 0; }
  int GetAutoCloseFlag() const { return _autoClose; }

  // The accept-button event of every dialog, made on first use and kept for the process.
  static VekSYPEvent* AcceptButtonClicked();

  // The user's clicks (tests and the simulator). E_FAIL, nothing dispatched,
  // when the dialog is not visible or has no OK and Cancel buttons.
  HRESULT ClickAcceptButton();
  HRESULT ClickCancelButton();

private:
  int _buttons = 0;
  int _autoClose = 0;
};
