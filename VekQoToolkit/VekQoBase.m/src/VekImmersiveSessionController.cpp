#include "VekImmersiveSessionController.h"

#include "IVIDeviceHandle.h"
#include "IVISUIManager.h"
#include "IVISUINavigationBehaviour.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVDeviceHandleEvents.h"
#include "IVScenarioEvents.h"
#include "VekEnv.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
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
const char* const kNavigationBehaviour = "IVSUINavigationBehaviour";
const char* const kSelectionBehaviour = "IVSUISelectionBehaviour";
const char* const kSelectExamineBehaviour = "IVSUISelectExamineBehaviour";
}  // namespace

HRESULT VekImmersiveSessionController::GetInstance(VekImmersiveSessionController*& out, const unsigned char& create) {
  if (!_pSingleton && create == 1) {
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
  if (_pScenarioChangedHandler) {
    if (_scenario) _scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), _pScenarioChangedHandler);
    _pScenarioChangedHandler->Release();
    _pScenarioChangedHandler = nullptr;
  }
  if (_pViewpointSyncHandler) {
    if (_pDeviceHandle) _pDeviceHandle->RemoveHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _pViewpointSyncHandler);
    _pViewpointSyncHandler->Release();
    _pViewpointSyncHandler = nullptr;
  }
  if (_pSession) {
    _pSession->Deactivate();
    _pSession->Release();
    _pSession = nullptr;
  }
  ClearSessionOptions(nullptr);
  if (_pUIController) {
    _pUIController->Stop();
    _pUIController->RequestDelayedDestruction();
    _pUIController = nullptr;
  }
  ReleaseDeviceHandle();
  ReleaseScenario();
  _scenario = nullptr;
  DestroySceneController();
  if (_pSingleton == this) _pSingleton = nullptr;
}

int VekImmersiveSessionController::IsActive() { return _active ? 1 : 0; }

unsigned char VekImmersiveSessionController::IsSyncMainViewPointActive() { return _viewpointSynchronised; }

IVISUIScenario_var VekImmersiveSessionController::Scenario() { return _scenario; }

VekIVTrackerUIController* VekImmersiveSessionController::GetTrackerUIController() {
  if (!_pUIController) return nullptr;
  const unsigned char dontCreate = 0;
  return _pUIController->GetTrackerUIController(dontCreate);
}

VekQoSceneController* VekImmersiveSessionController::SceneController() {
  if (!_pSceneController) _pSceneController = new (std::nothrow) VekQoSceneController(VekUnicodeString());
  return _pSceneController;
}

IVIDeviceHandle* VekImmersiveSessionController::DeviceHandle() { return _pDeviceHandle; }

HRESULT VekImmersiveSessionController::SetBehaviorActivity(VekUnicodeString& name, unsigned char on) {
  if (!_scenario) return E_FAIL;
  IVISUIBehaviour* behaviour = _scenario->GetBehaviour(name);
  if (!behaviour) return E_FAIL;
  if (on == 1) return behaviour->IsActivated() ? S_FALSE : behaviour->Activate();
  if (on == 0) return behaviour->Deactivate();
  return E_FAIL;
}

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

HRESULT VekImmersiveSessionController::DesactivateNavigation() {
  VekUnicodeString navigation(kNavigationBehaviour);
  SetBehaviorActivity(navigation, 0);
  VekUnicodeString examine(kSelectExamineBehaviour);
  SetBehaviorActivity(examine, 0);
  return S_OK;
}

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

HRESULT VekImmersiveSessionController::SetSessionOptions(VekQoDictionary* options) {
  if (options == _pOptions) return S_OK;
  // Hold the new options before the old ones go, so that nothing the caller
  // hands over can die in between.
  if (options) options->AddRef();
  ClearSessionOptions(options);
  _pOptions = options;
  return S_OK;
}

HRESULT VekImmersiveSessionController::ClearSessionOptions(const VekQoDictionary* keep) {
  if (!_pOptions) return S_OK;
  VekQoDictionary* old = _pOptions;
  _pOptions = nullptr;  // never left pointing at released options
  // A restart with the same dictionary must find its values still there.
  if (old != keep) old->RemoveAllParamsValue();
  old->Release();
  return S_OK;
}

HRESULT VekImmersiveSessionController::SetScenario(IVISUIScenario_var& scenario) {
  if (_scenario || !scenario) return E_FAIL;
  _scenario = scenario;
  return S_OK;
}

HRESULT VekImmersiveSessionController::SetDeviceHandle(IVIDeviceHandle*& handle) {
  // The new reference is taken before the old one goes: the same handle may be
  // passed again while this controller is its only holder.
  if (handle) handle->AddRef();
  ReleaseDeviceHandle();
  if (!handle) return E_FAIL;
  _pDeviceHandle = handle;
  return S_OK;
}

HRESULT VekImmersiveSessionController::ReleaseDeviceHandle() {
  if (!_pDeviceHandle) return E_FAIL;
  IVIDeviceHandle* handle = _pDeviceHandle;
  _pDeviceHandle = nullptr;
  handle->Release();
  return S_OK;
}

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
  VekFrmLayout* layout = VekFrmLayout::GetCurrentLayout();
  VekFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  VekViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer ? viewer->GetVizViewer() : nullptr;
}

// Session start, link and stop.
HRESULT VekImmersiveSessionController::Start(VekQoDictionary*) { return E_NOTIMPL; }
HRESULT VekImmersiveSessionController::Start(IVISUIScenario_var) { return E_NOTIMPL; }
HRESULT VekImmersiveSessionController::Start() { return E_NOTIMPL; }
HRESULT VekImmersiveSessionController::Stop() { return E_NOTIMPL; }
VekIVUIController* VekImmersiveSessionController::UIController(const unsigned char&) { return _pUIController; }
HRESULT VekImmersiveSessionController::SwitchSynchMainViewPointWithHMD() { return E_NOTIMPL; }
