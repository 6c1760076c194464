/*
 * Wraps a single widget, which holds the device address, in a dialog. Both constructors run Build,
 * which creates the widget, makes it the dialog's content, loads its resources and shows the
 * dialog. The address is not kept here: the getter and setter pass it through, and without a
 * widget the getter gives an empty string and the setter does nothing.
 */
#include "VekQoARHeadsetSetupPanel.h"

#include <new>

#include "VekISYPIntrospectable.h"
#include "VekMsgCatalog.h"
#include "VekQoClassMacros.h"
#include "VekSYP.h"

VekQoImplementClass(VekQoARHeadsetSetupPanel, 1, VekVidFraDialog, "VekNull")

VekQoARHeadsetSetupPanel::VekQoARHeadsetSetupPanel() : VekVidFraDialog() { Build(); }

VekQoARHeadsetSetupPanel::VekQoARHeadsetSetupPanel(VekCommand* parent, const VekString& name)
    : VekVidFraDialog(parent, name) {
  Build();
}

VekQoARHeadsetSetupPanel::~VekQoARHeadsetSetupPanel() {
  if (_pWidget) _pWidget->RequestDelayedDestruction();
}

void VekQoARHeadsetSetupPanel::Build() {
  SetTitle(VekMsgCatalog::BuildMessage("VekQoARHeadsetSetupPanel", "SetupPanel", nullptr, 0, ""));

  _pWidget = new (std::nothrow) VekQoARHeadsetSetupWidget(this, "SetupWidget");
  if (_pWidget) {
    SetApplicativeWidget(_pWidget);
    void* out = nullptr;
    // A successful query hands out a reference of its own, which is released once the resources
    // are loaded.
    if (SUCCEEDED(_pWidget->QueryInterface(IID_VekISYPIntrospectable, &out)) && out) {
      VekISYPIntrospectable* introspectable =
          static_cast<VekISYPIntrospectable*>(static_cast<VekBaseUnknown*>(out));
      VekSYP::LoadResources(introspectable);
      introspectable->Release();
    }
  }

  SetStandardButtons(2);
  SetAutoCloseFlag(1);
  // Shown last, when the title, content and buttons are already set.
  SetVisibleFlag(1);
}

VekUnicodeString VekQoARHeadsetSetupPanel::GetDeviceIP() const {
  return _pWidget ? _pWidget->GetDeviceIP() : VekUnicodeString();
}

void VekQoARHeadsetSetupPanel::SetDeviceIP(const VekUnicodeString& address) {
  if (_pWidget) _pWidget->SetDeviceIP(address);
}

extern "C" VekBaseUnknown* fctCreateVekQoARHeadsetSetupPanel() { return new (std::nothrow) VekQoARHeadsetSetupPanel(); }

VekQoRegisterCreation("VekQoARHeadsetSetupPanel", &fctCreateVekQoARHeadsetSetupPanel)
