/*
 * Advances the scene's animation once per step: the scene controller is reached through the
 * session controller and given the elapsed time, and a step does nothing while either of them is
 * absent. Activation only sets a flag, which IsActivated reports and Step does not consult.
 */
#include "VekQoSceneRenderLoopBehavior.h"

#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoSceneController.h"

VekQoImplementClass(VekQoSceneRenderLoopBehavior, 1, IVISUIBehaviour, "VekNull")
VekQoImplementBOA(IVISUIBehaviour, VekQoSceneRenderLoopBehavior, IID_IVISUIBehaviour)

namespace {
VekBaseUnknown* CreateSceneRenderLoopBehavior() { return new (std::nothrow) VekQoSceneRenderLoopBehavior(); }
}  // namespace

VekQoRegisterAdhesion(IVISUIBehaviour, VekQoSceneRenderLoopBehavior)
VekQoRegisterComponent("VekQoSceneRenderLoopBehavior", &CreateSceneRenderLoopBehavior)

VekUnicodeString VekQoSceneRenderLoopBehavior::GetName() { return VekUnicodeString("QoSceneRenderLoopBehavior"); }

HRESULT VekQoSceneRenderLoopBehavior::Activate() {
  _activity = 1;
  return S_OK;
}

HRESULT VekQoSceneRenderLoopBehavior::Deactivate() {
  _activity = 0;
  return S_OK;
}

bool VekQoSceneRenderLoopBehavior::IsActivated() { return _activity == 1; }

void VekQoSceneRenderLoopBehavior::Step(double dt) {
  // Looked up afresh on each step, so no scene controller pointer is held from one step to the
  // next.
  VekQoSceneController* scene = SceneController();
  if (scene) scene->ProcessAnimationStep(dt);
}

VekQoSceneController* VekQoSceneRenderLoopBehavior::SceneController() const {
  VekImmersiveSessionController* controller = nullptr;
  // Zero asks for an existing session controller only, so stepping never brings one into being.
  const unsigned char dontCreate = 0;
  if (FAILED(VekImmersiveSessionController::GetInstance(controller, dontCreate)) || !controller) return nullptr;
  return controller->SceneController();
}
