/*
 * Starts or stops an AR session on behalf of a command header, asking for the device address in a
 * dialog before a start. The constructor chooses by the activity value: 1 opens the dialog and
 * keeps the command alive, 0 stops the session, and other values just end the command. Accepting
 * the dialog saves a changed address, starts the session and gives the header the scenario if the
 * session is active; closing it unaccepted unchecks the header. Each of these paths finishes by
 * requesting the command's own delayed destruction.
 */
#include "VekQoARHeadsetCmd.h"

#include "VekCheck.h"
#include "VekImmersiveSessionController.h"
#include "VekQoARHeadsetSetupPanel.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoLauncherSupport.h"
#include "VekQoPreferences.h"
#include "VekQoScenarioCmdHeader.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoARHeadsetCmd, 1, VekCommand, "VekNull")
VekQoImplementFctCreate(VekQoARHeadsetCmd)
VekQoRegisterCreation("VekQoARHeadsetCmd", &fctCreateVekQoARHeadsetCmd)

namespace {
typedef VekSYPWRefMethEventHandler<VekQoARHeadsetCmd> Handler;
}

VekQoARHeadsetCmd::VekQoARHeadsetCmd(void* argument)
    : VekCommand(VekString("VekQoARHeadsetCmd"), 3), _argument(argument) {
  _delegateName = VekQoLauncherSupport::DelegateName();
  int activity = VekQoLauncherSupport::Activity();

  if (activity == 1) {
    // The stored address fills the dialog and is also what the accepted address is compared with
    // later, so an unchanged one is not written back.
    VekQoPreferences::GetRemoteDeviceIP(_deviceIP);
    _pSetupPanel = new (std::nothrow) VekQoARHeadsetSetupPanel(this, "SetupPanel");
    // Without its address field the dialog would start a session with an address nobody typed.
    bool usable = _pSetupPanel && _pSetupPanel->GetApplicativeWidget();
    if (usable) {
      if (!_deviceIP.IsNull()) _pSetupPanel->SetDeviceIP(_deviceIP);
      const int flag = 0;
      Handler* onClose = new (std::nothrow) Handler(this, &VekQoARHeadsetCmd::OnClosePanel);
      Handler* onAccept = new (std::nothrow) Handler(this, &VekQoARHeadsetCmd::OnAcceptPanel);
      // Both handlers must exist and both must be added; the chain stops at the first failure, and
      // the branch below then gives up.
      usable = onClose && onAccept &&
               VekVidFraWindow::AddHandler(_pSetupPanel, VekVidFraWindow::Closed(), onClose, flag) &&
               VekVidFraWindow::AddHandler(_pSetupPanel, VekVidFraDialog::AcceptButtonClicked(), onAccept, flag);
      for (Handler* h : {onClose, onAccept})
        if (h) h->Release();  // the dialog holds them
    }
    if (!usable) {
      // No dialog, or one nobody hears, would never end the command: it gives up, unchecked.
      if (_pSetupPanel) _pSetupPanel->RequestDelayedDestruction();
      // Cleared so that the destructor does not request the panel's destruction a second time.
      _pSetupPanel = nullptr;
      if (VekQoScenarioCmdHeader* header = VekQoLauncherSupport::ScenarioHeader(_argument)) header->SetCmdState(0);
      RequestDelayedDestruction();
      return;
    }
    // Lives on until the dialog is accepted or closed.
  } else if (activity == 0) {
    StopARSessionActivity();
  } else {
    RequestDelayedDestruction();  // nothing to do: a command that waits for nothing would never end
  }
}

VekQoARHeadsetCmd::~VekQoARHeadsetCmd() {
  if (_pSetupPanel) {
    _pSetupPanel->RequestDelayedDestruction();
    _pSetupPanel = nullptr;
  }
}

void VekQoARHeadsetCmd::OnAcceptPanel(VekBaseUnknown*, VekSYPEventArgs*) {
  if (!_pSetupPanel || _accepted) return;
  // Set before the session starts, so a close event that arrives meanwhile already finds the
  // dialog accepted, and a second accept does nothing.
  _accepted = 1;
  VekUnicodeString address = _pSetupPanel->GetDeviceIP();
  if (!(address == _deviceIP)) {
    VekQoPreferences::SetRemoteDeviceIP(address);
    // StartARSessionActivity sends _deviceIP, not the dialog's text, so the new address has to be
    // in place before SetupARCmd runs.
    _deviceIP = address;
  }
  SetupARCmd();
}

void VekQoARHeadsetCmd::OnClosePanel(VekBaseUnknown*, VekSYPEventArgs*) {
  // An accepted dialog closes itself: the session it started stays checked.
  if (_accepted) return;
  if (VekQoScenarioCmdHeader* header = VekQoLauncherSupport::ScenarioHeader(_argument)) header->SetCmdState(0);
  RequestDelayedDestruction();
}

void VekQoARHeadsetCmd::SetupARCmd() {
  StartARSessionActivity(_delegateName);
  if (VekQoScenarioCmdHeader* header = VekQoLauncherSupport::ScenarioHeader(_argument)) {
    // StartARSessionActivity returns S_OK even when nothing was started, so success is read from
    // the controller instead. Without an active session the header gets no scenario.
    const unsigned char dontCreate = 0;
    VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(dontCreate);
    if (controller && controller->IsActive()) {
      IVISUIScenario_var scenario = controller->Scenario();
      if (scenario) header->SetScenario(scenario);
    }
  }
  RequestDelayedDestruction();
}

HRESULT VekQoARHeadsetCmd::StartARSessionActivity(const VekUnicodeString& delegateName) {
  const unsigned char create = 1;
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(create);
  if (!controller) return S_OK;
  // This has to come before Start: SetDelegate stops a controller that has a scenario, so a later
  // call would end the session just begun. An empty name leaves the delegate as it is.
  if (!delegateName.IsNull()) VekQoLauncherSupport::SetDelegate(controller, delegateName);

  VekQoDictionary* options = new (std::nothrow) VekQoDictionary();
  if (options) {
    options->SetParam("DeviceType", VekUnicodeString("AR"));
    options->SetParam("RemoteDeviceIP", _deviceIP);
  }
  // Without options the start fails, and a failed start takes the delegate back.
  controller->Start(options);
  if (options) options->Release();
  return S_OK;
}

HRESULT VekQoARHeadsetCmd::StopARSessionActivity() {
  VekQoLauncherSupport::StopSession();
  RequestDelayedDestruction();
  return S_OK;
}

HRESULT VekQoARHeadsetCmd::GetArg(VekString id, VekAfrCommandHeaderArg& out) {
  return VekQoLauncherSupport::GetArg(id, out);
}
