#pragma once
// A check-button command header whose check state follows the immersive
// scenario that a launcher hands it: checked (3) while that scenario runs,
// unchecked (0) once it stopped. It passes itself to the commands it starts as
// their argument. A change that the header caused itself (its own start,
// execute or stop) is not echoed: the next scenario notification, or the next
// SetScenario on a running scenario, only clears that mark.
#include "IVISUIScenario.h"
#include "VekCommandHeader.h"
#include "VekSYPEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekUnicodeString.h"

class VekQoScenarioCmdHeader : public VekCommandHeader {
  VekDeclareClass;
  VekQoScenarioCmdHeader(const VekUnicodeString& id, const VekString& loadName, const VekString& className);
  // The frame's default header; the pointer is not used.
  explicit VekQoScenarioCmdHeader(void* unused);
  ~VekQoScenarioCmdHeader() override;

  // Follows `scenario` from now on (the one held before is let go). E_FAIL for
  // null, nothing changed; else S_OK.
  HRESULT SetScenario(IVISUIScenario_var& scenario);

  VekCommand* StartCommand() override;
  VekCommand* ExecuteCommand() override;

protected:
  void StopCommandImpl() override;

private:
  friend class VekQoScenarioCmdHeaderTestPeer;  // unit tests reach the holding operations

  typedef VekSYPWRefMethEventHandler<VekQoScenarioCmdHeader> Handler;

  void Init();
  void OnScenarioChangedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT AddScenarioChangedCB();
  HRESULT RemoveScenarioChangedCB();
  IVISUIScenario_var Scenario();
  // Stops listening and lets the scenario go: S_OK, or S_FALSE when none was held.
  HRESULT ReleaseScenario();

  IVISUIScenario_var _scenario;
  Handler* _pScenarioChangedHandler = nullptr;
  unsigned char _startedByHeader = 0;
};

extern "C" VekBaseUnknown* fctCreateVekQoScenarioCmdHeader(void* argument);
