/*
 * Runs one immersive session at a time for a process-wide singleton. Start stops whatever runs,
 * takes the options and, by "DeviceType", creates or adopts a scenario and registers a handler on
 * it. Linking comes later, when the scenario reports that it started or, for an adopted scenario
 * that already runs, at once: the last device handle is kept, the notification router registered,
 * then the session and UI set going. Stop and the scenario's stop report undo the link through
 * UnlinkScenario. The scenario, options, device handle and `_createdHere` are the shared state,
 * and a failed link may clear them in the middle of a start.
 */
#include "VekImmersiveSessionController.h"

#include "IVIDeviceHandle.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "IVISUIHololensScenarioFactory.h"
#include "IVISUIManager.h"
#include "IVScenarioEvtArgs.h"
#include "IVISUINavigationBehaviour.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVDeviceHandleEvents.h"
#include "IVScenarioEvents.h"
#include "VekEnv.h"
#include "VekGetFilePathFromOfficialVariable.h"
#include "VekIQoUIControllerDelegate.h"
#include "VekIVSkillSetUIController.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekQoCmdHdrFactory.h"
#include "VekQoSessionVR.h"
#include "VekRecord.h"
#include "VekIVUIController.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoSceneController.h"
#include "VekQoSession.h"
#include "VekViewer.h"

VekQoImplementClass(VekImmersiveSessionController, 1, VekBaseUnknown, "VekNull")
VekQoImplementBOA(VekBaseUnknown, VekImmersiveSessionController, CLSID_VekBaseUnknown)
VekQoRegisterAdhesion(VekBaseUnknown, VekImmersiveSessionController)

VekImmersiveSessionController* VekImmersiveSessionController::_pSingleton = nullptr;

namespace {
// Keys for GetBehaviour on the scenario: a key for which it returns null makes SetBehaviorActivity
// fail with E_FAIL.
const char* const kNavigationBehaviour = "IVSUINavigationBehaviour";
const char* const kSelectionBehaviour = "IVSUISelectionBehaviour";
const char* const kSelectExamineBehaviour = "IVSUISelectExamineBehaviour";
}  // namespace

// Creates the object just for `create` equal to 1; another non-zero value merely reads the
// pointer. No reference is added for the caller, so a caller that wants to keep the object must
// AddRef it.
HRESULT VekImmersiveSessionController::GetInstance(VekImmersiveSessionController*& out, const unsigned char& create) {
  if (!_pSingleton && create == 1) {
    // Set before the constructor runs, so the variable is in place for everything created from
    // then on.
    VekPutEnv("IV_SELECT_BEHAVIOR=1");
    _pSingleton = new (std::nothrow) VekImmersiveSessionController();
  }
  out = _pSingleton;
  return out ? S_OK : E_FAIL;
}

VekImmersiveSessionController* VekImmersiveSessionController::GetInstance(const unsigned char& create) {
  VekImmersiveSessionController* out = nullptr;
  GetInstance(out, create);
  return out;
}

VekImmersiveSessionController::~VekImmersiveSessionController() {
  // Only reached if the last reference were given up: let go of everything held.
  Stop();
  // Stop returns early when no scenario is held, so the session, UI controller and handlers are
  // let go of one by one here. The handlers go first because removing them needs the scenario and
  // the device handle.
  RemoveScenarioChangedCB();
  RemoveViewpointSyncHandler();
  DestroySession();
  ClearSessionOptions(nullptr);
  DestroyUIController();
  ReleaseDeviceHandle();
  ReleaseScenario();
  // ReleaseScenario keeps its pointer when the scenario was created here and no manager exists;
  // this line covers that case.
  _scenario = nullptr;
  DestroySceneController();
  if (_pSingleton == this) _pSingleton = nullptr;
}

// Turns 1 at the very end of StartVR or StartAR, so code called back while the scenario is being
// activated still reads 0.
int VekImmersiveSessionController::IsActive() { return _active ? 1 : 0; }

unsigned char VekImmersiveSessionController::IsSyncMainViewPointActive() { return _viewpointSynchronised; }

IVISUIScenario_var VekImmersiveSessionController::Scenario() { return _scenario; }

// Null until a UI controller exists; asking for the tracker part does not create one.
VekIVTrackerUIController* VekImmersiveSessionController::GetTrackerUIController() {
  if (!_pUIController) return nullptr;
  const unsigned char dontCreate = 0;
  return _pUIController->GetTrackerUIController(dontCreate);
}

