#pragma once
// The AR launcher: created by class name from its command header. For
// activity 1 it opens the setup dialog with the remembered address of the
// remote holographic headset; accepting remembers the address (when changed)
// and starts the AR session, closing without accepting unchecks the scenario
// header that started it. Activity 0 stops the session. Every activity ends
// the command: at once, or when the dialog is accepted or closed.
#include "VekAfrCommandHeaderArg.h"
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekSYPEventArgs.h"
#include "VekUnicodeString.h"

class VekQoARHeadsetSetupPanel;

class VekQoARHeadsetCmd : public VekCommand {
  VekDeclareClass;
  // `argument`: the header's argument; only a scenario header the frame knows is used.
  explicit VekQoARHeadsetCmd(void* argument);
  // Ends the setup dialog.
  ~VekQoARHeadsetCmd() override;

private:
  void OnAcceptPanel(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnClosePanel(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void SetupARCmd();
  // S_OK whatever the session start answered.
  HRESULT StartARSessionActivity(const VekUnicodeString& delegateName);
  HRESULT StopARSessionActivity();
  HRESULT GetArg(VekString id, VekAfrCommandHeaderArg& out);

  void* _argument = nullptr;
  VekQoARHeadsetSetupPanel* _pSetupPanel = nullptr;
  VekUnicodeString _deviceIP;
  VekUnicodeString _delegateName;
  // Set once the dialog was accepted: the dialog's closing that follows changes nothing.
  unsigned char _accepted = 0;
};

extern "C" VekBaseUnknown* fctCreateVekQoARHeadsetCmd(void* argument);
