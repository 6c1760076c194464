// Animated moves and glides with each allocation refused in turn: an
// animation that could not be handed to the viewer is deleted and the move
// answers E_FAIL with the context untouched; nothing is left behind.
#include <gtest/gtest.h>

#include <new>

#include "VekFrmLayout.h"
#include "VekIVInteractiveContextController.h"
#include "VekImmersiveServices.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"
#include "VekVizViewer.h"

namespace {
struct ContextSweep : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  // The layout stops being current before the fixture drops its own reference to it.
  ~ContextSweep() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  VekMathTransformation Location() {
    VekMathTransformation t;
    linked.rig.Context()->GetTransformation(t);
    return t;
  }
  // Advancing the clock alone steps nothing; the render that follows is what moves a running
  // animation on.
  void Frame(int ms) {
    linked.app->AdvanceTime(ms);
    VekImmersiveServices::GetCurrentVizViewer()->Render();
  }
};
}  // namespace

TEST_F(ContextSweep, AnimationsThatCannotBeMadeFailAndLeaveNothing) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    VekMathTransformation home;
    // The context outlives each run and the previous one left it displaced, so every run starts
    // again from the identity.
    linked.rig.Context()->SetTransformation(home);
    auto* controller = new (std::nothrow) VekIVInteractiveContextController();
    run.ExpectClean(controller != nullptr, "the controller");
    if (!controller) return;
    float duration = 1.0f;
    VekMathTransformation move(VekMathVector(100, 0, 0));
    const HRESULT animated = controller->AnimateInteractiveContext(duration, move);
    run.ExpectClean(animated == S_OK, "the animated move");
    // The frame at zero elapsed time starts the animation; the next 1000 ms then cover its whole
    // duration of 1 s.
    Frame(0);
    Frame(1000);
    run.Expect(Location() == (animated == S_OK ? move : home), "the context ends where the move said");

    // The glide is measured from here, because the move above may have succeeded (x = 100) or
    // failed (x = 0).
    const VekMathTransformation before = Location();
    VekMathVector velocity(400, 0, 0);
    VekMathTransformation base = before;
    const HRESULT glided = controller->AnimateInteractiveWithInertia(base, velocity);
    run.ExpectClean(glided == S_OK, "the glide");
    Frame(0);
    Frame(700);  // released mid-glide
    run.Expect(glided == S_OK || Location() == before, "a glide that failed moves nothing");
    controller->Release();
    // One more render lets the viewer drop the glide stopped by the release, so that it is not
    // taken for something left behind.
    Frame(10);
    linked.app->RunIdle();
  });
}