// Made on first use and again on the first call after DestroySceneController. The controller keeps
// the reference; null means the allocation failed.
VekQoSceneController* VekImmersiveSessionController::SceneController() {
  if (!_pSceneController) _pSceneController = new (std::nothrow) VekQoSceneController(VekUnicodeString());
  return _pSceneController;
}

IVIDeviceHandle* VekImmersiveSessionController::DeviceHandle() { return _pDeviceHandle; }

// S_FALSE means the behaviour was on already, which still counts as success for SUCCEEDED. Values
// of `on` other than 0 and 1 change nothing and give E_FAIL.
HRESULT VekImmersiveSessionController::SetBehaviorActivity(VekUnicodeString& name, unsigned char on) {
  if (!_scenario) return E_FAIL;
  IVISUIBehaviour* behaviour = _scenario->GetBehaviour(name);
  if (!behaviour) return E_FAIL;
  if (on == 1) return behaviour->IsActivated() ? S_FALSE : behaviour->Activate();
  if (on == 0) return behaviour->Deactivate();
  return E_FAIL;
}

// Fly, walk and teleport are modes of one behaviour. With Walk running, SetFlyActivity(1) gets
// S_FALSE from the activation and still changes the mode to "Fly"; SetFlyActivity(0) switches
// navigation off whatever the mode is.
HRESULT VekImmersiveSessionController::SetNavigationActivity(unsigned char on, const char* mode) {
  VekUnicodeString name(kNavigationBehaviour);
  HRESULT hr = SetBehaviorActivity(name, on);
  // Only an active behaviour (already on, or just switched on) gets the mode.
  if (on == 1 && SUCCEEDED(hr)) {
    IVISUINavigationBehaviour_var navigation(_scenario->GetBehaviour(name));
    if (navigation) navigation->SetNavigationMode(mode);
  }
  return hr;
}

HRESULT VekImmersiveSessionController::SetFlyActivity(unsigned char on) { return SetNavigationActivity(on, "Fly"); }

HRESULT VekImmersiveSessionController::SetWalkActivity(unsigned char on) { return SetNavigationActivity(on, "Walk"); }

HRESULT VekImmersiveSessionController::SetTeleportActivity(unsigned char on) {
  return SetNavigationActivity(on, "Teleport");
}

// Answers S_OK even without a scenario or when the activation fails, so the result does not tell
// whether selection is on.
HRESULT VekImmersiveSessionController::ActivateSelection() {
  if (!_scenario) return S_OK;
  IVISUIBehaviour* selection = _scenario->GetBehaviour(kSelectionBehaviour);
  if (selection && !selection->IsActivated()) selection->Activate();
  return S_OK;
}

HRESULT VekImmersiveSessionController::DesactivateSelection() {
  VekUnicodeString name(kSelectionBehaviour);
  SetBehaviorActivity(name, 0);
  return S_OK;
}

// The two behaviours are switched off independently: a scenario that lacks the first still has the
// second deactivated.
HRESULT VekImmersiveSessionController::DesactivateNavigation() {
  VekUnicodeString navigation(kNavigationBehaviour);
  SetBehaviorActivity(navigation, 0);
  VekUnicodeString examine(kSelectExamineBehaviour);
  SetBehaviorActivity(examine, 0);
  return S_OK;
}

// Works on scenarios that offer the multipipe interface; with another kind, or none, nothing
// happens and S_OK is returned.
HRESULT VekImmersiveSessionController::DisplayDefaultController() {
  IVISUIScenarioMultipipe_var multipipe(_scenario);
  if (multipipe) multipipe->DisplayDefaultControllers(1);
  return S_OK;
}

HRESULT VekImmersiveSessionController::HideDefaultController() {
  IVISUIScenarioMultipipe_var multipipe(_scenario);
  if (multipipe) multipipe->DisplayDefaultControllers(0);
  return S_OK;
}

// Takes a reference of its own, leaving the caller's untouched. Passing the dictionary already
// held adds no second reference.
HRESULT VekImmersiveSessionController::SetSessionOptions(VekQoDictionary* options) {
  if (options == _pOptions) return S_OK;
  // Hold the new options before the old ones go, so that nothing the caller
  // hands over can die in between.
  if (options) options->AddRef();
  ClearSessionOptions(options);
  _pOptions = options;
  return S_OK;
}

