#pragma once
// Test access to the session controller's private state switches.
#include "IVIDeviceHandle.h"
#include "VekImmersiveSessionController.h"
#include "VekQoDictionary.h"

// Reaches the controller's private state switches.
class VekImmersiveSessionControllerTestPeer {
public:
  static HRESULT SetScenario(VekImmersiveSessionController* c, IVISUIScenario* s) {
    IVISUIScenario_var v(s);
    return c->SetScenario(v);
  }
  static HRESULT SetDeviceHandle(VekImmersiveSessionController* c, IVIDeviceHandle* h) { return c->SetDeviceHandle(h); }
  static HRESULT ReleaseDeviceHandle(VekImmersiveSessionController* c) { return c->ReleaseDeviceHandle(); }
  static HRESULT ReleaseScenario(VekImmersiveSessionController* c) { return c->ReleaseScenario(); }
  static void SetCreatedHere(VekImmersiveSessionController* c, unsigned char v) { c->_createdHere = v; }
  static VekVizViewer* CurrentVizViewer() { return VekImmersiveSessionController::GetCurrentVizViewer(); }
  static HRESULT SetSessionOptions(VekImmersiveSessionController* c, VekQoDictionary* d) {
    return c->SetSessionOptions(d);
  }
  static HRESULT ClearSessionOptions(VekImmersiveSessionController* c, VekQoDictionary* keep) {
    return c->ClearSessionOptions(keep);
  }
  static VekQoDictionary* Options(VekImmersiveSessionController* c) { return c->GetSessionOptions(); }
  static VekQoSession* Session(VekImmersiveSessionController* c) { return c->Session(); }
  // Puts a UI controller of the test's in place (the controller owns it);
  // null takes it out again, leaving it to the test.
  static void SetUIController(VekImmersiveSessionController* c, VekIVUIController* ui) { c->_pUIController = ui; }
  static HRESULT DestroySceneController(VekImmersiveSessionController* c) { return c->DestroySceneController(); }
};
