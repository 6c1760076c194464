#pragma once
// The scenario behaviour "QoSceneRenderLoopBehavior": each rendered frame the
// scenario steps it with the frame time, and it hands that time on to the
// session's scene controller. It never creates the session controller.
#include "IVISUIBehaviour.h"

class VekQoSceneController;

class VekQoSceneRenderLoopBehavior : public IVISUIBehaviour {
  VekDeclareClass;
  VekQoSceneRenderLoopBehavior() = default;
  ~VekQoSceneRenderLoopBehavior() override = default;

  VekUnicodeString GetName() override;
  HRESULT Activate() override;
  HRESULT Deactivate() override;
  bool IsActivated() override;
  // Advances the scene controller by dt whether or not the behaviour is activated.
  void Step(double dt) override;

protected:
  // The existing session controller's scene controller (made on its first
  // request); null while there is no session controller.
  VekQoSceneController* SceneController() const;

private:
  unsigned char _activity = 0;
};
