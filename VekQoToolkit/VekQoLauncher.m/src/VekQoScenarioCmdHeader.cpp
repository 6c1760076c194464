/*
 * Keeps the checked state of a command header in step with a scenario it holds. SetScenario takes
 * the scenario and subscribes to its changes; the event handler then checks the header on a start,
 * and on a stop unchecks it and lets the scenario go. The command methods set _startedByHeader
 * when the header itself is the trigger, and the next start or stop clears that flag instead of
 * setting the state again.
 */
#include "VekQoScenarioCmdHeader.h"

#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoScenarioCmdHeader, 1, VekCommandHeader, "VekNull")
VekQoImplementFctCreate(VekQoScenarioCmdHeader)
VekQoRegisterCreation("VekQoScenarioCmdHeader", &fctCreateVekQoScenarioCmdHeader)

namespace {
const int kUnchecked = 0;
const int kChecked = 3;
}  // namespace

VekQoScenarioCmdHeader::VekQoScenarioCmdHeader(const VekUnicodeString& id, const VekString& loadName,
                                               const VekString& className)
    : VekCommandHeader(VekString(id.ConvertToChar()), loadName, className, nullptr, 1) {
  Init();
}

VekQoScenarioCmdHeader::VekQoScenarioCmdHeader(void*) : VekCommandHeader() { Init(); }

void VekQoScenarioCmdHeader::Init() {
  SetBehavior(1);
  // The address of the header base, which is what the frame knows the header by.
  SetArgument(static_cast<VekCommandHeader*>(this));
}

VekQoScenarioCmdHeader::~VekQoScenarioCmdHeader() {
  // Must come before the scenario is cleared: unsubscribing needs _scenario, and a handler left
  // behind would point to a destroyed header.
  RemoveScenarioChangedCB();
  _scenario = nullptr;
}

HRESULT VekQoScenarioCmdHeader::SetScenario(IVISUIScenario_var& scenario) {
  if (!scenario) return E_FAIL;
  IVISUIScenario_var next(scenario);  // the caller's handle may be the one held
  if (_scenario) {
    RemoveScenarioChangedCB();
    _scenario = nullptr;
  }
  _scenario = next;
  if (FAILED(AddScenarioChangedCB())) {
    // Unheard, its stop would never let go of it: the header holds no scenario it cannot follow.
    _scenario = nullptr;
    return E_FAIL;
  }
  // A scenario that is already running had its start before this subscription, so it is dealt with
  // here. After StartCommand the flag is 1: it drops to 0 and the state is left alone. With the
  // flag at 0, the state is set to 3.
  if (_scenario->IsActive()) {
    if (_startedByHeader == 1)
      _startedByHeader = 0;
    else
      SetCmdState(kChecked);
  }
  return S_OK;
}

VekCommand* VekQoScenarioCmdHeader::StartCommand() {
  // Set before the base call, so the flag is already up if the scenario starts while that call is
  // running.
  _startedByHeader = 1;
  return VekCommandHeader::StartCommand();
}

VekCommand* VekQoScenarioCmdHeader::ExecuteCommand() {
  _startedByHeader = 1;
  return VekCommandHeader::ExecuteCommand();
}

void VekQoScenarioCmdHeader::StopCommandImpl() {
  _startedByHeader = 1;
  VekCommandHeader::StopCommandImpl();
}

void VekQoScenarioCmdHeader::OnScenarioChangedCB(VekBaseUnknown*, VekSYPEventArgs* args) {
  IVScenarioEvtArgs* change = SYPEventDynamicCast<IVScenarioEvtArgs>(args);
  if (!change || !_scenario) return;
  switch (change->GetChangeKind()) {
    case IVScenarioEvtArgs::Stopped:
      if (_startedByHeader == 1)
        _startedByHeader = 0;
      else
        SetCmdState(kUnchecked);
      // The stopped scenario is dropped, so a later session is followed only after another
      // SetScenario.
      RemoveScenarioChangedCB();
      _scenario = nullptr;
      break;
    case IVScenarioEvtArgs::Started:
      if (_startedByHeader == 1)
        _startedByHeader = 0;
      else
        SetCmdState(kChecked);
      break;
    default:
      break;
  }
}

HRESULT VekQoScenarioCmdHeader::AddScenarioChangedCB() {
  // S_FALSE is a success code, so SetScenario does not take it for a failure. Testing the handler
  // keeps it from being added twice.
  if (!_scenario || _pScenarioChangedHandler) return S_FALSE;
  _pScenarioChangedHandler = new (std::nothrow) Handler(this, &VekQoScenarioCmdHeader::OnScenarioChangedCB);
  if (!_pScenarioChangedHandler) return E_FAIL;
  const int flag = 1;
  if (!_scenario->AddHandler(IVScenarioEvents::IVScenarioChanged(), _pScenarioChangedHandler, flag)) {
    _pScenarioChangedHandler->Release();
    // A pointer left here would make the next call return S_FALSE without any subscription.
    _pScenarioChangedHandler = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT VekQoScenarioCmdHeader::RemoveScenarioChangedCB() {
  if (!_pScenarioChangedHandler) return S_FALSE;
  // Removal needs the same handler pointer that was added, so the header's reference is given up
  // only afterwards.
  if (_scenario) _scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), _pScenarioChangedHandler);
  _pScenarioChangedHandler->Release();
  _pScenarioChangedHandler = nullptr;
  return S_OK;
}

IVISUIScenario_var VekQoScenarioCmdHeader::Scenario() { return _scenario; }

// Stops following the scenario but leaves the header's checked state as it is; S_FALSE means none
// was held.
HRESULT VekQoScenarioCmdHeader::ReleaseScenario() {
  if (!_scenario) return S_FALSE;
  RemoveScenarioChangedCB();
  _scenario = nullptr;
  return S_OK;
}
