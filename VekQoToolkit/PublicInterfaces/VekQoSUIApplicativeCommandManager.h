#pragma once
// The toolkit's hook into the immersive scenario's frame loop: the scenario
// creates this manager by class name and asks it for its applicative
// commands. It manages exactly one, "QoSceneRenderLoopBehavior", made as the
// render-loop behaviour that steps the session's scene controller.
#include "IVIApplicativeCommandManager.h"
#include "IVISUIScenario.h"

class VekQoSUIApplicativeCommandManager : public IVIApplicativeCommandManager {
  VekDeclareClass;
  VekQoSUIApplicativeCommandManager() = default;
  ~VekQoSUIApplicativeCommandManager() override = default;

  // The render-loop behaviour for "QoSceneRenderLoopBehavior", a null handle
  // for any other name. A null scenario is a programming error of the host:
  // the process ends ("AssertionFailed:ipScenario").
  IVISUIBehaviour_var CreateCommand(const VekUnicodeString& name, IVISUIScenario* ipScenario) override;
  // True exactly for "QoSceneRenderLoopBehavior" (case matters).
  bool IsCommandManaged(const VekUnicodeString& name) override;
};
