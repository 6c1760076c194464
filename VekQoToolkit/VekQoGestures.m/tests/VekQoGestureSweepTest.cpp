// Recognizers on a simulated controller with each allocation refused in turn:
// one that could not be routed hears nothing, and nothing is left behind.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "GestureTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kRight = 1, kLeft = 2;
const unsigned int kRightTrigger = 4, kLeftTrigger = 12;

// A refused event factory is reported by a check.
const VekQoSweepOptions kOptions{.expectedChecks = {"pEventFactory"}};

struct GestureSweep : testing::Test {
  VekQoLinkedRig linked;

  // A recognizer of class R made and routed for `body`, then given back.
  template <class R>
  void WithRecognizer(VekQoSweepRun& run, const std::function<void(GestureLog&, bool)>& body) {
    GestureLog log;
    auto* father = new (std::nothrow) TestFather(&log);
    R* r = father ? new (std::nothrow) R(father) : nullptr;
    HRESULT added = E_FAIL;
    if (r) {
      if constexpr (std::is_base_of_v<VekIVButtonGestureRecognizer, R>) r->SetTriggerAtomicID(kRightTrigger);
      added = linked.router->AddGestureRecognizer(r, 1);
    }
    run.ExpectClean(added == S_OK, "the recognizer is routed");
    log.clear();
    body(log, added == S_OK);
    if (r) r->Release();
    linked.Wait(1000);
    run.Expect(TakeNotifications(log).empty(), "a recognizer given back hears nothing more");
    if (father) father->Release();
  }
};

}  // namespace

TEST_F(GestureSweep, AClickAndAHoldOnTheController) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    WithRecognizer<VekIVButtonClickGestureRecognizer>(run, [&](GestureLog& log, bool routed) {
      linked.rig.PressButton(kRightTrigger);
      linked.Wait(100);
      linked.rig.ReleaseButton(kRightTrigger);
      std::string heard = TakeNotifications(log);
      run.ExpectClean(heard == "Possible Recognized Possible", "the click: " + heard);
      run.Expect(routed || heard.empty(), "a recognizer not routed hears nothing");
    });
    WithRecognizer<VekIVButtonHoldGestureRecognizer>(run, [&](GestureLog& log, bool routed) {
      linked.rig.PressButton(kRightTrigger);
      linked.Wait(600);
      linked.rig.ReleaseButton(kRightTrigger);
      std::string heard = TakeNotifications(log);
      run.ExpectClean(heard == "Possible Recognized Began Ended Possible", "the hold: " + heard);
      run.Expect(routed || heard.empty(), "a recognizer not routed hears nothing");
    });
  }, kOptions);
}

TEST_F(GestureSweep, ATwoHandPinch) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    linked.Pose(kLeft, 0.0, 0, 0);
    linked.Pose(kRight, 0.2, 0, 0);
    WithRecognizer<VekIVSpatialPinchGestureRecognizer>(run, [&](GestureLog& log, bool routed) {
      linked.rig.PressButton(kRightTrigger);
      linked.rig.PressButton(kLeftTrigger);
      linked.Pose(kRight, 0.4, 0, 0);
      linked.rig.ReleaseButton(kLeftTrigger);
      linked.rig.ReleaseButton(kRightTrigger);
      std::string heard = TakeNotifications(log);
      run.ExpectClean(heard.find("Began Changed Ended") != std::string::npos, "the pinch: " + heard);
      run.Expect(routed || heard.empty(), "a recognizer not routed hears nothing");
    });
  }, kOptions);
}