// Empties the old dictionary as well as releasing it, so a caller that still holds it finds its
// values gone unless it is passed as `keep`. `keep` is compared by address and not read.
HRESULT VekImmersiveSessionController::ClearSessionOptions(const VekQoDictionary* keep) {
  if (!_pOptions) return S_OK;
  VekQoDictionary* old = _pOptions;
  _pOptions = nullptr;  // never left pointing at released options
  // A restart with the same dictionary must find its values still there.
  if (old != keep) old->RemoveAllParamsValue();
  old->Release();
  return S_OK;
}

// Does not replace a scenario: the held one must be dropped first. `_createdHere` is left alone,
// so a scenario set this way is not marked as created by this controller.
HRESULT VekImmersiveSessionController::SetScenario(IVISUIScenario_var& scenario) {
  if (_scenario || !scenario) return E_FAIL;
  _scenario = scenario;
  return S_OK;
}

// A null handle still releases the old one, then reports E_FAIL.
HRESULT VekImmersiveSessionController::SetDeviceHandle(IVIDeviceHandle*& handle) {
  // The new reference is taken before the old one goes: the same handle may be
  // passed again while this controller is its only holder.
  if (handle) handle->AddRef();
  ReleaseDeviceHandle();
  if (!handle) return E_FAIL;
  _pDeviceHandle = handle;
  return S_OK;
}

// The member is cleared before Release, so code run by the release finds no handle here instead of
// one on its way out.
HRESULT VekImmersiveSessionController::ReleaseDeviceHandle() {
  if (!_pDeviceHandle) return E_FAIL;
  IVIDeviceHandle* handle = _pDeviceHandle;
  _pDeviceHandle = nullptr;
  handle->Release();
  return S_OK;
}

// A scenario received from outside is just let go of, and E_FAIL then means that nothing was
// removed from the manager. One created here is removed from it too.
HRESULT VekImmersiveSessionController::ReleaseScenario() {
  if (!_scenario) return E_FAIL;
  if (!_createdHere) {
    _scenario = nullptr;
    return E_FAIL;
  }
  IVISUIManager* manager = IVISUIManager::GetManager();
  if (!manager) return E_FAIL;
  HRESULT hr = manager->RemoveScenario(_scenario);
  _scenario = nullptr;
  return hr;
}

HRESULT VekImmersiveSessionController::DestroySceneController() {
  if (_pSceneController) {
    VekQoSceneController* scene = _pSceneController;
    _pSceneController = nullptr;
    scene->Release();
  }
  return S_OK;
}

HRESULT VekImmersiveSessionController::InitSceneController() {
  SceneController();
  return S_OK;
}

VekVizViewer* VekImmersiveSessionController::GetCurrentVizViewer() {
  return VekImmersiveServices::GetCurrentVizViewer();
}


// Session start, link and stop.

namespace {
const char* const kDeviceType = "DeviceType";

// "DeviceType" of the options; empty when it cannot be read as text.
VekUnicodeString DeviceTypeOf(const VekQoDictionary& options, HRESULT& hr) {
  VekUnicodeString type;
  hr = options.GetParam(kDeviceType, type);
  return type;
}
}  // namespace

// Common entry of the Start overloads. A failure of any kind comes back as E_FAIL; the options
// stay held until the next start or stop.
HRESULT VekImmersiveSessionController::Start(VekQoDictionary* options) {
  // The options are taken before stopping: a restart may hand back the very
  // dictionary held now, which must survive the stop with its values.
  if (options) options->AddRef();
  // Example of a restart with the held dictionary D: StopKeeping(D) drops the member's reference
  // but not D's values, SetSessionOptions(D) takes a new one, and the reference added above keeps
  // D alive in between.
  StopKeeping(options);
  SetSessionOptions(options);
  if (!options) return AbandonStart();
  // From here the reference taken by SetSessionOptions keeps the dictionary alive.
  options->Release();

  HRESULT hr = E_FAIL;
  VekUnicodeString type = DeviceTypeOf(*options, hr);
  if (FAILED(hr)) return AbandonStart();
  // Exact text comparison: a type other than "AR" or "VR" is a failed start.
  if (type == "AR") hr = StartAR(options);
  else if (type == "VR") hr = StartVR(options);
  else hr = E_FAIL;
  return FAILED(hr) ? AbandonStart() : hr;
}

