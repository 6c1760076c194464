#pragma once
// The dialog in which the user confirms or types the address of the remote
// holographic headset before an AR session starts. It shows itself when built
// and closes itself when accepted; the AR launcher listens to its events and
// reads the address on accept.
#include "VekQoARHeadsetSetupWidget.h"
#include "VekUnicodeString.h"
#include "VekVidFraDialog.h"

class VekQoARHeadsetSetupPanel : public VekVidFraDialog {
  VekDeclareClass;
  VekQoARHeadsetSetupPanel();
  VekQoARHeadsetSetupPanel(VekCommand* parent, const VekString& name);
  ~VekQoARHeadsetSetupPanel() override;

  // The address in the dialog; empty when the dialog has no content.
  VekUnicodeString GetDeviceIP() const;
  // Presets the address; nothing when the dialog has no content.
  void SetDeviceIP(const VekUnicodeString& address);

private:
  void Build();
  VekQoARHeadsetSetupWidget* _pWidget = nullptr;
};

extern "C" VekBaseUnknown* fctCreateVekQoARHeadsetSetupPanel();
