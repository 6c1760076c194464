/*
 * Creates the behaviour behind one applicative command, the render loop, and answers whether a
 * name is that command. The class is registered both as an adhesion of
 * IVIApplicativeCommandManager and as a component made by the factory function below.
 */
#include "VekQoSUIApplicativeCommandManager.h"

#include "VekCheck.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoSUIApplicativeCommandManager, 1, IVIApplicativeCommandManager, "VekNull")
VekQoImplementBOA(IVIApplicativeCommandManager, VekQoSUIApplicativeCommandManager, IID_IVIApplicativeCommandManager)

namespace {
const char* const kRenderLoopCommand = "QoSceneRenderLoopBehavior";

VekBaseUnknown* CreateApplicativeCommandManager() { return new (std::nothrow) VekQoSUIApplicativeCommandManager(); }
}  // namespace

VekQoRegisterAdhesion(IVIApplicativeCommandManager, VekQoSUIApplicativeCommandManager)
VekQoRegisterComponent("VekQoSUIApplicativeCommandManager", &CreateApplicativeCommandManager)

IVISUIBehaviour_var VekQoSUIApplicativeCommandManager::CreateCommand(const VekUnicodeString& name,
                                                                     IVISUIScenario* ipScenario) {
  // The scenario is only checked; it is not passed to the behaviour.
  if (!ipScenario) VekAssertionFailed("ipScenario", __FILE__, __LINE__);
  IVISUIBehaviour_var behaviour;
  // An unknown name gives an empty handle, as does a failed instantiation below, so callers must
  // test the result.
  if (!IsCommandManaged(name) || !(name == VekUnicodeString(kRenderLoopCommand))) return behaviour;
  void* out = nullptr;
  if (SUCCEEDED(VekInstantiateComponent("VekQoSceneRenderLoopBehavior", IID_IVISUIBehaviour, &out)) && out) {
    // `out` is a void pointer, so it is cast through VekBaseUnknown before the step down to the
    // interface.
    IVISUIBehaviour* made = static_cast<IVISUIBehaviour*>(static_cast<VekBaseUnknown*>(out));
    behaviour = made;
    made->Release();  // the handle keeps its own reference
  }
  return behaviour;
}

bool VekQoSUIApplicativeCommandManager::IsCommandManaged(const VekUnicodeString& name) {
  return name == VekUnicodeString(kRenderLoopCommand);
}