HRESULT VekImmersiveSessionController::AbandonStart() {
  // The UI controller made for the delegate before the start would hold it
  // with no session to go with; the next start hands a delegate on again.
  if (!_active) DestroyUIController();
  return E_FAIL;
}

// Wraps the scenario in a fresh VR dictionary, so that it takes the same path as a start from
// options.
HRESULT VekImmersiveSessionController::Start(IVISUIScenario_var scenario) {
  VekQoDictionary* options = new (std::nothrow) VekQoDictionary();
  if (!options) return E_FAIL;
  // Without the scenario in the options a start would make another one from the file.
  if (FAILED(options->SetParam(kDeviceType, VekUnicodeString("VR"))) ||
      FAILED(options->SetParam("Scenario", static_cast<VekBaseUnknown*>(scenario.Get()), 0))) {
    options->Release();
    return E_FAIL;
  }
  // The controller holds its own reference to the options by the time this returns, so the local
  // one can be given back whatever the result.
  HRESULT hr = Start(options);
  options->Release();
  return hr;
}

// No "Scenario" entry is set, which sends StartVR down the branch that creates one from the file.
HRESULT VekImmersiveSessionController::Start() {
  VekQoDictionary* options = new (std::nothrow) VekQoDictionary();
  if (!options) return E_FAIL;
  options->SetParam(kDeviceType, VekUnicodeString("VR"));
  HRESULT hr = Start(options);
  options->Release();
  return hr;
}

// Either creates a scenario and activates it, or adopts the one in the options, which is linked if
// it runs but not activated here. `_active` is set last, once the scenario has survived the link.
HRESULT VekImmersiveSessionController::StartVR(VekQoDictionary* options) {
  // Every VR start declares the immersive commands' headers first.
  if (VekQoCmdHdrFactory* factory = new (std::nothrow) VekQoCmdHdrFactory()) {
    factory->CreateCommandHeaders(0);
    factory->Release();
  }

  IVISUIScenario_var given;
  VekBaseUnknown* object = nullptr;
  if (options && SUCCEEDED(options->GetParam("Scenario", object)) && object) given = IVISUIScenario_var(object);

  HRESULT hr = E_FAIL;
  if (!given) {
    IVISUIScenario_var created = CreateScenarioVR();
    if (created) {
      // Set before the activation: if the link fails inside it, StopKeeping must already know that
      // this scenario is to be deactivated and removed.
      _createdHere = 1;
      if (!_scenario) _scenario = created;
      // The link follows when the scenario reports that it runs: not without the handler.
      if (SUCCEEDED(AddScenarioChangedCB())) hr = ActivateScenario(created);
      // The started report can arrive inside ActivateScenario. LinkScenario may then stop
      // everything and clear `_scenario` while Activate itself still returns success, so the
      // member is checked as well as the result.
      if (SUCCEEDED(hr) && !_scenario) hr = E_FAIL;  // stopped by a link that failed
    }
  } else {
    // `_createdHere` stays 0 on this branch, so a later stop leaves the caller's scenario running
    // and in the manager.
    if (!_scenario) _scenario = given;
    if (_scenario && SUCCEEDED(AddScenarioChangedCB())) {
      hr = S_OK;
      // A running scenario that cannot be linked yet (no device handle) still
      // starts the session, which links at the scenario's next start report;
      // a link that stopped the session (no router, no session object) fails.
      if (given->IsActive()) LinkScenario(given);
      if (!_scenario) hr = E_FAIL;
    }
  }
  if (SUCCEEDED(hr)) _active = 1;
  return hr;
}

// Needs "RemoteDeviceIP" in the options and fails before a scenario is made if it cannot be read.
// From there it follows the creating branch of StartVR: mark, hold, listen, activate, check.
HRESULT VekImmersiveSessionController::StartAR(VekQoDictionary* options) {
  if (!options) return E_FAIL;
  VekUnicodeString address;
  if (FAILED(options->GetParam("RemoteDeviceIP", address))) return E_FAIL;
  IVISUIScenario_var scenario = CreateScenarioHoloLens(address);
  if (!scenario) return E_FAIL;
  _createdHere = 1;
  if (!_scenario) _scenario = scenario;
  HRESULT hr = FAILED(AddScenarioChangedCB()) ? E_FAIL : ActivateScenario(scenario);
  if (SUCCEEDED(hr) && !_scenario) hr = E_FAIL;  // stopped by a link that failed
  if (SUCCEEDED(hr)) _active = 1;
  return hr;
}

