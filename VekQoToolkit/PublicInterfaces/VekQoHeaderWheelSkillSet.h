#pragma once
// A skill set that shows command headers as analog-pad buttons on the
// secondary hand and keeps one of them running as the current editor's
// default command. The buttons start their header's command themselves; the
// wheel only remembers the one chosen last, starts it again when it becomes
// active, and gives the editor its earlier default command back when it is
// paused. Its name fails, and the base state is never changed: State fails.
// A subclass names the headers (WheelHeaders); this class has none, so it
// shows nothing and its Activate and Resume fail.
#include "VekListValVekUnicodeString.h"
#include "VekQoSkillSet.h"
#include "VekString.h"

class VekSYPEventArgs;

class VekQoHeaderWheelSkillSet : public VekQoSkillSet {
  VekDeclareClass;
  VekQoHeaderWheelSkillSet() = default;
  ~VekQoHeaderWheelSkillSet() override = default;

  // Keeps the editor's default command (never one of the wheel's headers),
  // starts the current header (or the first one) as default command, and
  // shows the buttons: their status.
  HRESULT Activate() override;
  // As Activate, the kept default command left as it is.
  HRESULT Resume() override;
  // Removes the buttons, restores the kept default command and stops the
  // current header's command (not that of a first header never chosen). S_OK.
  HRESULT Deactivate() override;
  HRESULT Pause() override;
  // E_FAIL, nothing written.
  HRESULT State(SkillSetState& out) const override;
  HRESULT FunctionsHeaders(VekListValVekString& out) const override;

  // Appends the wheel's header ids in display order; E_FAIL here.
  virtual HRESULT WheelHeaders(VekListValVekUnicodeString& out) const;

protected:
  const VekUnicodeString& CurrentHeader() const { return _currentHeader; }
  void SetCurrentHeader(const VekUnicodeString& id) { _currentHeader = id; }
  // The first of the wheel's headers, or empty.
  VekUnicodeString DefaultHeader();
  // One button per header on the secondary hand, each listened to: E_FAIL
  // without headers, session controller or tracker UI controller, and when a
  // button was refused (the others are shown all the same).
  HRESULT DisplayAnalogToolbar();
  // Each header's button removed from the secondary hand. S_OK.
  HRESULT HideAnalogToolbar();
  // The selected button's name becomes the current header; nothing is started.
  void OnButtonSelected(VekBaseUnknown* sender, VekSYPEventArgs* args);
  // E_FAIL when nothing could be done; S_FALSE when only the editor's default
  // command changed; S_OK when a command was started or stopped.
  HRESULT StartCmdFromHeaderId(const VekString& id);
  // Restores the kept default command, and stops the header's command.
  HRESULT StopCmdFromHeaderId(const VekString& id);

private:
  bool IsWheelHeader(const VekString& id) const;

  VekUnicodeString _currentHeader;
  VekString _savedDefaultCommand;
};
