#pragma once
// The single front object of an immersive session: the scenario and its device
// handle, the session options, the session object, the per-session UI
// controller, the scene controller that the render loop steps every frame, and
// switches for the scenario's selection and navigation behaviours and for the
// platform's default controller models.
//
// Only the launch commands create it (GetInstance with the create flag 1);
// every other caller asks with 0 and copes with a null answer. It lives until
// the process ends.
#include "IVIDeviceHandle.h"
#include "IVISUIScenario.h"
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekSYPEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekUnicodeString.h"

class VekIVTrackerUIController;
class VekIVUIController;
class VekQoDictionary;
class VekQoSceneController;
class VekQoSession;
class VekVizViewer;

class VekImmersiveSessionController : public VekBaseUnknown {
  VekDeclareClass;

  // Sets `out` to the singleton; when there is none and `create` is exactly 1,
  // first puts "IV_SELECT_BEHAVIOR=1" into the process environment, then makes
  // it. S_OK when `out` is non-null, else E_FAIL.
  static HRESULT GetInstance(VekImmersiveSessionController*& out, const unsigned char& create);
  static VekImmersiveSessionController* GetInstance(const unsigned char& create);

  // Stops any running session, holds the options and starts the session they
  // describe: "DeviceType" "VR" (optional "Scenario") or "AR" ("RemoteDeviceIP").
  HRESULT Start(VekQoDictionary* options);
  // VR with the given scenario, or with one made from the scenario file.
  HRESULT Start(IVISUIScenario_var scenario);
  HRESULT Start();
  HRESULT Stop();
  // With `create` 0 the UI controller or null; otherwise made first when the options allow it.
  VekIVUIController* UIController(const unsigned char& create);
  // Toggles the desktop viewpoint following the head: S_OK when switched on,
  // E_FAIL when switched off or refused.
  HRESULT SwitchSynchMainViewPointWithHMD();

  int IsActive();
  unsigned char IsSyncMainViewPointActive();
  IVISUIScenario_var Scenario();
  // The UI controller's tracker UI controller, never created here.
  VekIVTrackerUIController* GetTrackerUIController();
  // Made on first call (empty name) and kept for the process.
  VekQoSceneController* SceneController();
  // Borrowed; null while unlinked.
  IVIDeviceHandle* DeviceHandle();

  // on 1: S_FALSE when already activated, else the activation's result;
  // on 0: the deactivation's result; E_FAIL for any other value, without a
  // scenario or when it has no behaviour of that name.
  HRESULT SetBehaviorActivity(VekUnicodeString& name, unsigned char on);
  // "IVSUINavigationBehaviour" as SetBehaviorActivity does; when switched on
  // (or already on) its navigation mode becomes "Fly", "Walk" or "Teleport".
  HRESULT SetFlyActivity(unsigned char on);
  HRESULT SetWalkActivity(unsigned char on);
  HRESULT SetTeleportActivity(unsigned char on);
  // These answer S_OK in every case.
  HRESULT ActivateSelection();
  HRESULT DesactivateSelection();
  HRESULT DesactivateNavigation();
  HRESULT DisplayDefaultController();
  HRESULT HideDefaultController();

private:
  friend class VekImmersiveSessionControllerTestPeer;  // unit tests reach the state switches

  VekImmersiveSessionController() = default;
  ~VekImmersiveSessionController() override;
  VekImmersiveSessionController(const VekImmersiveSessionController&) = delete;
  VekImmersiveSessionController& operator=(const VekImmersiveSessionController&) = delete;

  VekQoDictionary* GetSessionOptions() { return _pOptions; }
  VekQoSession* Session() { return _pSession; }
  // Holds `options` (one added reference, taken before the old ones are let
  // go); the old options, when they differ, are emptied and released. Null
  // leaves no options held.
  HRESULT SetSessionOptions(VekQoDictionary* options);
  // Lets the held options go. `keep` is the dictionary the caller is about to
  // hold again (a restart with the same options): it is released but never
  // emptied; any other dictionary is emptied first.
  HRESULT ClearSessionOptions(const VekQoDictionary* keep);
  HRESULT SetScenario(IVISUIScenario_var& scenario);
  HRESULT SetDeviceHandle(IVIDeviceHandle*& handle);
  HRESULT ReleaseDeviceHandle();
  HRESULT ReleaseScenario();
  HRESULT DestroySceneController();
  HRESULT InitSceneController();
  // Current layout -> current window -> its viewer -> that viewer's viz viewer; null when a link is missing.
  static VekVizViewer* GetCurrentVizViewer();
  HRESULT SetNavigationActivity(unsigned char on, const char* mode);

  HRESULT StartVR(VekQoDictionary* options);
  HRESULT StartAR(VekQoDictionary* options);
  IVISUIScenario_var CreateScenarioVR();
  IVISUIScenario_var CreateScenarioHoloLens(const VekUnicodeString& address);
  HRESULT ActivateScenario(IVISUIScenario_var scenario);
  HRESULT LinkScenario(IVISUIScenario_var scenario);
  HRESULT UnlinkScenario(IVISUIScenario_var scenario);
  HRESULT AddScenarioChangedCB();
  HRESULT RemoveScenarioChangedCB();
  void OnScenarioChangedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnTrackerEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  // Synchronisation off: the handler leaves the device handle's tracker event.
  void RemoveViewpointSyncHandler();
  VekQoSession* CreateSession(const VekQoDictionary& options);
  VekIVUIController* CreateUIController();
  HRESULT DestroySession();
  HRESULT DestroyUIController();
  HRESULT InitUIController(const IVIDeviceHandle_var& handle);
  // Stop, letting go of the held options without emptying `keep` (the
  // dictionary a restart is about to hold again).
  HRESULT StopKeeping(const VekQoDictionary* keep);
  // Gives back what a failed start made for the delegate; answers E_FAIL.
  HRESULT AbandonStart();

  typedef VekSYPWRefMethEventHandler<VekImmersiveSessionController> Handler;

  VekQoDictionary* _pOptions = nullptr;
  Handler* _pViewpointSyncHandler = nullptr;
  VekIVUIController* _pUIController = nullptr;
  VekQoSceneController* _pSceneController = nullptr;
  IVIDeviceHandle* _pDeviceHandle = nullptr;
  IVISUIScenario_var _scenario;
  unsigned char _createdHere = 0;
  Handler* _pScenarioChangedHandler = nullptr;
  unsigned char _active = 0;
  VekQoSession* _pSession = nullptr;
  unsigned char _viewpointSynchronised = 0;

  static VekImmersiveSessionController* _pSingleton;
};