// Empty when there is no manager or the file gives no scenario; StartVR then fails without having
// changed the held scenario.
IVISUIScenario_var VekImmersiveSessionController::CreateScenarioVR() {
  VekString found;
  VekGetFilePathFromOfficialVariable("VekGraphicPath", "ImmersiveExperience_HTC_Vive.xml", found);
  VekUnicodeString path(found);
  // Recorded sessions name their own scenario file.
  VekRecord* record = VekRecord::GetMain();
  if (record && (record->IsCapture() || record->IsReplay()))
    if (const char* file = VekGetEnv("HTC_Vive_FILE")) path = VekUnicodeString(file);

  IVISUIManager* manager = IVISUIManager::GetManager();
  if (!manager) return IVISUIScenario_var();
  IVISUIScenarioMultipipe* multipipe = manager->CreateScenarioFromFile(path);
  if (!multipipe) return IVISUIScenario_var();
  multipipe->SetIntegerSetting(1);
  multipipe->SetDoubleSetting(1.0);
  multipipe->DisplayDefaultControllers(1);
  // The smart pointer takes hold before the reference from the creation is released; the other way
  // round the scenario could die here.
  IVISUIScenario_var scenario(multipipe);
  multipipe->Release();
  return scenario;
}

// The factory is configured in full before CreateScenario and is not needed after it. An empty
// result makes StartAR fail.
IVISUIScenario_var VekImmersiveSessionController::CreateScenarioHoloLens(const VekUnicodeString& address) {
  IVISUIHololensScenarioFactory* factory = IVISUIHololensScenarioFactory_Create();
  if (!factory) return IVISUIScenario_var();
  if (VekVizViewer* viewer = GetCurrentVizViewer()) factory->SetViewer(viewer);
  factory->SetRemoteAddress(address);
  factory->SetBooleanSetting1(1);
  factory->SetBooleanSetting2(1);
  IVISUIHololensScenario* created = factory->CreateScenario();
  factory->Release();
  IVISUIScenario_var scenario(created);
  if (created) created->Release();
  // This scenario comes from a factory, not from the manager, so it is registered by hand;
  // StopKeeping later removes it from the manager just as it does a VR one.
  if (scenario)
    if (IVISUIManager* manager = IVISUIManager::GetManager()) manager->RegisterScenario(scenario);
  return scenario;
}

// Makes room first: a different current scenario is deactivated and removed from the manager,
// whoever created it. The same scenario is left in place. Without a current viewer there is
// nothing to activate on, hence E_FAIL.
HRESULT VekImmersiveSessionController::ActivateScenario(IVISUIScenario_var scenario) {
  if (!scenario) return E_FAIL;
  if (IVISUIManager* manager = IVISUIManager::GetManager()) {
    IVISUIScenario_var current(manager->GetCurrentScenario());
    if (current && current->IsEqual(scenario) != 1) {
      current->Deactivate();
      manager->RemoveScenario(current);
    }
  }
  VekViewer* viewer = VekImmersiveServices::GetCurrentViewer();
  if (!viewer) return E_FAIL;
  return scenario->Activate(viewer);
}

// At most one handler exists at a time, so repeated calls do not bring the same report twice. Call
// it before ActivateScenario, or the started report may be missed.
HRESULT VekImmersiveSessionController::AddScenarioChangedCB() {
  if (!_scenario || _pScenarioChangedHandler) return S_OK;
  _pScenarioChangedHandler = new (std::nothrow) Handler(this, &VekImmersiveSessionController::OnScenarioChangedCB);
  if (!_pScenarioChangedHandler) return E_FAIL;
  _scenario->AddHandler(IVScenarioEvents::IVScenarioChanged(), _pScenarioChangedHandler, 1);
  return S_OK;
}

// Must run while `_scenario` is still set: once that is null the handler is released but can no
// longer be taken off the scenario.
HRESULT VekImmersiveSessionController::RemoveScenarioChangedCB() {
  if (!_pScenarioChangedHandler) return S_OK;
  if (_scenario) _scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), _pScenarioChangedHandler);
  _pScenarioChangedHandler->Release();
  _pScenarioChangedHandler = nullptr;
  return S_OK;
}

