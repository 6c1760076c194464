/*
 * Starts or stops a VR session entirely within the command's constructor. InitCmd reads the
 * delegate name, an optional scenario and the activity from the header arguments, then starts on
 * 1, stops on 0 and otherwise does nothing. The constructor next gives the controller's scenario
 * to the header if a session is active, and requests its own destruction whatever happened.
 */
#include "VekQoHMDCmd.h"

#include "VekBoxedValue.h"
#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoLauncherSupport.h"
#include "VekQoScenarioCmdHeader.h"

VekQoImplementClass(VekQoHMDCmd, 1, VekCommand, "VekNull")
VekQoImplementFctCreate(VekQoHMDCmd)
VekQoRegisterCreation("VekQoHMDCmd", &fctCreateVekQoHMDCmd)

VekQoHMDCmd::VekQoHMDCmd(void* argument) : VekCommand(VekString("VekQoHMDCmd"), 3) {
  // Has to run first, since the block below looks at the controller as the start or stop has left
  // it.
  InitCmd();

  if (VekQoScenarioCmdHeader* header = VekQoLauncherSupport::ScenarioHeader(argument)) {
    const unsigned char dontCreate = 0;
    VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(dontCreate);
    if (controller && controller->IsActive()) {
      IVISUIScenarioMultipipe_var multipipe(controller->Scenario());
      if (multipipe) {
        IVISUIScenario_var scenario(multipipe);
        header->SetScenario(scenario);
      }
    }
  }

  RequestDelayedDestruction();
}

void VekQoHMDCmd::InitCmd() {
  VekUnicodeString delegateName = VekQoLauncherSupport::DelegateName();

  IVISUIScenarioMultipipe_var scenario;
  VekAfrCommandHeaderArg arg;
  if (SUCCEEDED(GetArg("SUI_Scenario", arg))) {
    VekListValVekBaseUnknown_var list;
    VekBoxedValue_var box = arg.GetValue();
    // The list counts from 1, so list[1] is its first element, and the size check keeps an empty
    // list from being read. If the argument is missing or cannot be unboxed, the scenario stays
    // null and a start goes ahead with that null.
    if (box && SUCCEEDED(box->Unbox(list)) && list.Size() > 0) scenario = IVISUIScenarioMultipipe_var(list[1]);
  }

  int activity = VekQoLauncherSupport::Activity();
  if (activity == 1)
    StartImmersiveSessionActivity(scenario, delegateName);
  else if (activity == 0)
    StopImmersiveSessionActivity();
}

HRESULT VekQoHMDCmd::StartImmersiveSessionActivity(IVISUIScenarioMultipipe_var& scenario,
                                                   const VekUnicodeString& delegateName) {
  // Unlike the AR command, this one starts nothing without a delegate name, and it still returns
  // S_OK.
  if (delegateName.IsNull()) return S_OK;
  const unsigned char create = 1;
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(create);
  if (!controller) return S_OK;

  VekQoLauncherSupport::SetDelegate(controller, delegateName);

  VekQoDictionary* options = new (std::nothrow) VekQoDictionary();
  if (options) {
    options->SetParam("DeviceType", VekUnicodeString("VR"));
    const unsigned char strong = 0;
    options->SetParam("Scenario", static_cast<VekBaseUnknown*>(scenario.Get()), strong);
  }
  // Without options the start fails, and a failed start takes the delegate back.
  controller->Start(options);
  if (options) options->Release();  // the controller holds its own reference
  return S_OK;
}

HRESULT VekQoHMDCmd::StopImmersiveSessionActivity() {
  VekQoLauncherSupport::StopSession();
  RequestDelayedDestruction();
  return S_OK;
}

HRESULT VekQoHMDCmd::GetArg(VekString id, VekAfrCommandHeaderArg& out) { return VekQoLauncherSupport::GetArg(id, out); }
