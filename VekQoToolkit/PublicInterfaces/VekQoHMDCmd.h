#pragma once
// The VR launcher: created by class name from its command header, one per
// click. Its constructor reads the header's arguments ("QoDelegate",
// "SUI_Scenario", "Required_Manual_SUI_Activity" or "VekAfrCheckState"),
// starts (activity 1) or stops (activity 0) the VR session, hands the running
// scenario to the scenario header that started it, and ends itself.
#include "IVISUIScenarioMultipipe.h"
#include "VekAfrCommandHeaderArg.h"
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class VekQoHMDCmd : public VekCommand {
  VekDeclareClass;
  // `argument`: the header's argument; only a scenario header the frame knows is used.
  explicit VekQoHMDCmd(void* argument);
  ~VekQoHMDCmd() override = default;

private:
  void InitCmd();
  // Without a delegate no session starts. S_OK in every case.
  HRESULT StartImmersiveSessionActivity(IVISUIScenarioMultipipe_var& scenario, const VekUnicodeString& delegateName);
  HRESULT StopImmersiveSessionActivity();
  HRESULT GetArg(VekString id, VekAfrCommandHeaderArg& out);
};

extern "C" VekBaseUnknown* fctCreateVekQoHMDCmd(void* argument);
