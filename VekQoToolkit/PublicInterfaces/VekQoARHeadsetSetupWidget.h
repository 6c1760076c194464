#pragma once
// The content of the AR headset setup dialog: one styled control that carries
// the address of the remote holographic headset as the introspectable property
// "DeviceIP", so that the style sheet's address field shows and edits it.
#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"
#include "VekVidCtl.h"

class VekQoARHeadsetSetupWidget : public VekVidCtl {
  VekDeclareClass;
  VekQoARHeadsetSetupWidget();
  // For the dialog: the control with its custom style.
  VekQoARHeadsetSetupWidget(VekCommand* parent, const VekString& name);
  ~VekQoARHeadsetSetupWidget() override;

  VekUnicodeString GetDeviceIP() const { return _deviceIP; }
  // Stores a new address and announces the change of "DeviceIP"; an unchanged address does nothing.
  void SetDeviceIP(const VekUnicodeString& address);

  // "VekQoARHeadsetSetupWidget" first, then the base control's files.
  VekString GetResourceFilename(int index) const override;

private:
  VekUnicodeString _deviceIP;
};

// The style metaclass builder of the control, already built; null when allocation fails.
extern "C" VekBaseUnknown* fctCreateVekQoARHeadsetSetupWidgetSYPMetaClassBuilder();