// Reports that arrive after the scenario was dropped are ignored, as are other kinds of event.
void VekImmersiveSessionController::OnScenarioChangedCB(VekBaseUnknown*, VekSYPEventArgs* args) {
  IVScenarioEvtArgs* change = SYPEventDynamicCast<IVScenarioEvtArgs>(args);
  if (!change || !_scenario) return;
  // The handlers may drop the held scenario: keep it alive for the call.
  IVISUIScenario_var scenario = _scenario;
  switch (change->GetChangeKind()) {
    case IVScenarioEvtArgs::Started:
      LinkScenario(scenario);
      break;
    case IVScenarioEvtArgs::Stopped:
      UnlinkScenario(scenario);
      break;
    default:
      break;
  }
}

// Builds the running session in order: handle, router, session, UI. A scenario with no device
// handle gives E_FAIL and leaves the controller waiting for the next started report, whereas a
// missing router or VR session stops everything.
HRESULT VekImmersiveSessionController::LinkScenario(IVISUIScenario_var scenario) {
  if (!scenario) return E_FAIL;
  int count = scenario->GetDeviceHandleCount();
  if (count <= 0) return E_FAIL;
  // The last handle is used: with a count of 3, index 2.
  IVIDeviceHandle* handle = scenario->GetDeviceHandle(count - 1);
  if (!handle) return E_FAIL;
  // A second start report while linked must not register twice or start a second UI.
  if (_pDeviceHandle) UnlinkScenario(scenario);
  SetDeviceHandle(handle);

  HRESULT hr = E_FAIL;
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  if (router) hr = router->Register(IVIDeviceHandle_var(_pDeviceHandle));

  VekQoSession* session = SUCCEEDED(hr) && _pOptions ? CreateSession(*_pOptions) : nullptr;
  HRESULT typeRead = E_FAIL;
  // CreateSession also returns null for AR, where that is expected. This flag separates the cases:
  // AR without a session goes on, VR without one stops.
  const bool vr = _pOptions && DeviceTypeOf(*_pOptions, typeRead) == "VR" && SUCCEEDED(typeRead);
  if (FAILED(hr) || (vr && !session)) {
    // Without its router or its session nothing would reach the user: the session does not run.
    StopKeeping(nullptr);
    return E_FAIL;
  }
  if (session) session->Activate();
  // With AR options CreateUIController makes nothing, so no UI starts unless a controller existed
  // already.
  if (VekIVUIController* ui = CreateUIController()) ui->Start();
  return hr;
}

// The argument is tested for null; the work is done on the members. The session is deactivated but
// kept, and CreateSession replaces it at the next link. The result is that of the router, so
// E_FAIL also covers a router that does not exist.
HRESULT VekImmersiveSessionController::UnlinkScenario(IVISUIScenario_var scenario) {
  if (!scenario) return E_FAIL;
  if (_pSession) _pSession->Deactivate();

  // Needs the device handle to unregister from, so it comes before ReleaseDeviceHandle.
  RemoveViewpointSyncHandler();

  HRESULT hr = E_FAIL;
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  if (router) hr = router->UnRegister();

  DestroyUIController();
  ReleaseDeviceHandle();
  return hr;
}

HRESULT VekImmersiveSessionController::Stop() { return StopKeeping(nullptr); }

// Shared by Stop, Start and a failed link. `keep` names options whose values must survive. Without
// a scenario it returns E_FAIL, yet the session has been deactivated and the options cleared.
HRESULT VekImmersiveSessionController::StopKeeping(const VekQoDictionary* keep) {
  if (_pSession) _pSession->Deactivate();
  ClearSessionOptions(keep);
  if (!_scenario) return E_FAIL;

  // A local reference, so that the scenario outlives the member during the calls below.
  IVISUIScenario_var scenario = _scenario;
  HRESULT hr = UnlinkScenario(scenario);
  // Removed first, so that the deactivation below is not heard here.
  RemoveScenarioChangedCB();
  // A scenario handed in from outside belongs to its owner and is neither deactivated nor removed.
  if (_createdHere == 1) {
    scenario->Deactivate();
    if (IVISUIManager* manager = IVISUIManager::GetManager()) manager->RemoveScenario(scenario);
    _createdHere = 0;
  }
  _scenario = nullptr;
  // No scenario, no session: inactive even when the unlink failed (no router yet).
  _active = 0;
  return hr;
}

