// The pointers drawing every rep they have, with each allocation refused in
// turn: a redraw that answered success drew, and nothing is left behind once
// the pointers are gone (a rep the displayer refused included).
#include <gtest/gtest.h>

#include "VekFrmLayout.h"
#include "VekIVPointerTestPeer.h"
#include "VekImmersiveServices.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"
#include "VekVizViewer.h"
#include "VisStylusDevice.h"

namespace {

struct PointersSweep : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  PointersSweep() {
    auto* stylus = new VisStylusDevice();
    VekImmersiveServices::GetCurrentVizViewer()->SetStylusDevice(stylus);
    // The viewer has been given the stylus, so the fixture drops its own reference.
    stylus->Release();
  }
  ~PointersSweep() override {
    // Has to come before the layout is cleared, because the current viewer is reached through the
    // current layout.
    VekImmersiveServices::GetCurrentVizViewer()->SetStylusDevice(nullptr);
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
};

// A missing displayer or a failed query counts as not shown, so the check cannot pass on an
// unwritten flag.
bool Shown(VekIVRepDisplayer* d, const char* name) {
  unsigned char visible = 0;
  return d && SUCCEEDED(d->GetRepVisibility(name, visible)) && visible == 1;
}

}  // namespace

TEST_F(PointersSweep, RayAndLightSaberDrawAndGo) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    // The previous run left device 1 displaced, so it is put back at the origin first.
    linked.Pose(1, 0, 0, 0);
    auto* ray = new (std::nothrow) VekIVRayController(1);
    auto* saber = new (std::nothrow) VekIVLightSaberController(1);
    run.ExpectClean(ray && saber, "the pointers");
    if (ray) {
      ray->LockPoint(VekMathPoint(100, 0, -500));
      const HRESULT locked = ray->DisplayRay();
      run.ExpectClean(locked == S_OK, "the locked ray drawn");
      // Only a draw that answered S_OK has to show its reps; a refused allocation may make it fail
      // instead.
      if (locked == S_OK) {
        VekIVRepDisplayer* d = VekIVPointerTestPeer::Displayer(ray);
        run.Expect(Shown(d, "curveid_1") && Shown(d, "raypointid_1"), "a ray drawn shows its beam and marker");
      }
      // The results of these steps are not looked at: they take the ray through an impact point, a
      // new pose and the unlocking, and the Update at the end is what gets checked.
      ray->ImpactPoint(VekMathPoint(30, 40, -200));
      linked.Pose(1, 0, 0, 10);
      ray->UnlockPoint();
      ray->RemoveImpactPoint();
      run.ExpectClean(ray->Update() == S_OK, "the free ray drawn");
    }
    if (saber) {
      const HRESULT shown = saber->Show();
      run.ExpectClean(shown == S_OK, "the light saber drawn");
      if (shown == S_OK) run.Expect(Shown(VekIVPointerTestPeer::Displayer(saber), "curveid_1"), "its beam shown");
      // Press, move and release form a drag while both pointers may be alive, so the work done on
      // button events is swept too.
      linked.rig.PressButton(VekImmersiveServices::RightTriggerButton());
      linked.Pose(1, 0, 0, 20);
      linked.rig.ReleaseButton(VekImmersiveServices::RightTriggerButton());
    }
    // Both pointers go before the run ends, so whatever still lives after the idle pass was left
    // behind by them.
    if (ray) ray->Release();
    if (saber) saber->Release();
    linked.app->RunIdle();
  }, {.expectedChecks = {"pEventFactory"}});  // a recognizer's refused event factory is reported
}