// The former session goes first, even when no new one follows. Only "VR" yields a session; the
// returned pointer stays owned by the controller.
VekQoSession* VekImmersiveSessionController::CreateSession(const VekQoDictionary& options) {
  DestroySession();
  HRESULT hr = E_FAIL;
  VekUnicodeString type = DeviceTypeOf(options, hr);
  if (SUCCEEDED(hr) && type == "VR") _pSession = new (std::nothrow) VekQoSessionVR("VRSession");
  return _pSession;
}

// Returns the existing controller whatever the options say. Without options one is created, which
// lets a delegate be attached before the start; with AR options or an unreadable type none is.
VekIVUIController* VekImmersiveSessionController::CreateUIController() {
  if (_pUIController) return _pUIController;
  if (_pOptions) {
    HRESULT hr = E_FAIL;
    VekUnicodeString type = DeviceTypeOf(*_pOptions, hr);
    if (FAILED(hr) || type == "AR") return nullptr;
  }
  _pUIController = new (std::nothrow) VekIVSkillSetUIController(nullptr);
  return _pUIController;
}

// Here 0 means read only and every other value creates, unlike GetInstance, which creates for 1
// alone.
VekIVUIController* VekImmersiveSessionController::UIController(const unsigned char& create) {
  if (create == 0) return _pUIController;
  CreateUIController();
  return _pUIController;
}

HRESULT VekImmersiveSessionController::DestroySession() {
  if (!_pSession) return E_FAIL;
  VekQoSession* session = _pSession;
  _pSession = nullptr;
  HRESULT hr = session->Deactivate();
  session->Release();
  return hr;
}

// Ends with a request for delayed destruction instead of a Release. The member is already null by
// then, so the next CreateUIController makes a new object.
HRESULT VekImmersiveSessionController::DestroyUIController() {
  if (!_pUIController) return E_FAIL;
  VekIVUIController* ui = _pUIController;
  _pUIController = nullptr;
  HRESULT hr = ui->Stop();
  ui->RequestDelayedDestruction();
  return hr;
}

// The handle serves as a condition and is not passed on. With an empty one the controller is still
// created, but not started.
HRESULT VekImmersiveSessionController::InitUIController(const IVIDeviceHandle_var& handle) {
  CreateUIController();
  if (_pUIController && handle) return _pUIController->Start();
  return E_FAIL;
}

// Acts as a toggle and returns S_OK just when the call switched synchronisation on;
// IsSyncMainViewPointActive gives the resulting state. Switching on needs an active session and a
// linked device handle.
HRESULT VekImmersiveSessionController::SwitchSynchMainViewPointWithHMD() {
  if (!_active) return E_FAIL;
  if (!_viewpointSynchronised) {
    if (!_pDeviceHandle) return E_FAIL;
    _pViewpointSyncHandler = new (std::nothrow) Handler(this, &VekImmersiveSessionController::OnTrackerEvent);
    if (!_pViewpointSyncHandler) return E_FAIL;
    _viewpointSynchronised = 1;
    _pDeviceHandle->AddHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _pViewpointSyncHandler, 1);
    return S_OK;
  }
  RemoveViewpointSyncHandler();
  return E_FAIL;
}

// Can be called at any time, also with nothing registered. It must precede the release of the
// device handle, since the handler is taken off that handle.
void VekImmersiveSessionController::RemoveViewpointSyncHandler() {
  _viewpointSynchronised = 0;
  if (!_pViewpointSyncHandler) return;
  if (_pDeviceHandle)
    _pDeviceHandle->RemoveHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _pViewpointSyncHandler);
  _pViewpointSyncHandler->Release();
  _pViewpointSyncHandler = nullptr;
}

// The handle may report several trackers; the desktop viewpoint follows the head and the rest are
// ignored.
void VekImmersiveSessionController::OnTrackerEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  IVDeviceTrackerEvtArgs* tracker = SYPEventDynamicCast<IVDeviceTrackerEvtArgs>(args);
  if (!tracker) return;
  if (tracker->GetTrackerId() == VekImmersiveServices::HeadID())
    VekImmersiveServices::SyncDesktopViewpointWithTracker(tracker->GetTrackerId());
}
